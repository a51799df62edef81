// Reads one rollout, as Codex calls its logs. Any thread may call these.
#pragma once

#include <cstdint>
#include <optional>

#include "fs/path.h"
#include "json/line_value.h"
#include "types.h"

namespace tarnwick::providers::codex {

/// Absent unless the first line is a session header.
std::optional<AgentSession> build_session(const Path& rollout);

/// The size of the model's context, by the latest token count near the end of the rollout.
std::optional<std::uint64_t> latest_context_tokens(const Path& rollout);

std::optional<PreviewTurn> codex_turn(const LineValue& line);

}  // namespace tarnwick::providers::codex
