// What commands and tools share in reaching the adapters.
#pragma once

#include <memory>
#include <string_view>

#include "provider/provider.h"

namespace tarnwick {

/// A fresh adapter with exactly this id; null when there is none.
std::unique_ptr<AgentProvider> find_provider(std::string_view id);

/// An agent whose listing fails adds nothing to the catalogue, and hides no other.
Sessions sessions_or_none(const AgentProvider& provider);

}  // namespace tarnwick
