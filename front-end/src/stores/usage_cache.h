// The last answer of the Claude account usage endpoint.
#pragma once

#include <optional>

#include "result.h"
#include "types.h"

namespace tarnwick {

/// With `fresh`, only a cache that is at most five minutes old counts.
std::optional<ProviderQuota> read_usage_cache(bool fresh);

Result<void> write_usage_cache(const ProviderQuota& quota);

}  // namespace tarnwick
