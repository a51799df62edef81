#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fs/path.h"
#include "result.h"
#include "types.h"

namespace tarnwick {

using DeleteResult = Result<void, DeleteError>;

/// The adapter of one agent. Threads may share it: each guards its own caches.
class AgentProvider {
 public:
  virtual ~AgentProvider() = default;

  virtual std::string id() const = 0;
  virtual std::string display_name() const = 0;
  /// The name of the agent's command.
  virtual std::string binary() const { return id(); }
  /// Whether the agent is present on this machine.
  virtual bool detect() const = 0;

  virtual Result<Sessions> list_sessions() const = 0;
  virtual std::vector<LiveAgentSession> live_sessions() const { return {}; }
  virtual Argv resume_argv(const std::string& session_id) const = 0;

  /// The session's log file, for agents that keep one.
  virtual std::optional<Path> locate(const std::string& session_id) const;
  /// The latest turns, shortened.
  virtual Result<Turns> preview(const std::string& session_id) const;
  virtual Result<Turns> transcript(const std::string& session_id) const;
  /// The text that a content search looks through.
  virtual std::optional<std::string> fts_content(const std::string& session_id) const;

  /// `force` deletes a session even while it runs.
  virtual DeleteResult delete_session(const std::string& session_id, bool force) const = 0;

  virtual std::optional<ProviderQuota> quota() const { return std::nullopt; }
  virtual void invalidate_caches() const {}
  virtual Argv new_session_argv() const { return {binary()}; }
  virtual std::optional<Argv> compact_argv(const std::string& session_id) const;
};

/// Turns the failure of a step into the failure of a delete.
DeleteResult as_delete_result(DeleteError::Kind kind, Result<void> step);

}  // namespace tarnwick
