// Operations on files and folders by path. Symbolic links are followed unless said otherwise.
// Any thread may call these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fs/file.h"
#include "fs/path.h"
#include "result.h"

namespace tarnwick {

struct FileInfo {
  enum class Kind { File, Folder, Link, Other };

  Kind kind = Kind::Other;
  std::uint64_t size = 0;
  unsigned mode = 0;
  /// Seconds since the epoch; absent for a time before it.
  std::optional<double> mtime;

  /// The permissions that group and others lack, and so must lack on a copy.
  unsigned withheld() const { return ~mode & 077; }
};

Result<FileInfo> file_info(const Path& path);
/// Tells of a symbolic link itself, not of its target.
Result<FileInfo> link_info(const Path& path);

std::optional<double> mtime_secs(const Path& path);
bool path_exists(const Path& path);
bool is_file(const Path& path);
bool is_folder(const Path& path);
/// Whether it is certain that nothing is there. What can't be examined is not missing.
bool is_missing(const Path& path);
/// The first of `path`, `<path>.1`, `<path>.2` and so on at which nothing is, not even a link.
Path first_free_name(const Path& path);

/// The paths of a folder's entries, in the order the file system gives them.
Result<std::vector<Path>> list_folder(const Path& folder);
/// The same, where a folder that can't be listed counts as empty.
std::vector<Path> entries_of(const Path& folder);
/// The regular file of this name in the first of the folders that has one.
std::optional<Path> first_file_named(std::string_view name, const std::vector<Path>& folders);

Result<std::string> read_file(const Path& path);
/// Fails when the file is not valid UTF-8.
Result<std::string> read_text_file(const Path& path);
/// Compares two files of any size.
Result<bool> have_same_bytes(const Path& left, const Path& right);

/// Creates a folder with its missing ancestors. The empty path is the current folder.
Result<void> create_folders(const Path& folder);
/// Creates the folder if need be and waits for its advisory lock, held until the result is gone.
Result<File> lock_folder(const Path& folder);

Result<void> rename_path(const Path& from, const Path& to);
Result<void> remove_file(const Path& path);
/// Removes a folder with all below it. A symbolic link is removed, and never followed.
Result<void> remove_tree(const Path& path);

}  // namespace tarnwick
