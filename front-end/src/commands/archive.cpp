#include "commands/commands.h"
#include "commands/input.h"
#include "commands/transfer.h"
#include "fs/files.h"
#include "metadata.h"
#include "paths.h"
#include "text/utf8.h"

namespace tarnwick::commands {
namespace {

/// Where a session's copy belongs. Absent for names that would lead anywhere else.
std::optional<Path> archived_copy(const std::string& provider, const std::string& session_id) {
  if (!is_plain_name(provider) || !is_plain_name(session_id)) return std::nullopt;
  return archive_dir() / provider / (session_id + ".zip");
}

/// The copy is what counts, so a mark that can't be stored fails no command.
void set_persisted(const std::string& provider, const std::string& session_id, bool value) {
  ignore_failure(MetadataStore::change(metadata_path(), [&](MetadataStore& store) {
    store.update(provider, session_id, [&](SessionMetadata& record) { record.persisted = value; });
  }));
}

Result<std::uint64_t> write_copy(const transfer::ExportItems& items, const AgentProvider& provider,
                                 const Path& copy) {
  const Path temporary = copy.native() + ".tmp";
  // Locked, because two runs for one session would share the temporary name.
  const File lock =
      TRY(with_context("no se pudo crear el archive: {}", lock_folder(copy.parent_path())));
  ignore_failure(remove_file(temporary));
  const auto earlier = file_info(copy);
  const unsigned withheld = earlier ? ~earlier->mode : 0;
  const std::uint64_t written = TRY(with_context(
      "archive falló: {}", transfer::export_sessions(items, provider, temporary, withheld)));
  if (written == 0) return written;
  if (const auto renamed = rename_path(temporary, copy); !renamed) {
    ignore_failure(remove_file(temporary));
    return failure("no se pudo finalizar el archive: {}", renamed.error());
  }
  return written;
}

}  // namespace

Result<Json> archive_cmd(Args args) {
  const auto provider = TRY(provider_argument(args, 2, "uso: archive <provider> <session-id>"));
  const std::string& session_id = args[1];
  const transfer::ExportItems items = TRY(items_to_export(*provider, session_id));
  const Path copy = archived_copy(provider->id(), session_id).value();
  const std::uint64_t written = TRY(write_copy(items, *provider, copy));
  if (written == 0) return json_object({{"written", written}});
  set_persisted(provider->id(), session_id, true);
  return json_object({{"dest", to_valid_utf8(copy.native())}, {"written", written}});
}

Result<Json> unarchive(Args args) {
  if (args.size() < 2) return failure("uso: unarchive <provider> <session-id>");
  if (const auto copy = archived_copy(args[0], args[1])) {
    const auto removed = remove_file(*copy);
    if (!removed && !is_missing(*copy)) return failure("unarchive falló: {}", removed.error());
  }
  set_persisted(args[0], args[1], false);
  return ok();
}

Result<Json> archive_restore(Args args) {
  if (args.size() < 2) return failure("uso: archive-restore <provider> <session-id>");
  if (args[0] != "claude") return failure("restaurar solo está soportado para Claude por ahora");
  const auto copy = archived_copy(args[0], args[1]);
  if (!copy || !path_exists(*copy)) return failure("no hay copia archivada de esta sesión");
  return with_context("restore falló: {}",
                      import_into_claude(*copy, transfer::SkipIfIn::AnyProject));
}

}  // namespace tarnwick::commands
