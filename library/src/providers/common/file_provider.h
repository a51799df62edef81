#pragma once

#include <unordered_set>

#include "extract/turns.h"
#include "os/guarded.h"
#include "provider/provider.h"
#include "provider/scan_cache.h"
#include "providers/common/log_index.h"

namespace tarnwick::providers {

/// The frame of the adapters whose agent keeps each session in one JSON-lines log.
/// Their listing never fails: what can't be read is left out.
class FileProvider : public AgentProvider {
 public:
  bool detect() const override;
  Argv resume_argv(const std::string& session_id) const override;
  /// Finds `<id>.jsonl` in the `log_folders`, unless an adapter knows better.
  std::optional<Path> locate(const std::string& session_id) const override;
  Result<Turns> preview(const std::string& session_id) const override;
  Result<Turns> transcript(const std::string& session_id) const override;
  std::optional<std::string> fts_content(const std::string& session_id) const override;
  /// Succeeds for a session that does not exist.
  DeleteResult delete_session(const std::string& session_id, bool force) const override;

 protected:
  struct Layout {
    /// The agent's own folder, below the home directory.
    std::string_view root;
    /// The folder in it below which all logs lie.
    std::string_view store;
    /// How the names of logs begin. They end in ".jsonl".
    std::string_view log_prefix;
    /// The extension of a file beside each log that goes when the log goes.
    std::string_view side_file;
  };

  struct BuiltLog {
    Path path;
    AgentSession session;
  };

  FileProvider(Layout layout, extract::TurnFunction turn_of);

  const Path& root() const { return root_; }
  Path store() const { return root_ / layout_.store; }

  /// The folders that hold logs, in the order of the file system. By default those in `store`.
  virtual std::vector<Path> log_folders() const;
  /// The logs that are listed and searched. By default all in the `log_folders`.
  virtual std::vector<Path> find_logs() const;

  /// The id under which `locate` finds this log. By default the stem of a regular file.
  virtual std::optional<std::string> locatable_id(const Path& log) const;
  /// For agents that keep the id inside the log: the first candidate with this `locatable_id`.
  std::optional<Path> locate_among(std::vector<Path> candidates, const std::string& id) const;

  /// Builds the sessions of all logs, on all cores, and gives them in the order of `find_logs`.
  std::vector<BuiltLog> build_logs(const SessionBuilder& build) const;
  static Sessions sessions_of(std::vector<BuiltLog> logs);

  /// Takes a located log out of the store.
  virtual Result<void> remove_log(const Path& log) const;

 private:
  /// What makes searching all sessions of the last listing linear.
  struct Listing {
    std::unordered_set<std::string> ids;
    std::optional<LogIndex> index;
  };

  LogIndex index_of(std::vector<Path> logs) const;
  std::optional<Path> locate_listed(const std::string& session_id) const;

  Layout layout_;
  Path root_;
  extract::TurnFunction turn_of_;
  mutable FileScanCache cache_;
  mutable Guarded<Listing> last_listing_;
};

}  // namespace tarnwick::providers
