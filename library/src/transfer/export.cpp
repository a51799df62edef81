/*
 * Packs sessions into one archive: a manifest, then each session's log and, where there is one,
 * its side folder. export_sessions first locates the logs, and only these sessions enter the
 * manifest, so its list and the packed logs agree. Everything is gathered in the ZipWriter, and
 * `dest` is written in a single last step.
 */
#include "transfer/export.h"

#include "calendar.h"
#include "fs/files.h"
#include "json/writer.h"
#include "providers/common/log_store.h"
#include "transfer/manifest.h"
#include "zip/writer.h"

namespace tarnwick::transfer {
namespace {

// Refers to the caller's `items` without copying them, so it must not outlive them.
struct LocatedSession {
  const AgentSession& session;
  const ExportItem& item;
  Path log;

  Json serialize() const {
    return json_object({
        {"branch", session.branch},
        {"cwd", session.cwd},
        {"display_name", item.display_name},
        {"first_prompt", session.title},
        {"id", session.id},
        {"message_count", session.messageCount.value_or(0)},
        {"size_bytes", session.sizeBytes.value_or(0)},
        {"tags", item.tags},
    });
  }
};

std::string chrono_free_timestamp() { return format_iso_seconds(now_secs()); }

Json manifest_of(const std::vector<LocatedSession>& sessions) {
  return json_object({
      {"exported_at", chrono_free_timestamp()},
      {"format", kExportFormat},
      {"sessions", sessions},
      {"version", kExportVersion},
  });
}

Result<void> add_dir_recursive(ZipWriter& writer, const Path& folder, const std::string& prefix) {
  const std::vector<Path> entries = TRY(list_folder(folder));
  for (const Path& entry : entries) {
    // Entry names are joined with `/`: a file `b` in folder `a` under prefix `p` becomes `p/a/b`.
    const std::string name = fmt::format("{}/{}", prefix, file_name_text(entry));
    TRY(is_folder(entry) ? add_dir_recursive(writer, entry, name) : writer.add_file(name, entry));
  }
  return {};
}

Result<void> add_session(ZipWriter& writer, const std::string& id, const Path& log) {
  TRY(writer.add_file(log_entry_name(id), log));
  const Path side_folder = providers::side_folder_of(log);
  if (!is_folder(side_folder)) return {};
  return add_dir_recursive(writer, side_folder, side_folder_entry_name(id));
}

}  // namespace

Result<std::uint64_t> export_sessions(const ExportItems& items, const AgentProvider& provider,
                                      const Path& dest, unsigned withheld) {
  std::vector<LocatedSession> located;
  for (const auto& [session, item] : items) {
    // The id becomes part of entry names in the archive, so a session whose id isn't a plain name
    // is left out and not counted.
    if (!is_plain_name(session.id)) continue;
    if (auto log = provider.locate(session.id)) located.push_back({session, item, std::move(*log)});
  }
  // Returns before any folder is made, so an export of nothing leaves no trace on disk.
  if (located.empty()) return 0;

  TRY(create_folders(dest.parent_path()));
  ZipWriter writer;
  writer.add_bytes(kManifestEntry, to_pretty_json(manifest_of(located)));
  for (const LocatedSession& one : located) TRY(add_session(writer, one.session.id, one.log));
  TRY(writer.write_to(dest, withheld));
  return located.size();
}

}  // namespace tarnwick::transfer
