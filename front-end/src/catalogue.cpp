#include "catalogue.h"

#include "providers/registry.h"

namespace tarnwick {

std::unique_ptr<AgentProvider> find_provider(std::string_view id) {
  for (auto& provider : providers::all_providers()) {
    if (provider->id() == id) return std::move(provider);
  }
  return nullptr;
}

Sessions sessions_or_none(const AgentProvider& provider) {
  return provider.list_sessions().value_or(Sessions());
}

}  // namespace tarnwick
