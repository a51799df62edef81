#pragma once

#include <optional>

#include "types.h"

namespace tarnwick {

/// The usage limits of the user's Claude account: from a fresh cache, else from the account's
/// endpoint with Claude Code's own access token, else from a cache of any age. Reports nothing.
std::optional<ProviderQuota> claude_usage_quota();

}  // namespace tarnwick
