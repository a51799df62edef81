/*
 * Declares an adapter for an agent that is driven through its command, with CommandProvider as its
 * base. Both ways of showing a conversation, preview and transcript, share the private
 * export_turns.
 */
#pragma once

#include "providers/common/command_provider.h"

namespace tarnwick::providers::goose {

/// Goose, through the `goose` command.
class GooseProvider final : public CommandProvider {
 public:
  GooseProvider() : CommandProvider("goose/sessions/sessions.db") {}

  std::string id() const override { return "goose"; }
  std::string display_name() const override { return "Goose"; }
  bool detect() const override;
  Argv resume_argv(const std::string& session_id) const override;
  Result<Turns> preview(const std::string& session_id) const override;
  Result<Turns> transcript(const std::string& session_id) const override;
  Argv new_session_argv() const override { return {binary(), "session"}; }

 private:
  Result<Sessions> parse_sessions(std::string_view json) const override;
  Argv delete_args(const std::string& session_id) const override;
  // Keeps no result, so a preview followed by a transcript exports the session twice.
  Result<Turns> export_turns(const std::string& session_id) const;
};

}  // namespace tarnwick::providers::goose
