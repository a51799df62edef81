#include "providers/codex/codex.h"

#include <unordered_map>

#include "fs/files.h"
#include "providers/codex/rollout.h"
#include "providers/codex/usage_limits.h"
#include "providers/common/log_store.h"

namespace tarnwick::providers::codex {
namespace {

std::unordered_map<std::string, std::string> read_thread_names(const Path& index) {
  std::unordered_map<std::string, std::string> name_by_id;
  LineReader lines(index);
  while (const auto line = next_value(lines)) {
    const auto id = (*line)["id"].string();
    const auto name = non_empty_string((*line)["thread_name"]);
    if (id && name) name_by_id[*id] = *name;
  }
  return name_by_id;
}

bool is_named_for(const Path& rollout, const std::string& session_id) {
  return file_name_text(rollout).ends_with(session_id + ".jsonl");
}

}  // namespace

CodexProvider::CodexProvider()
    : FileProvider({.root = ".codex", .store = "sessions", .log_prefix = "rollout-"}, codex_turn) {}

Result<Sessions> CodexProvider::list_sessions() const {
  const auto names = read_thread_names(root() / "session_index.jsonl");
  Sessions sessions = sessions_of(build_logs(build_session));
  for (AgentSession& session : sessions) {
    if (const auto name = names.find(session.id); name != names.end()) session.title = name->second;
  }
  return sessions;
}

Argv CodexProvider::resume_argv(const std::string& session_id) const {
  return {binary(), "resume", session_id};
}

std::optional<Path> CodexProvider::locate(const std::string& session_id) const {
  std::vector<Path> rollouts = collect_rollouts();
  std::erase_if(rollouts, [&](const Path& rollout) { return !is_named_for(rollout, session_id); });
  return locate_among(std::move(rollouts), session_id);
}

std::optional<ProviderQuota> CodexProvider::quota() const {
  return read_usage_limits(collect_rollouts());
}

std::vector<Path> CodexProvider::log_folders() const {
  const std::vector<Path> years = entries_of(store());
  const std::vector<Path> months = entries_of_all(years);
  return entries_of_all(months);
}

std::optional<std::string> CodexProvider::locatable_id(const Path& rollout) const {
  auto header_id = read_header(rollout)["payload"]["id"].string();
  return header_id && is_named_for(rollout, *header_id) ? header_id : std::nullopt;
}

Result<void> CodexProvider::remove_log(const Path& rollout) const {
  const Path relative = rollout.lexically_relative(store());
  if (relative.empty() || *relative.begin() == "..") return failure("prefix not found");
  const Path archived = root() / "archived_sessions" / relative;
  if (have_same_bytes(rollout, archived).value_or(false)) return remove_file(rollout);
  TRY(create_folders(archived.parent_path()));
  return rename_path(rollout, first_free_name(archived));
}

}  // namespace tarnwick::providers::codex
