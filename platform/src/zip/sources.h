// Lets libzip read and write through our own files, so that an archive is replaced as safely as
// any other file and an I/O error keeps its text. All arguments must outlive the source.
#pragma once

#include <zip.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fs/file.h"

namespace tarnwick {

using ZipSource = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

/// Where a source leaves the text of its failure, for which libzip has no room.
using IoError = std::optional<std::string>;

ZipSource bytes_source(std::string_view bytes);

/// Holds the file open only while libzip reads it.
ZipSource file_source(const Path& path, std::uint64_t expected_size, IoError& io_error);

/// Takes a new archive into the empty file `output`.
ZipSource archive_sink(const File& output, IoError& io_error);

/// Lets go of an object that libzip has taken over, or freed, in a call that succeeded.
template <typename T, typename Deleter>
void hand_over(std::unique_ptr<T, Deleter> owner) {
  [[maybe_unused]] const T* const now_with_libzip = owner.release();
}

}  // namespace tarnwick
