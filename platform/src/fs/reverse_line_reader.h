#pragma once

#include <cstdint>
#include <optional>

#include "fs/buffer.h"
#include "fs/file.h"

namespace tarnwick {

/// Reads a file from its last line backwards, touching only as much of it as is asked for.
/// For one thread at a time.
class ReverseLineReader {
 public:
  /// A file that can't be opened has no lines.
  explicit ReverseLineReader(const Path& path);

  /// The previous piece between two line feeds, valid until the next call. The bytes are as the
  /// file has them: a piece may be empty, end in a carriage return or be invalid UTF-8.
  std::optional<Line> next();

 private:
  bool widen_window();

  File file_;
  Buffer buffer_;
  /// The buffer holds the `length_` bytes from `offset_` on; all after them was handed out.
  std::uint64_t offset_ = 0;
  std::size_t length_ = 0;
  bool done_ = true;
};

}  // namespace tarnwick
