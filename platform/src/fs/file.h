#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "fs/path.h"
#include "result.h"

namespace tarnwick {

/// The most that one line, one file or one program's output may take in memory. Far beyond any
/// honest input, it keeps an endless one from exhausting the machine.
inline constexpr std::size_t kMaxBytesInMemory = std::size_t{1} << 30;

inline constexpr std::size_t kCopyBlockSize = std::size_t{64} << 10;

/// Owns a file descriptor. For one thread at a time.
class File {
 public:
  /// Opens a regular file or a folder for reading. Pipes and devices are refused, since reading
  /// them might never end.
  static Result<File> open(const Path& path);

  /// Creates a file for writing, with `mode` less the umask. Fails when anything is there
  /// already, a symbolic link included.
  static Result<File> create_new(const Path& path, unsigned mode);

  static File standard_input();
  static File standard_output();
  static File standard_error();

  File() = default;
  explicit File(int descriptor) : descriptor_(descriptor) {}
  File(File&& other) noexcept : descriptor_(other.release()) {}
  File& operator=(File&& other) noexcept;
  ~File();

  bool is_open() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }
  int release() { return std::exchange(descriptor_, -1); }

  /// Reads what is at hand, at least one byte; 0 means the end.
  Result<std::size_t> read(std::span<char> buffer) const;
  /// Fills the whole buffer from `offset`, or fails.
  Result<void> read_exactly_at(std::uint64_t offset, std::span<char> buffer) const;
  Result<std::string> read_to_end() const;

  /// Writes all of the bytes, or fails.
  Result<void> write(std::string_view bytes) const;
  /// Moves as `lseek` does, and gives the new position.
  Result<std::uint64_t> seek(std::int64_t offset, int whence) const;
  Result<void> sync() const;
  Result<void> set_mode(unsigned mode) const;

  /// Waits for the exclusive advisory lock, which is then held until the file is closed.
  Result<void> lock() const;

 private:
  int descriptor_ = -1;
};

/// Passes all that `read` gives, block by block, to `write`.
template <typename Read, typename Write>
Result<void> copy_blocks(Read read, Write write) {
  std::array<char, kCopyBlockSize> block;
  while (const std::size_t size = TRY(read(std::span<char>(block)))) {
    TRY(write(std::string_view(block.data(), size)));
  }
  return {};
}

/// Gathers all that `read` gives, but fails when that is more than `limit` bytes.
template <typename Read>
Result<std::string> gather_blocks(Read read, std::size_t limit) {
  std::string bytes;
  TRY(copy_blocks(read, [&](std::string_view block) -> Result<void> {
    if (bytes.size() + block.size() > limit) return failure("file too large");
    bytes += block;
    return {};
  }));
  return bytes;
}

/// Passes the bytes on when they are valid UTF-8.
Result<std::string> require_utf8(std::string bytes);

}  // namespace tarnwick
