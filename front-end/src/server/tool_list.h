// What the server tells a client about its tools.
#pragma once

#include <cstdint>

#include "json/json.h"

namespace tarnwick::server {

struct ToolInfo {
  std::string_view name;
  /// The bounds of the tool's `limit` argument.
  std::uint64_t default_limit;
  std::uint64_t max_limit;
};

inline constexpr ToolInfo kListSessions = {"list_sessions", 30, 200};
inline constexpr ToolInfo kGetSessionTurns = {"get_session_turns", 50, 500};
inline constexpr ToolInfo kSearchSessions = {"search_sessions", 20, 100};

/// The result of "tools/list". The schemas advise the client; no call is checked against them.
Json tools_list();

}  // namespace tarnwick::server
