#pragma once

#include <string>
#include <vector>

#include "transfer/manifest.h"

namespace tarnwick::transfer {

struct ImportOutcome {
  std::vector<ManifestSessionInfo> imported;
  /// The ids whose log is there already.
  std::vector<std::string> skippedExisting;
  /// The ids that the manifest lists but the archive holds no log for.
  std::vector<std::string> skippedMissing;

  Json serialize() const;
};

/// Where a log of the same id makes an import skip a session.
enum class SkipIfIn { TargetFolder, AnyProject };

/// Unpacks each session into the Claude Code project folder of its working directory below
/// `base`, or into `fallback` when it has none. Stops at the first failure. A session's log
/// appears last, so one that failed is tried again by the next import. No file is more readable
/// than the archive.
Result<ImportOutcome> import_archive_routed(const Path& zip, const Path& base, const Path& fallback,
                                            SkipIfIn skip);

}  // namespace tarnwick::transfer
