#include "transfer/manifest.h"

#include "json/reader.h"
#include "json/view.h"
#include "json/writer.h"

namespace tarnwick::transfer {
namespace {

Result<Json> read_manifest_json(const ZipReader& archive) {
  auto entry = archive.open_entry(kManifestEntry);
  if (!entry) return failure("the archive has no manifest.json");
  const std::string text = TRY(entry->read_text());
  auto manifest = parse_json(text);
  if (!manifest) return failure("manifest.json is corrupt (invalid JSON)");
  return manifest;
}

Result<void> check_format(JsonView manifest) {
  if (manifest["format"].text() != kExportFormat) {
    return failure("this does not look like a session export");
  }
  const JsonView version = manifest["version"];
  if (version.u64() != kExportVersion) {
    return failure("unsupported archive version: {}", to_compact_json(version.value()));
  }
  return {};
}

std::optional<ManifestSessionInfo> to_session_info(JsonView listed) {
  const auto id = listed["id"].string();
  if (!id) return std::nullopt;
  return ManifestSessionInfo{.id = *id,
                             .cwd = listed["cwd"].string(),
                             .displayName = listed["display_name"].string(),
                             .firstPrompt = listed["first_prompt"].string(),
                             .tags = listed["tags"].strings()};
}

}  // namespace

std::string log_entry_name(std::string_view session_id) {
  return side_folder_entry_name(session_id) + ".jsonl";
}

std::string side_folder_entry_name(std::string_view session_id) {
  return fmt::format("{}{}", kSessionsPrefix, session_id);
}

Json ManifestSessionInfo::serialize() const {
  return json_object({
      {"cwd", cwd},
      {"displayName", displayName},
      {"firstPrompt", firstPrompt},
      {"id", id},
      {"tags", tags},
  });
}

Result<ZipReader> open_archive(const Path& zip) {
  auto archive = ZipReader::open(TRY(File::open(zip)));
  if (!archive) return failure("the file is not a valid .zip");
  return archive;
}

Result<std::vector<ManifestSessionInfo>> read_manifest(const ZipReader& archive) {
  const Json manifest = TRY(read_manifest_json(archive));
  TRY(check_format(manifest));
  const std::vector<JsonView> listed = JsonView(manifest)["sessions"].elements();
  if (listed.empty()) return failure("the manifest lists no sessions");

  std::vector<ManifestSessionInfo> sessions;
  for (const JsonView element : listed) {
    if (auto info = to_session_info(element)) sessions.push_back(std::move(*info));
  }
  if (sessions.empty()) return failure("the manifest contains no valid sessions");
  return sessions;
}

Result<std::vector<ManifestSessionInfo>> read_manifest(const Path& zip) {
  return read_manifest(TRY(open_archive(zip)));
}

}  // namespace tarnwick::transfer
