#pragma once

#include "providers/common/file_provider.h"

namespace tarnwick::providers::gemini {

/// Gemini CLI: `~/.gemini/tmp/<project>/chats/session-*.jsonl`, with the id on the first line.
/// Resuming a session can leave an empty twin: a log with no turn, of an id whose turns are in
/// another log. Such a twin is passed over, and deleted with the session.
class GeminiProvider final : public FileProvider {
 public:
  GeminiProvider();

  std::string id() const override { return "gemini"; }
  std::string display_name() const override { return "Gemini CLI"; }
  Result<Sessions> list_sessions() const override;
  std::optional<Path> locate(const std::string& session_id) const override;

 private:
  std::vector<Path> log_folders() const override;
  std::vector<Path> find_logs() const override;
  std::optional<std::string> locatable_id(const Path& log) const override;
  Result<void> remove_log(const Path& log) const override;
};

/// A log does not record its working directory, so the caller gives it.
std::optional<AgentSession> build_session(const Path& log, std::optional<std::string> cwd);

std::optional<PreviewTurn> gemini_turn(const LineValue& line);

}  // namespace tarnwick::providers::gemini
