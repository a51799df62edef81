/*
 * Serves Claude Code's sessions from the files under its root. Listing groups the built logs by
 * folder, gives each group one working directory and then marks the sessions that the live
 * registry names. Deleting asks that registry first unless forced, leaves the log to
 * `FileProvider`, and clears the session's environment folder last. The quota comes from a cache
 * file of its own.
 */
#include "providers/claude/claude.h"

#include <algorithm>
#include <map>

#include "fs/files.h"
#include "json/reader.h"
#include "json/view.h"
#include "live.h"
#include "providers/claude/project_dir.h"
#include "providers/claude/session_log.h"
#include "providers/common/log_store.h"

namespace tarnwick::providers::claude {
namespace {

/// A log records wherever the agent happened to be, which may be below the project. The project
/// is the directory that its folder is named after; failing that, the newest one recorded.
std::optional<std::string> project_cwd(const Path& folder, const Sessions& newest_first) {
  // The encoding can't be reversed, since "/" and "-" both give "-", so each recorded directory is
  // encoded and compared. Folder `-home-a-app` matches `/home/a/app` but not `/home/a/app/src`.
  const std::string folder_name = file_name_text(folder);
  std::optional<std::string> fallback;
  for (const AgentSession& session : newest_first) {
    if (session.cwd && encode_project_dir(*session.cwd) == folder_name) return session.cwd;
    if (!fallback) fallback = session.cwd;
  }
  return fallback;
}

// Sorting comes first because `project_cwd` takes the first directory as the newest. The result
// replaces what each session recorded, and also fills in those that recorded none.
void append_project(Sessions& all, const Path& folder, Sessions project) {
  sort_newest_first(project);
  const std::optional<std::string> cwd = project_cwd(folder, project);
  for (AgentSession& session : project) all.emplace_back(std::move(session)).cwd = cwd;
}

// A running session without a status is still marked active. If two entries share an id, the
// status of the later one counts.
void mark_running(Sessions& sessions, const std::vector<LiveAgentSession>& running) {
  std::map<std::string, std::optional<std::string>> status_by_id;
  for (const LiveAgentSession& live : running) status_by_id[live.sessionId] = live.status;
  for (AgentSession& session : sessions) {
    const auto found = status_by_id.find(session.id);
    if (found == status_by_id.end()) continue;
    session.isActive = true;
    session.liveStatus = found->second;
  }
}

// A window without a numeric percentage is left out, while a missing reset time is accepted.
void add_window(ProviderQuota& quota, std::string label, JsonView window) {
  if (const auto used = window["used_percentage"].number()) {
    quota.windows.push_back({std::move(label), *used, window["resets_at"].u64()});
  }
}

}  // namespace

ClaudeProvider::ClaudeProvider()
    : FileProvider({.root = ".claude", .store = "projects"}, claude_turn) {}

Result<Sessions> ClaudeProvider::list_sessions() const {
  std::vector<BuiltLog> logs = build_logs(build_session);
  Sessions sessions;
  sessions.reserve(logs.size());
  for (auto log = logs.begin(); log != logs.end();) {
    const Path folder = log->path.parent_path();
    Sessions project;
    // Relies on logs of one folder standing next to each other, since each run becomes a project
    // with its own directory. This loop advances the outer iterator, and its first test holds, so
    // every round makes progress.
    for (; log != logs.end() && log->path.parent_path() == folder; ++log) {
      project.push_back(std::move(log->session));
    }
    append_project(sessions, folder, std::move(project));
  }
  mark_running(sessions, live_sessions());
  return sessions;
}

std::vector<LiveAgentSession> ClaudeProvider::live_sessions() const {
  return live::claude_live_sessions(root());
}

DeleteResult ClaudeProvider::delete_session(const std::string& session_id, bool force) const {
  if (!force && is_running(session_id)) {
    return tl::make_unexpected(DeleteError{DeleteError::Active});
  }
  // A failure returns here and leaves the environment folder in place.
  TRY(FileProvider::delete_session(session_id, force));
  return as_delete_result(DeleteError::Failed, remove_session_env(session_id));
}

std::optional<ProviderQuota> ClaudeProvider::quota() const {
  const Json document = read_json_file(root() / "rate-limits-cache.json");
  const JsonView limits(document);
  ProviderQuota quota{.provider = id(), .asOf = limits["updated_at"].number()};
  add_window(quota, "session", limits["five_hour"]);
  add_window(quota, "weekly", limits["seven_day"]);
  // Without a single usable window there is no quota to report.
  if (quota.windows.empty()) return std::nullopt;
  return quota;
}

// Resumes the session with `/compact` as its prompt, in the mode that prints and exits.
std::optional<Argv> ClaudeProvider::compact_argv(const std::string& session_id) const {
  return Argv{binary(), "--resume", session_id, "-p", "/compact"};
}

Result<void> ClaudeProvider::remove_log(const Path& log) const {
  // The log goes last, since only by it can another try find the side folder.
  const Path side_folder = side_folder_of(log);
  if (is_folder(side_folder)) TRY(remove_tree(side_folder));
  return remove_file(log);
}

Result<void> ClaudeProvider::remove_session_env(const std::string& session_id) const {
  // The id becomes part of a path that is removed as a tree, so anything but a plain name is
  // passed over and counts as success.
  if (!is_plain_name(session_id)) return {};
  const Path entry = root() / "session-env" / session_id;
  return path_exists(entry) ? remove_tree(entry) : Result<void>();
}

bool ClaudeProvider::is_running(const std::string& session_id) const {
  return std::ranges::count(live_sessions(), session_id, &LiveAgentSession::sessionId) > 0;
}

}  // namespace tarnwick::providers::claude
