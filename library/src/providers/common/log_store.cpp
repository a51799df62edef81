/*
 * Lists folders one level deep and reads the facts about a log that adapters share: its file name,
 * size, time of change and first line. Path lists go in and come out, so the steps chain, as when
 * the folders from subfolders_named are handed to logs_in. Nothing here keeps state between calls.
 */
#include "providers/common/log_store.h"

#include <algorithm>
#include <limits>

#include "fs/files.h"
#include "fs/line_reader.h"

namespace tarnwick::providers {

std::vector<Path> entries_of_all(const std::vector<Path>& folders) {
  std::vector<Path> entries;
  for (const Path& folder : folders) {
    for (Path& entry : entries_of(folder)) entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<Path> subfolders_named(const Path& folder, std::string_view name) {
  std::vector<Path> paths = entries_of(folder);
  // Appended without a look at the disk, so an entry that lacks `name` still yields a path.
  for (Path& path : paths) path /= name;
  return paths;
}

std::vector<Path> logs_in(const std::vector<Path>& folders, std::string_view prefix) {
  std::vector<Path> logs = entries_of_all(folders);
  std::erase_if(logs, [&](const Path& entry) {
    return !has_extension(entry, ".jsonl") || !entry.filename().native().starts_with(prefix);
  });
  return logs;
}

Path side_folder_of(const Path& log) { return with_extension(log, ""); }

std::optional<AgentSession> session_from_file(std::string provider, const Path& log) {
  const auto info = file_info(log);
  if (!info) return std::nullopt;
  return AgentSession{.provider = std::move(provider),
                      .id = file_stem_text(log),
                      .sizeBytes = info->size,
                      .lastActivity = info->mtime.value_or(0.0)};
}

LineValue read_header(const Path& log) {
  LineReader lines(log);
  return next_value(lines).value_or(LineValue());
}

std::optional<std::string> non_empty_string(const LineValue& value) {
  return value.text() == "" ? std::nullopt : value.string();
}

std::uint64_t saturating_add(std::uint64_t left, std::uint64_t right) {
  // Only the room left is added: with `left` 5 below the maximum and `right` 9, min gives 5 and
  // the sum stops at the maximum.
  return left + std::min(right, std::numeric_limits<std::uint64_t>::max() - left);
}

}  // namespace tarnwick::providers
