/*
 * Supplies the answers of an agent that lacks an optional ability, and a helper that wraps errors
 * for deletes.
 */
#include "provider/provider.h"

namespace tarnwick {

std::optional<Path> AgentProvider::locate(const std::string& /*session_id*/) const {
  return std::nullopt;
}

// Fails instead of returning no turns, so that a caller can tell a missing ability from an empty
// conversation.
Result<Turns> AgentProvider::preview(const std::string& /*session_id*/) const {
  return failure("unsupported");
}

Result<Turns> AgentProvider::transcript(const std::string& /*session_id*/) const {
  return failure("unsupported");
}

std::optional<std::string> AgentProvider::fts_content(const std::string& /*session_id*/) const {
  return std::nullopt;
}

std::optional<Argv> AgentProvider::compact_argv(const std::string& /*session_id*/) const {
  return std::nullopt;
}

// `kind` matters only when the step failed.
DeleteResult as_delete_result(DeleteError::Kind kind, Result<void> step) {
  if (step) return {};
  return tl::make_unexpected(DeleteError{kind, std::move(step.error())});
}

}  // namespace tarnwick
