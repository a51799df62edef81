#include "zip/reader.h"

#include <zip.h>

#include <algorithm>

#include "fs/pending_file.h"
#include "text/utf8.h"
#include "zip/error.h"

namespace tarnwick {
namespace {

/// A few kilobytes of a hostile archive can unpack to gigabytes.
constexpr std::size_t kMaxTextSize = std::size_t{16} << 20;

/// Left to guess, libzip takes a UTF-8 name that holds a control character for code page 437.
const char* name_at(zip* archive, zip_uint64_t index) {
  const char* const stored = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
  if (stored != nullptr && is_valid_utf8(stored)) return stored;
  return zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
}

}  // namespace

ZipEntry::ZipEntry(zip_file* entry, std::uint64_t size)
    : entry_(entry, zip_fclose), stated_size_(size) {}

Result<std::string> ZipEntry::read_text() {
  return gather_blocks([&](std::span<char> block) { return read(block); }, kMaxTextSize)
      .and_then(require_utf8);
}

Result<void> ZipEntry::extract_to(const Path& path, unsigned withheld) {
  PendingFile pending = TRY(PendingFile::create(path, withheld));
  TRY(copy_blocks([&](std::span<char> block) { return read(block); },
                  [&](std::string_view block) { return pending.file().write(block); }));
  return pending.commit();
}

/// libzip compares the checksum in the read that finds the end, but not the size. And when the
/// directory says that an entry takes no room, it gives no bytes and compares nothing.
Result<std::size_t> ZipEntry::read(std::span<char> buffer) {
  const zip_int64_t size = zip_fread(entry_.get(), buffer.data(), buffer.size());
  if (size < 0) return zip_failure(zip_file_get_error(entry_.get()));
  size_read_ += static_cast<std::uint64_t>(size);
  if (size == 0 ? size_read_ != stated_size_ : size_read_ > stated_size_) {
    return zip_failure(ZIP_ER_INCONS);
  }
  return static_cast<std::size_t>(size);
}

ZipReader::ZipReader(zip* archive) : archive_(archive, zip_discard) {
  const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive, 0));
  for (zip_uint64_t index = 0; index < count; ++index) {
    const char* const name = name_at(archive, index);
    if (name != nullptr && index_by_name_.emplace(name, index).second) names_.emplace_back(name);
  }
}

Result<ZipReader> ZipReader::open(File file) {
  int error_code = 0;
  zip* const archive = zip_fdopen(file.descriptor(), 0, &error_code);
  if (archive == nullptr) return zip_failure(error_code);
  file.release();  // libzip has closed it.
  return ZipReader(archive);
}

bool ZipReader::has_entry(std::string name) const {
  // That is how libzip reads a NUL in a stored name.
  std::ranges::replace(name, '\0', ' ');
  return index_by_name_.contains(name);
}

Result<ZipEntry> ZipReader::open_entry(const std::string& name) const {
  const auto found = index_by_name_.find(name);
  if (found == index_by_name_.end()) return zip_failure(ZIP_ER_NOENT);
  zip_stat_t stated;
  const bool is_known = zip_stat_index(archive_.get(), found->second, 0, &stated) == 0;
  zip_file* const entry = is_known ? zip_fopen_index(archive_.get(), found->second, 0) : nullptr;
  if (entry == nullptr) return zip_failure(zip_get_error(archive_.get()));
  return ZipEntry(entry, stated.size);
}

}  // namespace tarnwick
