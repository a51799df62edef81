// Reads the conversation out of a JSON-lines log. A file that can't be read and a line that holds
// no turn contribute nothing. Any thread may call these.
#pragma once

#include <optional>
#include <string>

#include "fs/path.h"
#include "fs/reverse_line_reader.h"
#include "json/line_value.h"
#include "types.h"

namespace tarnwick::extract {

inline constexpr std::size_t kPreviewTurns = 12;
inline constexpr std::size_t kPreviewChars = 800;
inline constexpr std::size_t kTranscriptChars = 50000;

/// Tells the turn on one line of an agent's log, with its text as the log has it.
using TurnFunction = std::optional<PreviewTurn> (*)(const LineValue& line);

/// The last lines of a file, the latest first. Blank lines and those that are not valid UTF-8
/// are passed over and don't count.
class TailLines {
 public:
  TailLines(const Path& path, std::size_t count) : reader_(path), lines_left_(count) {}

  /// Valid until the next call.
  std::optional<Line> next();
  /// The next line in which `needle` occurs.
  std::optional<Line> next_containing(std::string_view needle);

 private:
  ReverseLineReader reader_;
  std::size_t lines_left_;
};

inline TailLines tail_lines(const Path& path, std::size_t count) { return {path, count}; }

/// The last few turns, without wrappers and cut short.
Turns preview_turns(const Path& log, TurnFunction turn_of);

/// All turns, without wrappers.
Turns transcript_turns(const Path& log, TurnFunction turn_of);

/// The beginning of the conversation as one raw text; absent when that is empty.
std::optional<std::string> fts_text(const Path& log, TurnFunction turn_of);

}  // namespace tarnwick::extract
