/*
 * Declares a file-based adapter that supplies its own session listing and builds on FileProvider
 * for the rest.
 */
#pragma once

#include "providers/common/file_provider.h"

namespace tarnwick::providers::factory {

/// Factory Droid: `~/.factory/sessions/<project>/<id>.jsonl`.
class FactoryProvider final : public FileProvider {
 public:
  FactoryProvider();

  std::string id() const override { return "factory"; }
  std::string display_name() const override { return "Factory Droid"; }
  std::string binary() const override { return "droid"; }
  Result<Sessions> list_sessions() const override;
};

std::optional<AgentSession> build_session(const Path& log);

// Gives nothing for a line whose `type` is not `message`, such as a session start.
std::optional<PreviewTurn> factory_turn(const LineValue& line);

}  // namespace tarnwick::providers::factory
