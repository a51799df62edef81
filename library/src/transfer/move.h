#pragma once

#include <set>
#include <string>

#include "fs/path.h"
#include "result.h"

namespace tarnwick::transfer {

/// Moves a Claude Code log, and its side folder, between two project folders of `projects`.
/// Fails with "ACTIVE" for one of the `active` ids, and with "COLLISION" when the destination
/// has a log of that name.
Result<void> move_session(const Path& projects, const std::string& id, std::string_view source,
                          std::string_view destination, const std::set<std::string>& active);

}  // namespace tarnwick::transfer
