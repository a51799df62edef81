/*
 * Replaces a stored file only after its old content is dealt with: a read error stops the save,
 * and unparsed bytes are first copied to a new name beside it.
 */
#include "json/stored_file.h"

#include "fs/pending_file.h"

namespace tarnwick {
namespace {

Result<void> keep_damaged(const Path& path, std::string_view bytes) {
  const unsigned mode = TRY(file_info(path)).mode;
  const Path name = first_free_name(path.native() + ".damaged");
  TemporaryFile copy = TRY(TemporaryFile::create(name, mode));
  TRY(copy.file().write(bytes));
  TRY(copy.file().sync());
  // Comes last, so a failed write or sync returns before it.
  copy.keep();
  return {};
}

}  // namespace

Result<void> save_stored_file(const Path& path, std::string_view text, const UnusableContent& old) {
  if (old.read_error) return failure(*old.read_error);
  TRY(create_folders(path.parent_path()));
  if (old.unparsed_bytes) TRY(keep_damaged(path, *old.unparsed_bytes));
  return replace_file(path, text);
}

}  // namespace tarnwick
