// The records that the library hands to its callers. A field's name is also its JSON key, and
// `serialize` leaves no field out. Times are seconds since the Unix epoch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"

namespace tarnwick {

using Argv = std::vector<std::string>;

/// One conversation, of whichever agent.
struct AgentSession {
  std::string provider;
  std::string id;
  std::optional<std::string> title;
  std::optional<std::string> cwd;
  std::optional<std::string> branch;
  /// Messages or log lines, as the adapter counts them.
  std::optional<std::uint32_t> messageCount;
  std::optional<std::uint64_t> sizeBytes;
  /// 0.0 when unknown.
  double lastActivity = 0.0;
  bool isActive = false;
  /// Tokens in the model's context at the last recorded turn.
  std::optional<std::uint64_t> contextTokens;
  std::optional<std::string> model;
  std::optional<double> startedAt;
  std::optional<double> costUsd;
  std::optional<std::string> liveStatus;
  std::optional<std::uint64_t> contextWindow;
  /// Adapters leave this empty.
  Argv resumeArgv;

  Json serialize() const;
};

using Sessions = std::vector<AgentSession>;

/// Stable, by `lastActivity` in the IEEE 754 total order.
void sort_newest_first(Sessions& sessions);

inline constexpr std::string_view kUser = "user";
inline constexpr std::string_view kAssistant = "assistant";

struct PreviewTurn {
  /// `kUser` or `kAssistant`.
  std::string_view role;
  std::string text;

  bool operator==(const PreviewTurn&) const = default;
  Json serialize() const;
};

using Turns = std::vector<PreviewTurn>;

/// Drops the earliest turns until at most `count` are left.
void keep_last(Turns& turns, std::size_t count);

struct QuotaWindow {
  /// "session" or "weekly".
  std::string label;
  double usedPercent = 0.0;
  std::optional<std::uint64_t> resetsAt;

  Json serialize() const;
};

struct ProviderQuota {
  std::string provider;
  std::vector<QuotaWindow> windows;
  /// When the figures were taken.
  std::optional<double> asOf;

  Json serialize() const;
};

struct LiveAgentSession {
  std::string provider;
  std::string sessionId;
  std::uint32_t pid = 0;
  std::optional<std::string> status;

  Json serialize() const;
};

struct AgentProviderInfo {
  std::string id;
  std::string displayName;
  bool available = false;
  bool binaryFound = false;
  Argv newSessionArgv;

  Json serialize() const;
};

/// What the public status page of the platform behind an agent says.
struct ServiceStatus {
  std::string provider;
  std::string indicator;
  std::string description;

  Json serialize() const;
};

struct DeleteError {
  enum Kind {
    /// The session is running and the delete was not forced.
    Active,
    /// A step on the local disk failed.
    Failed,
    /// The agent's own command failed.
    ProviderCli,
  };

  Kind kind = Failed;
  std::string text;

  std::string to_user_string() const;
};

inline constexpr const char* kSessionNotFound = "session not found";

}  // namespace tarnwick
