// Finds the Claude Code sessions that are running right now.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "fs/path.h"
#include "types.h"

namespace tarnwick::live {

/// The entries of the registry under Claude Code's `root` whose process still runs, in the order
/// of the folder.
std::vector<LiveAgentSession> claude_live_sessions(const Path& root);

/// The start time in the text of a `/proc/<pid>/stat`.
std::optional<std::string_view> parse_stat_starttime(std::string_view stat);

}  // namespace tarnwick::live
