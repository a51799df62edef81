#pragma once

#include <optional>
#include <vector>

#include "fs/path.h"
#include "types.h"

namespace tarnwick::providers::codex {

/// The account's usage limits, as the newest of these rollouts that tells them recorded them.
std::optional<ProviderQuota> read_usage_limits(const std::vector<Path>& rollouts);

}  // namespace tarnwick::providers::codex
