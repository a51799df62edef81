// The public status pages of the platforms behind the agents.
#pragma once

#include <array>
#include <optional>

#include "build_settings.h"
#include "types.h"

namespace tarnwick {

struct StatusPage {
  const char* provider;
  const char* host;
};

inline constexpr std::array kStatusPages = {
    StatusPage{"claude", kClaudeStatusHost},
    StatusPage{"codex", kOpenAiStatusHost},
};

/// Absent when the page can't be reached or says nothing of use. Any thread may call it.
std::optional<ServiceStatus> fetch_service_status(const StatusPage& page);

}  // namespace tarnwick
