/*
 * Unpacks an archive of sessions into project folders and reports which were imported and which
 * were skipped, and why. import_archive_routed reads the manifest and picks a target folder for
 * each session; import_session decides between skipping, refusing and unpacking; unpack_session
 * writes the side folder and then the log. All sessions fill one ImportOutcome, and the first
 * failure ends the run without returning it, though sessions already unpacked stay on disk.
 */
#include "transfer/import.h"

#include <algorithm>

#include "fs/files.h"
#include "providers/claude/project_dir.h"
#include "text/strings.h"

namespace tarnwick::transfer {
namespace {

/// Where a session's files go, and the permissions that they don't get.
struct Target {
  Path folder;
  unsigned withheld = 0;
};

Failure suspicious(std::string_view entry_name) {
  return failure("suspicious path in archive: {}", entry_name);
}

/// An id becomes a file name, and later an argument of the agent's command. It also names the
/// side folder, and "memory" is where Claude Code keeps a project's memory.
bool is_safe_id(std::string_view id) {
  // A leading `-` could make the command read the id as an option.
  return is_plain_name(id) && !id.starts_with('-') && id != "memory";
}

/// The entries of a session's side folder, provided that none of them leads out of it.
Result<std::vector<std::string>> side_entries(const std::vector<std::string>& entry_names,
                                              std::string_view id) {
  // The closing slash keeps the id `ab` from claiming the entries of `abc`.
  const std::string prefix = side_folder_entry_name(id) + '/';
  std::vector<std::string> names;
  for (const std::string& name : entry_names) {
    if (!name.starts_with(prefix)) continue;
    // Only a whole part counts: `x/../y` is refused, `x/a..b` is not.
    if (std::ranges::count(split(name, '/'), "..") > 0) return suspicious(name);
    names.push_back(name);
  }
  return names;
}

Result<void> extract_member(const ZipReader& archive, const std::string& name,
                            const Target& target) {
  // `name` has to begin with the sessions prefix, as that is cut off by length alone.
  const Path out = target.folder / name.substr(kSessionsPrefix.size());
  TRY(create_folders(out.parent_path()));
  ZipEntry entry = TRY(archive.open_entry(name));
  const bool is_folder_entry = name.ends_with('/') || name.ends_with('\\');
  return is_folder_entry ? create_folders(out) : entry.extract_to(out, target.withheld);
}

Result<void> unpack_session(const ZipReader& archive, std::string_view id, const Target& target) {
  // The side folder's names are all checked before the first file is written, so a session refused
  // here leaves nothing behind.
  const std::vector<std::string> side_files = TRY(side_entries(archive.entry_names(), id));
  TRY(create_folders(target.folder));
  for (const std::string& name : side_files) TRY(extract_member(archive, name, target));
  // A log in place makes later imports skip the session, so it is written only once the side files
  // are complete.
  return extract_member(archive, log_entry_name(id), target);
}

Result<void> import_session(const ZipReader& archive, const ManifestSessionInfo& session,
                            const Target& target, const std::vector<Path>& other_folders,
                            ImportOutcome& outcome) {
  const std::string log_entry = log_entry_name(session.id);
  const std::string log_name = session.id + ".jsonl";
  if (!archive.has_entry(log_entry)) {
    outcome.skippedMissing.push_back(session.id);
  } else if (!is_safe_id(session.id)) {
    return suspicious(log_entry);
  } else if (path_exists(target.folder / log_name) || first_file_named(log_name, other_folders)) {
    outcome.skippedExisting.push_back(session.id);
  } else {
    TRY(unpack_session(archive, session.id, target));
    outcome.imported.push_back(session);
  }
  return {};
}

}  // namespace

Json ImportOutcome::serialize() const {
  return json_object({
      {"imported", imported},
      {"skippedExisting", skippedExisting},
      {"skippedMissing", skippedMissing},
  });
}

Result<ImportOutcome> import_archive_routed(const Path& zip, const Path& base, const Path& fallback,
                                            SkipIfIn skip) {
  const ZipReader archive = TRY(open_archive(zip));
  const std::vector<ManifestSessionInfo> sessions = TRY(read_manifest(archive));
  const unsigned withheld = TRY(file_info(zip)).withheld();
  // The target folder is checked in either mode; AnyProject adds the other folders below `base`,
  // listed once for all sessions.
  const auto other_folders = skip == SkipIfIn::AnyProject ? entries_of(base) : std::vector<Path>();
  ImportOutcome outcome;
  for (const ManifestSessionInfo& session : sessions) {
    const std::string project = providers::claude::encode_project_dir(session.cwd.value_or(""));
    const Target target = {project.empty() ? fallback : base / project, withheld};
    TRY(import_session(archive, session, target, other_folders, outcome));
  }
  return outcome;
}

}  // namespace tarnwick::transfer
