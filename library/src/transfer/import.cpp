#include "transfer/import.h"

#include <algorithm>

#include "fs/files.h"
#include "providers/claude/project_dir.h"
#include "text/strings.h"

namespace tarnwick::transfer {
namespace {

Failure suspicious(std::string_view entry_name) {
  return failure("suspicious path in archive: {}", entry_name);
}

/// An id becomes a file name, and later an argument of the agent's command.
bool is_safe_id(std::string_view id) { return is_plain_name(id) && !id.starts_with('-'); }

/// The entries of a session's side folder, provided that none of them leads out of it.
Result<std::vector<std::string>> side_entries(const std::vector<std::string>& entry_names,
                                              std::string_view id) {
  const std::string prefix = side_folder_entry_name(id) + '/';
  std::vector<std::string> names;
  for (const std::string& name : entry_names) {
    if (!name.starts_with(prefix)) continue;
    if (std::ranges::count(split(name, '/'), "..") > 0) return suspicious(name);
    names.push_back(name);
  }
  return names;
}

Result<void> extract_member(const ZipReader& archive, const std::string& name, const Path& target) {
  const Path out = target / name.substr(kSessionsPrefix.size());
  TRY(create_folders(out.parent_path()));
  ZipEntry entry = TRY(archive.open_entry(name));
  const bool is_folder_entry = name.ends_with('/') || name.ends_with('\\');
  return is_folder_entry ? create_folders(out) : entry.extract_to(out);
}

class Importer {
 public:
  explicit Importer(const ZipReader& archive)
      : archive_(archive), entry_names_(archive.entry_names()) {}

  Result<void> import(const ManifestSessionInfo& session, const Path& target) {
    const std::string log_entry = log_entry_name(session.id);
    if (!archive_.has_entry(log_entry)) {
      outcome_.skippedMissing.push_back(session.id);
    } else if (!is_safe_id(session.id)) {
      return suspicious(log_entry);
    } else if (path_exists(target / (session.id + ".jsonl"))) {
      outcome_.skippedExisting.push_back(session.id);
    } else {
      TRY(unpack(session.id, target));
      outcome_.imported.push_back(session);
    }
    return {};
  }

  const ImportOutcome& outcome() const { return outcome_; }

 private:
  Result<void> unpack(const std::string& id, const Path& target) const {
    const std::vector<std::string> side_files = TRY(side_entries(entry_names_, id));
    TRY(create_folders(target));
    for (const std::string& name : side_files) TRY(extract_member(archive_, name, target));
    return extract_member(archive_, log_entry_name(id), target);
  }

  const ZipReader& archive_;
  std::vector<std::string> entry_names_;
  ImportOutcome outcome_;
};

}  // namespace

Json ImportOutcome::serialize() const {
  return json_object({
      {"imported", imported},
      {"skippedExisting", skippedExisting},
      {"skippedMissing", skippedMissing},
  });
}

Result<ImportOutcome> import_archive_routed(const Path& zip, const Path& base,
                                            const Path& fallback) {
  const ZipReader archive = TRY(open_archive(zip));
  const std::vector<ManifestSessionInfo> sessions = TRY(read_manifest(archive));
  Importer importer(archive);
  for (const ManifestSessionInfo& session : sessions) {
    const std::string project = providers::claude::encode_project_dir(session.cwd.value_or(""));
    TRY(importer.import(session, project.empty() ? fallback : base / project));
  }
  return importer.outcome();
}

}  // namespace tarnwick::transfer
