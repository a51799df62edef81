// Reads ZIP archives. For one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "fs/file.h"
#include "result.h"

struct zip;
struct zip_file;

namespace tarnwick {

/// One entry, open for reading. It must not outlive its `ZipReader`.
class ZipEntry {
 public:
  /// Reads a small entry whole, as UTF-8.
  Result<std::string> read_text();

  /// Streams the entry into a file, which appears only when whole and of the right checksum.
  /// It gets none of the `withheld` permissions.
  Result<void> extract_to(const Path& path, unsigned withheld = 0);

 private:
  friend class ZipReader;
  ZipEntry(zip_file* entry, std::uint64_t size);

  Result<std::size_t> read(std::span<char> buffer);

  std::unique_ptr<zip_file, int (*)(zip_file*)> entry_;
  std::uint64_t stated_size_;
  std::uint64_t size_read_ = 0;
};

class ZipReader {
 public:
  static Result<ZipReader> open(File file);

  /// In the order of the archive.
  const std::vector<std::string>& entry_names() const { return names_; }
  bool has_entry(std::string name) const;
  Result<ZipEntry> open_entry(const std::string& name) const;

 private:
  explicit ZipReader(zip* archive);

  std::unique_ptr<zip, void (*)(zip*)> archive_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::uint64_t> index_by_name_;
};

}  // namespace tarnwick
