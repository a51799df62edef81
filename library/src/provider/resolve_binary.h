#pragma once

#include <optional>
#include <string_view>

#include "fs/path.h"

namespace tarnwick::provider {

/// Looks for a command on `PATH`, then where user-level package and version managers install.
/// Any regular file counts, executable or not.
std::optional<Path> resolve_binary(std::string_view name);

}  // namespace tarnwick::provider
