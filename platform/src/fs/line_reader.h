#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "fs/buffer.h"
#include "fs/file.h"

namespace tarnwick {

/// Reads a text from its first line on, in memory bounded by its longest line.
/// For one thread at a time.
class LineReader {
 public:
  static constexpr std::size_t kAllLines = std::numeric_limits<std::size_t>::max();

  explicit LineReader(File file, std::size_t max_lines = kAllLines)
      : file_(std::move(file)), lines_left_(max_lines) {}

  /// A file that can't be opened reads as one whose first line can't be read.
  explicit LineReader(const Path& path, std::size_t max_lines = kAllLines)
      : LineReader(File::open(path).value_or(File()), max_lines) {}

  bool is_open() const { return file_.is_open(); }

  /// The next line without its LF or CR LF, valid until the next call. The reading ends for good
  /// after `max_lines`, and at the first line that can't be read or is not valid UTF-8.
  std::optional<Line> next();

  /// Like `next`, for a caller that checks the UTF-8 itself.
  std::optional<Line> next_unchecked();

  /// The line feeds of the whole file, wherever `next` stopped; absent after a read error.
  /// Reads to the end, so no line follows.
  std::optional<std::uint64_t> count_lines();

 private:
  Line take_line_ending_at(std::size_t line_feed);
  bool read_more();

  File file_;
  std::size_t lines_left_;
  Buffer buffer_;
  /// The part of the buffer that was read and not yet handed out.
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  /// Starts small, for the many callers that want only a file's first lines.
  std::size_t block_size_ = std::size_t{16} << 10;
  std::uint64_t line_feeds_ = 0;
  enum class State { Reading, Ended, Failed } state_ = State::Reading;
};

}  // namespace tarnwick
