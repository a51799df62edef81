/*
 * Queries, lists, compares, creates and removes what paths name, handing failures back as `Result`
 * values or folding them into a plain answer. `file_info` and `link_info` share `examine` and
 * differ only in whether a link is followed; the tests of existence and kind build on `file_info`,
 * except `is_missing`, which needs the error code. A path goes through `to_c_path` before each
 * system call made here, and the pointer it gives lives no longer than that path.
 */
#include "fs/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "os/error.h"

namespace tarnwick {
namespace {

FileInfo::Kind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileInfo::Kind::File;
  if (S_ISDIR(mode)) return FileInfo::Kind::Folder;
  if (S_ISLNK(mode)) return FileInfo::Kind::Link;
  return FileInfo::Kind::Other;
}

std::optional<double> seconds_of(timespec time) {
  // One second and 500'000'000 nanoseconds become 1.5.
  if (time.tv_sec < 0 || time.tv_nsec >= 1'000'000'000) return std::nullopt;
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

Result<FileInfo> examine(const Path& path, int flags) {
  const char* const name = TRY(to_c_path(path));
  struct stat status {};
  TRY(check_os_call(fstatat(AT_FDCWD, name, &status, flags)));
  return FileInfo{.kind = kind_of(status.st_mode),
                  .size = static_cast<std::uint64_t>(status.st_size),
                  .mode = status.st_mode & ALLPERMS,
                  .mtime = seconds_of(status.st_mtim)};
}

bool is_kind(const Path& path, FileInfo::Kind kind) {
  const auto info = file_info(path);
  return info && info->kind == kind;
}

}  // namespace

Result<FileInfo> file_info(const Path& path) { return examine(path, 0); }

Result<FileInfo> link_info(const Path& path) { return examine(path, AT_SYMLINK_NOFOLLOW); }

std::optional<double> mtime_secs(const Path& path) {
  const auto info = file_info(path);
  return info ? info->mtime : std::nullopt;
}

bool path_exists(const Path& path) { return file_info(path).has_value(); }

bool is_file(const Path& path) { return is_kind(path, FileInfo::Kind::File); }

bool is_folder(const Path& path) { return is_kind(path, FileInfo::Kind::Folder); }

// A path with a NUL can name nothing, so it counts as missing. So does a link whose target is
// gone, since `access` follows links, while a denied search (EACCES) gives false.
bool is_missing(const Path& path) {
  const auto name = to_c_path(path);
  if (!name) return true;
  return access(*name, F_OK) < 0 && (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG);
}

Path first_free_name(const Path& path) {
  Path name = path;
  // `link_info` sees a dangling link as taken. The number goes on the original path each time:
  // with `a` and `a.1` taken the result is `a.2`.
  for (int number = 1; link_info(name); ++number)
    name = fmt::format("{}.{}", path.native(), number);
  return name;
}

Result<std::vector<Path>> list_folder(const Path& folder) {
  const char* const name = TRY(to_c_path(folder));
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(name), closedir);
  if (!listing) return os_failure();
  std::vector<Path> entries;
  while (const dirent* entry = readdir(listing.get())) {
    if (is_plain_name(entry->d_name)) entries.push_back(folder / entry->d_name);
  }
  return entries;
}

std::vector<Path> entries_of(const Path& folder) {
  return list_folder(folder).value_or(std::vector<Path>{});
}

std::optional<Path> first_file_named(std::string_view name, const std::vector<Path>& folders) {
  for (const Path& folder : folders) {
    if (Path candidate = folder / name; is_file(candidate)) return candidate;
  }
  return std::nullopt;
}

Result<std::string> read_file(const Path& path) { return TRY(File::open(path)).read_to_end(); }

Result<std::string> read_text_file(const Path& path) {
  return read_file(path).and_then(require_utf8);
}

Result<bool> have_same_bytes(const Path& left, const Path& right) {
  const File left_file = TRY(File::open(left));
  const File right_file = TRY(File::open(right));
  std::array<char, kCopyBlockSize> left_block;
  std::array<char, kCopyBlockSize> right_block;
  while (true) {
    const std::string_view left_bytes(left_block.data(), TRY(left_file.read(left_block)));
    const std::string_view right_bytes(right_block.data(), TRY(right_file.read(right_block)));
    if (left_bytes != right_bytes) return false;
    // Equal blocks with an empty left one mean an empty right one too, so both files ended
    // together.
    if (left_bytes.empty()) return true;
  }
}

Result<void> create_folders(const Path& folder) {
  if (folder.empty()) return {};
  const char* const name = TRY(to_c_path(folder));
  // Saves `errno` at once, because `is_folder` below makes system calls that may overwrite it.
  const auto create = [&] { return mkdir(name, ACCESSPERMS) == 0 ? 0 : errno; };
  int error = create();
  // For `a/b` with no `a`, the first try fails, the recursion makes `a` and the second try
  // succeeds. The root is its own parent, so without the check for a relative part the recursion
  // could circle on it.
  if (error == ENOENT && folder.has_relative_path()) {
    TRY(create_folders(folder.parent_path()));
    error = create();
  }
  // An existing folder is a success, even one that another process made meanwhile or that a link
  // leads to.
  if (error != 0 && !is_folder(folder)) return os_failure(error);
  return {};
}

Result<File> lock_folder(const Path& folder) {
  TRY(create_folders(folder));
  File lock = TRY(File::open(folder.empty() ? "." : folder));
  TRY(lock.lock());
  return lock;
}

Result<void> rename_path(const Path& from, const Path& to) {
  const char* const old_name = TRY(to_c_path(from));
  const char* const new_name = TRY(to_c_path(to));
  return check_os_call(std::rename(old_name, new_name));
}

Result<void> remove_file(const Path& path) { return check_os_call(unlink(TRY(to_c_path(path)))); }

Result<void> remove_tree(const Path& path) {
  std::error_code error;
  // With this overload file system errors arrive in `error`, and a path where nothing is gives
  // none.
  std::filesystem::remove_all(TRY(to_c_path(path)), error);
  if (error) return os_failure(error.value());
  return {};
}

}  // namespace tarnwick
