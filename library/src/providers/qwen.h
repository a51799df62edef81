/*
 * Declares a file-based adapter that looks for logs one folder deeper, in the `chats` folder of
 * each project.
 */
#pragma once

#include "providers/common/file_provider.h"

namespace tarnwick::providers::qwen {

/// Qwen Code: `~/.qwen/projects/<project>/chats/<id>.jsonl`.
class QwenProvider final : public FileProvider {
 public:
  QwenProvider();

  std::string id() const override { return "qwen"; }
  std::string display_name() const override { return "Qwen Code"; }
  Result<Sessions> list_sessions() const override;

 private:
  std::vector<Path> log_folders() const override;
};

std::optional<AgentSession> build_session(const Path& log);

// Gives a turn or nothing, and so decides what build_session counts as a message.
std::optional<PreviewTurn> qwen_turn(const LineValue& line);

}  // namespace tarnwick::providers::qwen
