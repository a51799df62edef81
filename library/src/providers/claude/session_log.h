// Reads one Claude Code log. Any thread may call these.
#pragma once

#include <optional>
#include <string_view>

#include "fs/path.h"
#include "json/line_value.h"
#include "types.h"

namespace tarnwick::providers::claude {

/// The session in a log, with the working directory that the log itself records. Even a log that
/// can't be opened gives one, as long as it exists.
std::optional<AgentSession> build_session(const Path& log);

std::optional<PreviewTurn> claude_turn(const LineValue& line);

/// The new name in the recorded output of the `/rename` command.
std::optional<std::string_view> parse_rename_stdout(std::string_view output);

}  // namespace tarnwick::providers::claude
