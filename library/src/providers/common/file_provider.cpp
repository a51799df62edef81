#include "providers/common/file_provider.h"

#include "fs/files.h"
#include "os/environment.h"
#include "os/parallel.h"
#include "providers/common/log_store.h"

namespace tarnwick::providers {
namespace {

struct LogFile {
  const Path* path = nullptr;
  FileInfo info;
};

LogFile examine(const Path& log) { return {&log, file_info(log).value_or(FileInfo())}; }

}  // namespace

FileProvider::FileProvider(Layout layout, extract::TurnFunction turn_of)
    : layout_(layout), root_(home_dir().value_or(Path()) / layout.root), turn_of_(turn_of) {}

bool FileProvider::detect() const { return is_folder(store()); }

Argv FileProvider::resume_argv(const std::string& session_id) const {
  return {binary(), "--resume", session_id};
}

std::optional<Path> FileProvider::locate(const std::string& session_id) const {
  if (!is_plain_name(session_id)) return std::nullopt;
  return first_file_named(session_id + ".jsonl", log_folders());
}

Result<Turns> FileProvider::preview(const std::string& session_id) const {
  const std::optional<Path> log = locate(session_id);
  if (!log) return failure(kSessionNotFound);
  return extract::preview_turns(*log, turn_of_);
}

Result<Turns> FileProvider::transcript(const std::string& session_id) const {
  const std::optional<Path> log = locate(session_id);
  if (!log) return failure(kSessionNotFound);
  return extract::transcript_turns(*log, turn_of_);
}

std::optional<std::string> FileProvider::fts_content(const std::string& session_id) const {
  const std::optional<Path> log = locate_listed(session_id);
  return log ? extract::fts_text(*log, turn_of_) : std::nullopt;
}

DeleteResult FileProvider::delete_session(const std::string& session_id, bool /*force*/) const {
  if (const auto log = locate(session_id)) {
    TRY(as_delete_result(DeleteError::Failed, remove_log(*log)));
    cache_.retain_existing();
  }
  return {};
}

std::vector<Path> FileProvider::log_folders() const { return entries_of(store()); }

std::vector<Path> FileProvider::find_logs() const {
  return logs_in(log_folders(), layout_.log_prefix);
}

std::optional<std::string> FileProvider::locatable_id(const Path& log) const {
  std::string stem = log.stem();
  if (!is_plain_name(stem) || !is_file(log)) return std::nullopt;
  return stem;
}

std::optional<Path> FileProvider::locate_among(std::vector<Path> candidates,
                                               const std::string& id) const {
  return index_of(std::move(candidates)).find(id);
}

std::vector<FileProvider::BuiltLog> FileProvider::build_logs(const SessionBuilder& build) const {
  // Pruning first spares looking at each log once more; a fresh cache has nothing to prune.
  cache_.retain_existing();
  std::vector<Path> logs = find_logs();
  auto sessions = parallel_map(
      parallel_map(logs, examine),
      [&](const LogFile& log) {
        const std::optional<double> mtime = log.info.mtime;
        return mtime ? cache_.get_or_build(*log.path, *mtime, build) : std::nullopt;
      },
      [](const LogFile& log) { return log.info.size; });

  std::vector<BuiltLog> built;
  built.reserve(logs.size());
  Listing listing;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    if (!sessions[i]) continue;
    listing.ids.insert(sessions[i]->id);
    built.push_back({std::move(logs[i]), std::move(*sessions[i])});
  }
  if (const auto last = last_listing_.lock()) *last = std::move(listing);
  return built;
}

Sessions FileProvider::sessions_of(std::vector<BuiltLog> logs) {
  Sessions sessions;
  sessions.reserve(logs.size());
  for (BuiltLog& log : logs) sessions.push_back(std::move(log.session));
  return sessions;
}

Result<void> FileProvider::remove_log(const Path& log) const {
  TRY(remove_file(log));
  if (!layout_.side_file.empty()) {
    ignore_failure(remove_file(with_extension(log, layout_.side_file)));
  }
  return {};
}

LogIndex FileProvider::index_of(std::vector<Path> logs) const {
  return {std::move(logs), [this](const Path& log) {
            // An id from inside a log can hold a NUL, and then names no session.
            auto id = locatable_id(log);
            return id && id->find('\0') == std::string::npos ? id : std::nullopt;
          }};
}

/// As `locate`, but without a walk through the store for a session that was just listed.
std::optional<Path> FileProvider::locate_listed(const std::string& session_id) const {
  if (const auto listing = last_listing_.lock(); listing && listing->ids.contains(session_id)) {
    if (!listing->index) listing->index = index_of(find_logs());
    std::optional<Path> log = listing->index->find(session_id);
    if (!log || locatable_id(*log) == session_id) return log;
  }
  return locate(session_id);
}

}  // namespace tarnwick::providers
