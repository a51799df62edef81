#include "fs/pending_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "fs/files.h"
#include "os/error.h"

namespace tarnwick {
namespace {

constexpr int kMaxLinkHops = 40;

/// Follows symbolic links to the path that a write would reach, which need not exist yet.
Result<Path> resolve_links(Path path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code not_a_link;
    const Path target = std::filesystem::read_symlink(path, not_a_link);
    if (not_a_link) return path;
    path = path.parent_path() / target;
  }
  return os_failure(ELOOP);
}

/// The mode of the file about to be replaced, if there is one. A rename would replace anything,
/// so this refuses what could not be overwritten in place.
Result<std::optional<unsigned>> mode_to_keep(const Path& path) {
  const char* const name = TRY(to_c_path(path));
  if (is_missing(path)) return std::nullopt;
  const FileInfo info = TRY(file_info(path));
  if (info.kind == FileInfo::Kind::Folder) return os_failure(EISDIR);
  if (info.kind != FileInfo::Kind::File) return failure("not a regular file");
  TRY(check_os_call(access(name, W_OK)));
  return info.mode;
}

/// Not derived from the target's name, which may already be as long as a name can be.
std::string unique_name() {
  std::random_device random;
  return fmt::format(".tarnwick-{:08x}{:08x}.tmp", random(), random());
}

}  // namespace

Result<TemporaryFile> TemporaryFile::create(const Path& path, std::optional<unsigned> mode,
                                            unsigned withheld) {
  const unsigned allowed = mode.value_or(DEFFILEMODE) & ~withheld;
  TemporaryFile created(path, TRY(File::create_new(path, allowed)));
  if (mode) TRY(created.file_.set_mode(allowed));
  return created;
}

TemporaryFile::TemporaryFile(Path path, File file)
    : path_(std::move(path)),
      file_(std::move(file)),
      on_signal_(std::make_unique<RemoveOnSignal>(path_)) {}

TemporaryFile::~TemporaryFile() {
  if (file_.is_open()) ignore_failure(remove_file(path_));
}

void TemporaryFile::keep() {
  on_signal_.reset();
  file_ = File();
}

Result<PendingFile> PendingFile::create(const Path& path, unsigned withheld) {
  const std::optional<unsigned> mode = TRY(mode_to_keep(path));
  Path target = TRY(resolve_links(path));
  auto temporary = TRY(TemporaryFile::create(target.parent_path() / unique_name(), mode, withheld));
  return PendingFile(std::move(target), std::move(temporary));
}

Result<void> PendingFile::commit() {
  TRY(file().sync());
  TRY(rename_path(temporary_.path(), target_));
  temporary_.keep();
  // The new content is in place; this only hastens its name to the disk.
  ignore_failure(File::open(target_.parent_path() / ".").and_then(&File::sync));
  return {};
}

Result<void> replace_file(const Path& path, std::string_view bytes) {
  PendingFile pending = TRY(PendingFile::create(path));
  TRY(pending.file().write(bytes));
  return pending.commit();
}

}  // namespace tarnwick
