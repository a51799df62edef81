/*
 * Reads a log's turns through the caller's `turn_of` in three shapes. The preview walks back from
 * the end of the file, the transcript and the search text go forward from its start. The preview
 * and the transcript share `append_shown_turn`, which strips wrappers before it caps the length,
 * while the search text stays raw.
 */
#include "extract/turns.h"

#include <algorithm>

#include "extract/message_text.h"
#include "fs/line_reader.h"
#include "text/strings.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace tarnwick::extract {
namespace {

constexpr std::size_t kPreviewLines = 400;
constexpr std::size_t kTranscriptLines = 200000;
constexpr std::size_t kSearchLines = 2000;
constexpr std::size_t kSearchBytes = 64000;

void append_shown_turn(Turns& turns, Line line, TurnFunction turn_of, std::size_t max_chars) {
  const auto turn = turn_of(LineValue::parse(line));
  if (!turn) return;
  std::string text = cap_text(strip_command_wrappers(turn->text), max_chars);
  // A turn of nothing but wrappers is empty by now and takes no place in the preview.
  if (!text.empty()) turns.push_back({turn->role, std::move(text)});
}

}  // namespace

std::optional<Line> TailLines::next() {
  while (lines_left_ > 0) {
    const std::optional<Line> line = reader_.next();
    if (!line) break;
    if (!is_valid_utf8(line->text()) || is_blank(line->text())) continue;
    --lines_left_;
    return line;
  }
  return std::nullopt;
}

// Lines without `needle` use up the count too, so it limits how far back the search goes, not how
// many matches it finds.
std::optional<Line> TailLines::next_containing(std::string_view needle) {
  while (const auto line = next()) {
    if (contains(line->text(), needle)) return line;
  }
  return std::nullopt;
}

Turns preview_turns(const Path& log, TurnFunction turn_of) {
  Turns turns;
  TailLines lines = tail_lines(log, kPreviewLines);
  while (const auto line = lines.next()) {
    append_shown_turn(turns, *line, turn_of, kPreviewChars);
    if (turns.size() == kPreviewTurns) break;
  }
  // The lines came latest first, and a conversation is shown oldest first.
  std::ranges::reverse(turns);
  return turns;
}

Turns transcript_turns(const Path& log, TurnFunction turn_of) {
  Turns turns;
  LineReader lines(log, kTranscriptLines);
  while (const auto line = lines.next()) append_shown_turn(turns, *line, turn_of, kTranscriptChars);
  return turns;
}

std::optional<std::string> fts_text(const Path& log, TurnFunction turn_of) {
  std::string text;
  LineReader lines(log, kSearchLines);
  while (const auto line = lines.next()) {
    const auto turn = turn_of(LineValue::parse(*line));
    if (!turn) continue;
    if (!text.empty()) text += '\n';
    text += turn->text;
    if (text.size() >= kSearchBytes) break;
  }
  if (text.empty()) return std::nullopt;
  // The last turn went in whole and may pass the limit: 63,990 bytes, a newline and a turn of 100
  // make 64,091. The cut must not split a UTF-8 character.
  text.resize(floor_char_boundary(text, kSearchBytes));
  return text;
}

}  // namespace tarnwick::extract
