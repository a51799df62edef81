/*
 * Hands out lines from one growing buffer. `next_unchecked` looks for a line feed between `begin_`
 * and `end_` and calls `read_more` while there is none; taking a line only moves `begin_` past it.
 * `read_more` shifts the unread rest to the front, which is why an earlier line does not outlast
 * the next call.
 */
#include "fs/line_reader.h"

#include <algorithm>
#include <cstring>

#include "text/utf8.h"

namespace tarnwick {
namespace {

/// Large enough to make system calls cheap, small enough to stay in a core's own cache.
constexpr std::size_t kMaxBlockSize = std::size_t{128} << 10;

constexpr std::size_t kNone = std::string_view::npos;

std::uint64_t count_line_feeds(std::string_view bytes) {
  std::uint64_t count = 0;
  for (auto at = bytes.find('\n'); at != kNone; at = bytes.find('\n', at + 1)) ++count;
  return count;
}

}  // namespace

std::optional<Line> LineReader::next() {
  const std::optional<Line> line = next_unchecked();
  if (line && is_valid_utf8(line->text())) return line;
  lines_left_ = 0;
  return std::nullopt;
}

std::optional<std::uint64_t> LineReader::count_lines() {
  do {
    // Lines already taken were counted one by one, so only the bytes still waiting are added.
    line_feeds_ += count_line_feeds(buffer_.view(begin_, end_));
    begin_ = end_;
  } while (read_more());
  if (state_ == State::Failed) return std::nullopt;
  return line_feeds_;
}

std::optional<Line> LineReader::next_unchecked() {
  if (lines_left_ == 0) return std::nullopt;
  --lines_left_;
  std::size_t searched = 0;
  do {
    const std::string_view pending = buffer_.view(begin_, end_);
    const std::size_t length = pending.find('\n', searched);
    if (length != kNone) return take_line_ending_at(begin_ + length);
    // Counted from `begin_`, so it stays right when `read_more` moves the bytes, and no byte is
    // searched twice.
    searched = pending.size();
  } while (read_more());
  // A last line without a line feed is still a line: `a\nb` gives `a` and `b`, but `a\n` only `a`.
  if (state_ == State::Failed || begin_ == end_) return std::nullopt;
  return buffer_.line(std::exchange(begin_, end_), end_);
}

Line LineReader::take_line_ending_at(std::size_t line_feed) {
  ++line_feeds_;
  const std::size_t begin = std::exchange(begin_, line_feed + 1);
  const bool has_return = buffer_.view(begin, line_feed).ends_with('\r');
  return buffer_.line(begin, has_return ? line_feed - 1 : line_feed);
}

bool LineReader::read_more() {
  if (state_ != State::Reading) return false;
  if (begin_ > 0) {
    end_ -= begin_;
    std::memmove(buffer_.data(), buffer_.data() + std::exchange(begin_, 0), end_);
  }
  // Stands until the read succeeds, so both early returns below leave the reader failed.
  state_ = State::Failed;
  if (!buffer_.reserve(end_ + block_size_)) return false;
  const auto size = file_.read({buffer_.data() + end_, block_size_});
  if (!size) return false;
  state_ = *size == 0 ? State::Ended : State::Reading;
  end_ += *size;
  if (*size == block_size_) block_size_ = std::min(2 * block_size_, kMaxBlockSize);
  return state_ == State::Reading;
}

}  // namespace tarnwick
