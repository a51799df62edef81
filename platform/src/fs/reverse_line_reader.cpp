/*
 * Keeps a window on the file that starts at its end and widens towards its start. `next` cuts
 * pieces off the back of the window, and calls `widen_window` when no line feed is left in it.
 */
#include "fs/reverse_line_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tarnwick {
namespace {

constexpr std::size_t kMinGrowth = std::size_t{32} << 10;

}  // namespace

ReverseLineReader::ReverseLineReader(const Path& path) : file_(File::open(path).value_or(File())) {
  offset_ = file_.seek(0, SEEK_END).value_or(0);
  done_ = offset_ == 0 || !widen_window();
}

std::optional<Line> ReverseLineReader::next() {
  while (!done_) {
    if (const void* found = memrchr(buffer_.data(), '\n', length_)) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data());
      // Shortening to `at` drops the line feed too. `a\nb\n` thus gives an empty piece first, then
      // `b`, then `a`.
      return buffer_.line(at + 1, std::exchange(length_, at));
    }
    if (offset_ == 0) {
      done_ = true;
      return buffer_.line(0, length_);
    }
    done_ = !widen_window();
  }
  return std::nullopt;
}

/// Growing in proportion keeps the work on a very long line linear.
bool ReverseLineReader::widen_window() {
  const auto growth = std::min<std::uint64_t>(offset_, std::max(kMinGrowth, length_ / 2));
  if (!buffer_.reserve(length_ + growth)) return false;
  // The bytes held so far move back to make room in front for the earlier ones.
  std::memmove(buffer_.data() + growth, buffer_.data(), length_);
  offset_ -= growth;
  length_ += growth;
  return file_.read_exactly_at(offset_, {buffer_.data(), growth}).has_value();
}

}  // namespace tarnwick
