#pragma once

#include <memory>
#include <vector>

#include "provider/provider.h"

namespace tarnwick::providers {

using Registry = std::vector<std::unique_ptr<AgentProvider>>;

/// A fresh adapter for every agent, in the order that all output follows. Reads no store.
Registry all_providers();

}  // namespace tarnwick::providers
