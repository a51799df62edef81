#include "commands/transfer.h"

#include <algorithm>

#include "catalogue.h"
#include "commands/commands.h"
#include "commands/input.h"
#include "metadata.h"
#include "paths.h"
#include "providers/claude/project_dir.h"
#include "transfer/move.h"

namespace tarnwick::commands {

Result<transfer::ExportItems> items_to_export(const AgentProvider& provider,
                                              const std::string& session_id) {
  const Sessions sessions = TRY(with_context("scan falló: {}", provider.list_sessions()));
  const auto session = std::ranges::find(sessions, session_id, &AgentSession::id);
  // Some agents keep the id inside the log, so even a listed one may be unfit for a file name.
  if (session == sessions.end() || !is_plain_name(session_id)) {
    return failure("sesión no encontrada");
  }
  const MetadataStore metadata = MetadataStore::load(metadata_path());
  transfer::ExportItem item;
  if (const auto* record = metadata.get(provider.id(), session_id)) {
    item = {.tags = record->tags, .display_name = record->name};
  }
  return transfer::ExportItems{{*session, item}};
}

Result<transfer::ImportOutcome> import_into_claude(const Path& zip, transfer::SkipIfIn skip) {
  const Path base = claude_projects_dir();
  return transfer::import_archive_routed(zip, base, base / "ovrel-imported", skip);
}

Result<Json> export_cmd(Args args) {
  const auto provider =
      TRY(provider_argument(args, 3, "uso: export <provider> <session-id> <dest.zip>"));
  const std::string& dest = args[2];
  const transfer::ExportItems items = TRY(items_to_export(*provider, args[1]));
  const std::uint64_t written =
      TRY(with_context("export falló: {}", transfer::export_sessions(items, *provider, dest)));
  return json_object({{"dest", dest}, {"written", written}});
}

Result<Json> import_cmd(Args args) {
  if (args.empty()) return failure("uso: import <zip>");
  return with_context("import falló: {}",
                      import_into_claude(args[0], transfer::SkipIfIn::TargetFolder));
}

Result<Json> move_cmd(Args args) {
  // An empty destination would put the log where no listing finds it.
  if (args.size() < 3 || args[2].empty()) {
    return failure("uso: move <session-id> <source-cwd> <dest-cwd>  (sólo Claude)");
  }
  const auto claude = find_provider("claude");
  if (!claude) return failure("Claude no detectado en este sistema");
  std::set<std::string> active;
  for (const LiveAgentSession& live : claude->live_sessions()) active.insert(live.sessionId);

  using providers::claude::encode_project_dir;
  TRY(transfer::move_session(claude_projects_dir(), args[0], encode_project_dir(args[1]),
                             encode_project_dir(args[2]), active));
  return ok();
}

}  // namespace tarnwick::commands
