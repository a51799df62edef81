#pragma once

#include "providers/common/command_provider.h"

namespace tarnwick::providers::opencode {

/// OpenCode, through the `opencode` command. It lists and deletes, but shows no conversation.
class OpencodeProvider final : public CommandProvider {
 public:
  OpencodeProvider() : CommandProvider("opencode/opencode.db") {}

  std::string id() const override { return "opencode"; }
  std::string display_name() const override { return "OpenCode"; }
  bool detect() const override;
  Argv resume_argv(const std::string& session_id) const override;

 private:
  Result<Sessions> parse_sessions(std::string_view json) const override;
  Argv delete_args(const std::string& session_id) const override;
};

}  // namespace tarnwick::providers::opencode
