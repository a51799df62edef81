#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "provider/provider.h"

namespace tarnwick::transfer {

/// The user's own notes on a session, which travel with it.
struct ExportItem {
  std::vector<std::string> tags;
  std::optional<std::string> display_name;
};

using ExportItems = std::vector<std::pair<AgentSession, ExportItem>>;

/// Packs the sessions whose log `provider` can locate into the archive `dest`, and gives their
/// number. When that is 0, or the export fails, `dest` stays as it was. The archive is no more
/// readable than the files in it, and gets none of the `withheld` permissions.
Result<std::uint64_t> export_sessions(const ExportItems& items, const AgentProvider& provider,
                                      const Path& dest, unsigned withheld = 0);

}  // namespace tarnwick::transfer
