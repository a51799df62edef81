// The format of a session export archive: `manifest.json`, then for each session its log as
// `sessions/<id>.jsonl` and the files of its side folder below `sessions/<id>/`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fs/path.h"
#include "json/json.h"
#include "result.h"
#include "zip/reader.h"

namespace tarnwick::transfer {

inline constexpr const char* kManifestEntry = "manifest.json";
inline constexpr std::string_view kSessionsPrefix = "sessions/";
inline constexpr std::string_view kExportFormat = "quorrel/session-export";
inline constexpr std::uint64_t kExportVersion = 1;

std::string log_entry_name(std::string_view session_id);
/// Without a slash at its end.
std::string side_folder_entry_name(std::string_view session_id);

struct ManifestSessionInfo {
  std::string id;
  std::optional<std::string> cwd;
  std::optional<std::string> displayName;
  std::optional<std::string> firstPrompt;
  std::vector<std::string> tags;

  Json serialize() const;
};

Result<ZipReader> open_archive(const Path& zip);

/// The sessions that an archive lists, at least one.
Result<std::vector<ManifestSessionInfo>> read_manifest(const ZipReader& archive);
Result<std::vector<ManifestSessionInfo>> read_manifest(const Path& zip);

}  // namespace tarnwick::transfer
