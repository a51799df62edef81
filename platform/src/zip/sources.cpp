/*
 * Lets libzip read from and write to the program's own `File` objects by answering its commands.
 * libzip calls `Callback::call`, which passes the command to a handler's `answer` and turns the
 * result into the number that libzip expects. When a handler fails, its text goes into the
 * caller's `IoError` and libzip sees just -1. The callback state sits on the heap and belongs to
 * libzip once a source exists, until the free command deletes it.
 */
#include "zip/sources.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <new>

namespace tarnwick {
namespace {

using Answer = Result<std::uint64_t>;

// Marks just the size as valid, so libzip takes nothing else from the record. The return value is
// the number of bytes filled in, as libzip expects for this command.
Answer describe(std::span<char> data, std::uint64_t size) {
  auto* const stat = reinterpret_cast<zip_stat_t*>(data.data());
  zip_stat_init(stat);
  stat->valid = ZIP_STAT_SIZE;
  stat->size = size;
  return sizeof(zip_stat_t);
}

class FileReading {
 public:
  FileReading(const Path& path, std::uint64_t size) : path_(path), size_(size) {}

  Answer answer(zip_source_cmd_t command, std::span<char> data) {
    switch (command) {
      case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_READABLE;
      case ZIP_SOURCE_STAT: return describe(data, size_);
      case ZIP_SOURCE_OPEN: file_ = TRY(File::open(path_)); return 0;
      case ZIP_SOURCE_READ: return file_.read(data);
      case ZIP_SOURCE_CLOSE: file_ = File(); return 0;
      default: return 0;
    }
  }

 private:
  // A reference, not a copy: libzip opens the file long after the source was made, so the path
  // must still exist then.
  const Path& path_;
  std::uint64_t size_;
  File file_;
};

/// To libzip it reads as an empty file. Committing and rolling back are the owner's business.
class ArchiveWriting {
 public:
  explicit ArchiveWriting(const File& output) : output_(output) {}

  Answer answer(zip_source_cmd_t command, std::span<char> data) {
    switch (command) {
      case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_WRITABLE;
      case ZIP_SOURCE_STAT: return describe(data, 0);
      case ZIP_SOURCE_WRITE: TRY(output_.write({data.data(), data.size()})); return data.size();
      // Moving by 0 from the current position reports the offset and leaves it as it is.
      case ZIP_SOURCE_TELL_WRITE: return output_.seek(0, SEEK_CUR);
      case ZIP_SOURCE_SEEK_WRITE: {
        // For this command `data` holds libzip's seek arguments, not bytes of the archive.
        const auto* const target = reinterpret_cast<const zip_source_args_seek_t*>(data.data());
        TRY(output_.seek(target->offset, target->whence));
        return 0;
      }
      default: return 0;
    }
  }

 private:
  const File& output_;
};

/// Bridges libzip's callback to the `answer` of a handler, and owns that handler.
template <typename Handler>
struct Callback {
  Handler handler;
  IoError& io_error;

  static zip_int64_t call(void* state, void* data, zip_uint64_t size, zip_source_cmd_t command) {
    auto* const self = static_cast<Callback*>(state);
    if (command == ZIP_SOURCE_FREE) {
      delete self;
      return 0;
    }
    // libzip asks for two ints, its own code and a system code. The real cause is already in
    // `io_error`, so a general code is enough here.
    if (command == ZIP_SOURCE_ERROR) {
      const std::array<int, 2> codes = {ZIP_ER_INTERNAL, 0};
      std::memcpy(data, codes.data(), sizeof codes);
      return sizeof codes;
    }
    const Answer answer = self->handler.answer(command, {static_cast<char*>(data), size});
    if (answer) return static_cast<zip_int64_t>(*answer);
    // A later failure replaces the text of an earlier one.
    self->io_error = answer.error();
    return -1;
  }
};

/// Creating a source can fail only for lack of memory.
ZipSource own(zip_source_t* source) {
  if (source == nullptr) throw std::bad_alloc();
  return {source, zip_source_free};
}

template <typename Handler>
ZipSource source_for(Handler handler, IoError& io_error) {
  // Owned here until libzip has accepted it: if `own` throws, the state is freed on the way out.
  // Releasing it earlier would leak it, and not releasing it would free it twice.
  std::unique_ptr<Callback<Handler>> state(new Callback<Handler>{std::move(handler), io_error});
  ZipSource source = own(zip_source_function_create(Callback<Handler>::call, state.get(), nullptr));
  hand_over(std::move(state));
  return source;
}

}  // namespace

ZipSource bytes_source(std::string_view bytes) {
  return own(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr));
}

ZipSource file_source(const Path& path, std::uint64_t expected_size, IoError& io_error) {
  return source_for(FileReading(path, expected_size), io_error);
}

ZipSource archive_sink(const File& output, IoError& io_error) {
  return source_for(ArchiveWriting(output), io_error);
}

}  // namespace tarnwick
