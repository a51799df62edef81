#include "zip/reader.h"

#include <zip.h>

#include <algorithm>

#include "fs/pending_file.h"
#include "zip/error.h"

namespace tarnwick {
namespace {

/// A few kilobytes of a hostile archive can unpack to gigabytes.
constexpr std::size_t kMaxTextSize = std::size_t{64} << 20;

}  // namespace

ZipEntry::ZipEntry(zip_file* entry) : entry_(entry, zip_fclose) {}

Result<std::string> ZipEntry::read_text() {
  return gather_blocks([&](std::span<char> block) { return read(block); }, kMaxTextSize)
      .and_then(require_utf8);
}

Result<void> ZipEntry::extract_to(const Path& path) {
  PendingFile pending = TRY(PendingFile::create(path));
  TRY(copy_blocks([&](std::span<char> block) { return read(block); },
                  [&](std::string_view block) { return pending.file().write(block); }));
  return pending.commit();
}

/// libzip compares the checksum in the read that finds the end.
Result<std::size_t> ZipEntry::read(std::span<char> buffer) {
  const zip_int64_t size = zip_fread(entry_.get(), buffer.data(), buffer.size());
  if (size < 0) return zip_failure(zip_file_get_error(entry_.get()));
  return static_cast<std::size_t>(size);
}

ZipReader::ZipReader(zip* archive) : archive_(archive, zip_discard) {}

Result<ZipReader> ZipReader::open(File file) {
  int error_code = 0;
  zip* const archive = zip_fdopen(file.descriptor(), 0, &error_code);
  if (archive == nullptr) return zip_failure(error_code);
  file.release();  // libzip has closed it.
  return ZipReader(archive);
}

std::vector<std::string> ZipReader::entry_names() const {
  std::vector<std::string> names;
  const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive_.get(), 0));
  for (zip_uint64_t index = 0; index < count; ++index) {
    if (const char* name = zip_get_name(archive_.get(), index, 0)) names.emplace_back(name);
  }
  return names;
}

bool ZipReader::has_entry(std::string name) const {
  // That is how libzip reads a NUL in a stored name.
  std::ranges::replace(name, '\0', ' ');
  return zip_name_locate(archive_.get(), name.c_str(), 0) >= 0;
}

Result<ZipEntry> ZipReader::open_entry(const std::string& name) const {
  zip_file* const entry = zip_fopen(archive_.get(), name.c_str(), 0);
  if (entry == nullptr) return zip_failure(zip_get_error(archive_.get()));
  return ZipEntry(entry);
}

}  // namespace tarnwick
