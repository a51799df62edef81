// What the archive commands share with export and import.
#pragma once

#include "provider/provider.h"
#include "transfer/export.h"
#include "transfer/import.h"

namespace tarnwick::commands {

/// The listed session of this id with the user's notes on it, ready for an export.
Result<transfer::ExportItems> items_to_export(const AgentProvider& provider,
                                              const std::string& session_id);

/// Unpacks an archive into Claude Code's store.
Result<transfer::ImportOutcome> import_into_claude(const Path& zip, transfer::SkipIfIn skip);

}  // namespace tarnwick::commands
