/*
 * Wraps the system calls on a descriptor so that failures come back as results. Opening goes
 * through `open_with`, and reading and writing go through `transfer`, which retries and waits; the
 * larger operations repeat these until all bytes are through.
 */
#include "fs/file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/error.h"
#include "text/utf8.h"

namespace tarnwick {
namespace {

Result<File> open_with(const Path& path, int flags, unsigned mode = 0) {
  const char* const name = TRY(to_c_path(path));
  // O_CLOEXEC keeps the descriptor from programs started later, and O_NOCTTY keeps a terminal from
  // becoming the controlling one.
  File file(retry_interrupted([&] { return open(name, flags | O_CLOEXEC | O_NOCTTY, mode); }));
  if (!file.is_open()) return os_failure();
  return file;
}

File duplicate(int descriptor) {
  // The copy gets a number above 2, so closing it leaves the standard stream open and it never
  // takes the place of a closed one. On failure the File is simply not open.
  return File(fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
}

/// Reads or writes once. Waits where it must, since a parent may have left a standard stream
/// non-blocking.
template <typename Call>
Result<std::size_t> transfer(int descriptor, short readiness, Call call) {
  while (true) {
    const ssize_t size = retry_interrupted(call);
    if (size >= 0) return static_cast<std::size_t>(size);
    if (errno != EAGAIN) return os_failure();
    pollfd watched = {descriptor, readiness, 0};
    // The result can be ignored, because the loop tries the call again and meets any real error
    // there.
    poll(&watched, 1, -1);
  }
}

}  // namespace

Result<File> File::open(const Path& path) {
  // Without O_NONBLOCK, merely opening a FIFO would wait for a writer.
  File file = TRY(open_with(path, O_RDONLY | O_NONBLOCK));
  struct stat status {};
  // Asks about the open descriptor and not the path, so what is checked is what will be read, even
  // if the path is replaced meanwhile.
  TRY(check_os_call(fstat(file.descriptor_, &status)));
  if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return failure("not a regular file");
  return file;
}

Result<File> File::create_new(const Path& path, unsigned mode) {
  return open_with(path, O_WRONLY | O_CREAT | O_EXCL, mode);
}

File File::standard_input() { return duplicate(STDIN_FILENO); }
File File::standard_output() { return duplicate(STDOUT_FILENO); }
File File::standard_error() { return duplicate(STDERR_FILENO); }

File& File::operator=(File&& other) noexcept {
  // The old descriptor goes to `replaced`, which closes it on return. Moving a file to itself is
  // harmless: `release` leaves -1, and the exchange puts the number back.
  const File replaced(std::exchange(descriptor_, other.release()));
  return *this;
}

File::~File() {
  if (is_open()) close(descriptor_);
}

Result<std::size_t> File::read(std::span<char> buffer) const {
  return transfer(descriptor_, POLLIN,
                  [&] { return ::read(descriptor_, buffer.data(), buffer.size()); });
}

Result<void> File::read_exactly_at(std::uint64_t offset, std::span<char> buffer) const {
  // Moves the file's own position, which afterwards stands behind the last byte read.
  TRY(seek(static_cast<std::int64_t>(offset), SEEK_SET));
  while (!buffer.empty()) {
    const std::size_t size = TRY(read(buffer));
    // Without this, a file that is too short would keep the loop going forever.
    if (size == 0) return failure("unexpected end of file");
    buffer = buffer.subspan(size);
  }
  return {};
}

Result<std::string> File::read_to_end() const {
  return gather_blocks([&](std::span<char> block) { return read(block); }, kMaxBytesInMemory);
}

Result<void> File::write(std::string_view bytes) const {
  // Holds `bytes` by reference, so each call writes what the previous ones left over.
  const auto write_some = [&] { return ::write(descriptor_, bytes.data(), bytes.size()); };
  while (!bytes.empty()) bytes.remove_prefix(TRY(transfer(descriptor_, POLLOUT, write_some)));
  return {};
}

Result<std::uint64_t> File::seek(std::int64_t offset, int whence) const {
  const off_t position = lseek(descriptor_, offset, whence);
  if (position < 0) return os_failure();
  return static_cast<std::uint64_t>(position);
}

Result<void> File::sync() const { return check_os_call(fsync(descriptor_)); }

Result<void> File::set_mode(unsigned mode) const {
  return check_os_call(fchmod(descriptor_, mode));
}

Result<void> File::lock() const {
  // A signal can interrupt the wait for the lock, which then starts again.
  return check_os_call(retry_interrupted([&] { return flock(descriptor_, LOCK_EX); }));
}

Result<std::string> require_utf8(std::string bytes) {
  if (!is_valid_utf8(bytes)) return failure("stream did not contain valid UTF-8");
  return bytes;
}

}  // namespace tarnwick
