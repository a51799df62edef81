/*
 * Builds a ZIP archive with libzip in a pending file and moves that into place at the end.
 * `add_bytes` and `add_file` just collect entries; `write_to` turns each into a libzip source, and
 * the contents are read, deflated and written while the archive closes. Added files must therefore
 * still exist when `write_to` runs.
 */
#include "zip/writer.h"

#include <zip.h>

#include <memory>

#include "fs/files.h"
#include "fs/pending_file.h"
#include "zip/error.h"
#include "zip/sources.h"

namespace tarnwick {
namespace {

constexpr zip_uint32_t kDeflateLevel = 6;
// A regular file with rw-r--r--. The upper 16 bits of the external attributes hold the Unix mode,
// so it is stored as 0x81A40000.
constexpr zip_uint32_t kUnixMode = 0100644;
/// 1980-01-01 00:00:00, the earliest that the format can hold.
constexpr zip_uint16_t kDosDate = (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Result<Archive> create_archive(const File& output, IoError& io_error) {
  ZipSource sink = archive_sink(output, io_error);
  // With `zip_discard` as the deleter, an early return drops the archive without writing it.
  Archive archive(zip_open_from_source(sink.get(), ZIP_TRUNCATE, nullptr), zip_discard);
  if (!archive) return zip_failure(ZIP_ER_OPEN);
  hand_over(std::move(sink));
  return archive;
}

ZipSource source_of(const ZipWriter::Entry& entry, IoError& io_error) {
  if (const auto* bytes = std::get_if<std::string>(&entry.content)) return bytes_source(*bytes);
  const auto& file = std::get<ZipWriter::FileContent>(entry.content);
  return file_source(file.path, file.size, io_error);
}

bool set_entry_options(zip_t* archive, zip_uint64_t index) {
  return zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, kDeflateLevel) == 0 &&
         zip_file_set_dostime(archive, index, kDosTime, kDosDate, 0) == 0 &&
         zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, kUnixMode << 16) == 0;
}

Result<void> add_entry(zip_t* archive, const std::string& name, ZipSource source) {
  // With no overwrite flag, libzip refuses a name that the archive already has.
  const zip_int64_t index = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_GUESS);
  if (index >= 0) {
    // The archive owns the source from here on, even if setting the options fails next.
    hand_over(std::move(source));
    if (set_entry_options(archive, static_cast<zip_uint64_t>(index))) return {};
  }
  return zip_failure(zip_get_error(archive));
}

Result<void> write_archive(const std::vector<ZipWriter::Entry>& entries, const File& output) {
  // Declared before the archive so that it is destroyed after it: the sources inside keep a
  // reference to it.
  IoError io_error;
  Archive archive = TRY(create_archive(output, io_error));
  for (const auto& entry : entries) {
    TRY(add_entry(archive.get(), entry.name, source_of(entry, io_error)));
  }
  // Closing is when libzip reads and writes everything.
  const bool closed = zip_close(archive.get()) == 0;
  // A successful close has freed the archive, so the deleter must not run. After a failed one it
  // still has to.
  if (closed) hand_over(std::move(archive));
  // Comes before libzip's own error because it names the cause, such as a source file that has
  // vanished.
  if (io_error) return failure(*io_error);
  if (!closed) return zip_failure(zip_get_error(archive.get()));
  return {};
}

}  // namespace

void ZipWriter::add_bytes(std::string name, std::string bytes) {
  entries_.push_back({std::move(name), std::move(bytes)});
}

Result<void> ZipWriter::add_file(std::string name, const Path& source) {
  // Opened just to report an unreadable file now rather than in `write_to`.
  TRY(File::open(source));
  const FileInfo info = TRY(file_info(source));
  entries_.push_back({std::move(name), FileContent{source, info.size}});
  withheld_by_files_ |= info.withheld();
  return {};
}

Result<void> ZipWriter::write_to(const Path& path, unsigned withheld) const {
  PendingFile pending = TRY(PendingFile::create(path, withheld | withheld_by_files_));
  TRY(write_archive(entries_, pending.file()));
  return pending.commit();
}

}  // namespace tarnwick
