#include "metadata.h"

#include "commands/commands.h"
#include "commands/input.h"
#include "json/view.h"
#include "paths.h"

namespace tarnwick::commands {
namespace {

void patch_text(std::optional<std::string>& field, JsonView given) {
  if (given.exists()) field = given.text() == "" ? std::nullopt : given.string();
}

void patch_mark(bool& field, JsonView given) {
  if (given.boolean() || given.is_null()) field = given.boolean().value_or(false);
}

void patch_tags(std::vector<std::string>& field, JsonView given) {
  if (!given.value().is_array() && !given.is_null()) return;
  field = given.strings();
  std::erase(field, "");
}

/// Null clears any field. A value of the wrong kind clears a name or a colour too, but leaves
/// the other fields alone.
void apply_patch(SessionMetadata& record, JsonView patch) {
  patch_text(record.name, patch["name"]);
  patch_tags(record.tags, patch["tags"]);
  patch_text(record.color, patch["color"]);
  if (patch["notes"].text() || patch["notes"].is_null()) patch_text(record.notes, patch["notes"]);
  patch_mark(record.favorite, patch["favorite"]);
  patch_mark(record.persisted, patch["persisted"]);
}

/// Gives the record as it was saved, or null when none is left.
Result<Json> change_record(std::string_view provider, std::string_view session_id,
                           const std::function<void(SessionMetadata&)>& edit) {
  const auto saved = MetadataStore::change(
      metadata_path(), [&](MetadataStore& store) { store.update(provider, session_id, edit); });
  if (!saved) return failure("no se pudo guardar metadata: {}", saved.error());
  const SessionMetadata* const record = saved->get(provider, session_id);
  return record != nullptr ? Json(*record) : Json();
}

}  // namespace

Result<Json> metadata_get(Args /*args*/) { return MetadataStore::load(metadata_path()).entries; }

Result<Json> metadata_set(Args args) {
  if (args.size() < 2) {
    return failure("uso: metadata-set <provider> <session-id>  (JSON por stdin)");
  }
  const Json patch = TRY(read_patch());
  return change_record(args[0], args[1],
                       [&](SessionMetadata& record) { apply_patch(record, patch); });
}

Result<Json> metadata_clear(Args args) {
  if (args.size() < 2) return failure("uso: metadata-clear <provider> <session-id>");
  return change_record(args[0], args[1], [](SessionMetadata& record) { record = {}; });
}

}  // namespace tarnwick::commands
