// Files that either appear whole or leave no trace.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "fs/file.h"
#include "fs/path.h"
#include "os/signals.h"
#include "result.h"

namespace tarnwick {

/// A new file that, unless it was kept, is removed again at destruction or when a signal ends the
/// process. For the main thread only.
class TemporaryFile {
 public:
  /// Fails when anything is at `path` already. A given `mode` is set exactly, before the file
  /// holds anything; without one the umask decides. Either way it never has a `withheld`
  /// permission.
  static Result<TemporaryFile> create(const Path& path, std::optional<unsigned> mode,
                                      unsigned withheld = 0);

  TemporaryFile(TemporaryFile&&) noexcept = default;
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  ~TemporaryFile();

  const Path& path() const { return path_; }
  const File& file() const { return file_; }

  /// Closes the file and leaves it on the disk.
  void keep();

 private:
  TemporaryFile(Path path, File file);

  Path path_;
  File file_;
  std::unique_ptr<RemoveOnSignal> on_signal_;
};

/// The next content of a file, written beside it. Until `commit` succeeds a reader, or a crash,
/// sees the old bytes. The file keeps its mode, and a symbolic link stays a link to it.
class PendingFile {
 public:
  /// Fails when `path` names something that is not a regular file, or that we may not write.
  /// The new content gets none of the `withheld` permissions, whatever the old one had.
  static Result<PendingFile> create(const Path& path, unsigned withheld = 0);

  const File& file() const { return temporary_.file(); }

  Result<void> commit();

 private:
  PendingFile(Path target, TemporaryFile temporary)
      : target_(std::move(target)), temporary_(std::move(temporary)) {}

  Path target_;
  TemporaryFile temporary_;
};

/// Creates or replaces a file as `PendingFile` does.
Result<void> replace_file(const Path& path, std::string_view bytes);

}  // namespace tarnwick
