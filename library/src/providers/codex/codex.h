#pragma once

#include "providers/common/file_provider.h"

namespace tarnwick::providers::codex {

/// Codex: `~/.codex/sessions/<year>/<month>/<day>/rollout-…<id>.jsonl`.
/// Deleting a session moves it to the agent's own `archived_sessions`.
class CodexProvider final : public FileProvider {
 public:
  CodexProvider();

  std::string id() const override { return "codex"; }
  std::string display_name() const override { return "Codex"; }
  Result<Sessions> list_sessions() const override;
  Argv resume_argv(const std::string& session_id) const override;
  std::optional<Path> locate(const std::string& session_id) const override;
  std::optional<ProviderQuota> quota() const override;

 private:
  std::vector<Path> collect_rollouts() const { return find_logs(); }
  std::vector<Path> log_folders() const override;
  std::optional<std::string> locatable_id(const Path& rollout) const override;
  Result<void> remove_log(const Path& rollout) const override;
};

}  // namespace tarnwick::providers::codex
