#include "catalogue.h"
#include "commands/commands.h"
#include "fs/files.h"
#include "json/writer.h"
#include "os/parallel.h"
#include "paths.h"
#include "provider/resolve_binary.h"
#include "providers/registry.h"
#include "transfer/manifest.h"
#include "web/claude_usage.h"

namespace tarnwick::commands {
namespace {

AgentProviderInfo provider_info(const AgentProvider& adapter) {
  return {.id = adapter.id(),
          .displayName = adapter.display_name(),
          .available = adapter.detect(),
          .binaryFound = provider::resolve_binary(adapter.binary()).has_value(),
          .newSessionArgv = adapter.new_session_argv()};
}

Json describe_all(const providers::Registry& registry) {
  Json infos = Json::array();
  for (const auto& adapter : registry) infos.push_back(provider_info(*adapter));
  return infos;
}

void append_sessions(Sessions& all, const AgentProvider& adapter) {
  Sessions listed = sessions_or_none(adapter);
  all.reserve(all.size() + listed.size());
  for (AgentSession& session : listed) {
    session.resumeArgv = adapter.resume_argv(session.id);
    all.push_back(std::move(session));
  }
}

std::optional<ProviderQuota> quota_of(const AgentProvider& adapter) {
  if (auto quota = adapter.quota()) return quota;
  return adapter.id() == "claude" ? claude_usage_quota() : std::nullopt;
}

void append_archived(Json& archived, const Path& zip) {
  const auto sessions = transfer::read_manifest(zip);
  if (!sessions) return;
  const double archived_at = link_info(zip).value_or(FileInfo()).mtime.value_or(0.0);
  for (const transfer::ManifestSessionInfo& session : *sessions) {
    Json& entry = archived.emplace_back(session);
    entry["archivedAt"] = archived_at;
    entry["provider"] = file_name_text(zip.parent_path());
    entry["title"] = session.firstPrompt ? session.firstPrompt : session.displayName;
  }
}

Json archived_sessions() {
  Json archived = Json::array();
  for (const Path& folder : entries_of(archive_dir())) {
    for (const Path& file : entries_of(folder)) {
      if (has_extension(file, ".zip")) append_archived(archived, file);
    }
  }
  return archived;
}

}  // namespace

Result<Json> scan(Args /*args*/) {
  const providers::Registry registry = providers::all_providers();
  Json infos = describe_all(registry);
  Sessions sessions;
  Json quotas = Json::object();
  for (const auto& adapter : registry) {
    append_sessions(sessions, *adapter);
    if (const auto quota = quota_of(*adapter)) quotas[adapter->id()] = *quota;
  }
  sort_newest_first(sessions);
  return json_object({
      {"archived", archived_sessions()},
      {"providers", std::move(infos)},
      {"quotas", std::move(quotas)},
      {"sessions", parallel_map(sessions, prewritten)},
  });
}

Result<Json> providers_cmd(Args /*args*/) { return describe_all(providers::all_providers()); }

}  // namespace tarnwick::commands
