/*
 * Declares the adapter that adds running sessions, quota and compaction to what `FileProvider`
 * does with log files.
 */
#pragma once

#include "providers/common/file_provider.h"

namespace tarnwick::providers::claude {

/// Claude Code: `~/.claude/projects/<project>/<id>.jsonl`.
class ClaudeProvider final : public FileProvider {
 public:
  ClaudeProvider();

  std::string id() const override { return "claude"; }
  std::string display_name() const override { return "Claude Code"; }
  /// Project by project, and newest first within each.
  Result<Sessions> list_sessions() const override;
  std::vector<LiveAgentSession> live_sessions() const override;
  // Without `force`, a running session is refused as `Active` before anything is removed.
  DeleteResult delete_session(const std::string& session_id, bool force) const override;
  // Absent when no window tells its used percentage.
  std::optional<ProviderQuota> quota() const override;
  std::optional<Argv> compact_argv(const std::string& session_id) const override;

 private:
  Result<void> remove_log(const Path& log) const override;
  Result<void> remove_session_env(const std::string& session_id) const;
  // Reads the registry anew on each call, so the answer holds only for that moment.
  bool is_running(const std::string& session_id) const;
};

}  // namespace tarnwick::providers::claude
