#include "transfer/move.h"

#include "fs/files.h"
#include "providers/common/log_store.h"
#include "types.h"

namespace tarnwick::transfer {

Result<void> move_session(const Path& projects, const std::string& id, std::string_view source,
                          std::string_view destination, const std::set<std::string>& active) {
  if (active.contains(id)) return failure("ACTIVE");
  if (!is_plain_name(id)) return failure(kSessionNotFound);
  if (source == destination) return {};

  const Path old_log = projects / source / (id + ".jsonl");
  const Path new_log = projects / destination / (id + ".jsonl");
  if (!is_file(old_log)) return failure(kSessionNotFound);
  if (path_exists(new_log)) return failure("COLLISION");
  TRY(create_folders(new_log.parent_path()));
  TRY(rename_path(old_log, new_log));

  const Path old_side = providers::side_folder_of(old_log);
  const Path new_side = providers::side_folder_of(new_log);
  if (!is_folder(old_side) || path_exists(new_side)) return {};
  return rename_path(old_side, new_side);
}

}  // namespace tarnwick::transfer
