#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "fs/path.h"
#include "result.h"

namespace tarnwick {

/// Gathers entries and writes them, in that order, as a ZIP archive. All are deflated and get the
/// same date and permissions, so the same content gives the same archive.
class ZipWriter {
 public:
  /// A file that is streamed into the archive when that is written.
  struct FileContent {
    Path path;
    std::uint64_t size = 0;
  };

  struct Entry {
    std::string name;
    std::variant<std::string, FileContent> content;
  };

  void add_bytes(std::string name, std::string bytes);
  /// Fails when `source` can't be opened.
  Result<void> add_file(std::string name, const Path& source);

  /// Creates or replaces `path`. On failure, what was there stays and nothing else is left.
  /// It gets none of the `withheld` permissions, nor one that an added file withholds.
  Result<void> write_to(const Path& path, unsigned withheld = 0) const;

 private:
  std::vector<Entry> entries_;
  unsigned withheld_by_files_ = 0;
};

}  // namespace tarnwick
