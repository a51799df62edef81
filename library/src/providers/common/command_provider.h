#pragma once

#include <chrono>
#include <utility>

#include "json/record.h"
#include "os/guarded.h"
#include "provider/provider.h"

namespace tarnwick::providers {

/// The modification times of a database and of its write-ahead log; 0.0 where unknown.
using DbStamp = std::pair<double, double>;

/// The last list that an agent's command gave.
struct CachedList {
  Sessions sessions;
  std::chrono::steady_clock::time_point fetched_at;
  DbStamp stamp;

  /// It serves for a minute, and beyond that for as long as the database is unchanged.
  bool is_usable(DbStamp current, std::chrono::steady_clock::time_point now) const;
};

/// The frame of the adapters whose agent keeps its sessions in a database. They never open it,
/// but ask the agent's own command.
class CommandProvider : public AgentProvider {
 public:
  Result<Sessions> list_sessions() const override;
  DeleteResult delete_session(const std::string& session_id, bool force) const override;
  void invalidate_caches() const override;

 protected:
  /// `database` lies below the data directory.
  explicit CommandProvider(std::string_view database);

  const Path& database() const { return database_; }

  /// Reads the JSON array that `session list` prints.
  virtual Result<Sessions> parse_sessions(std::string_view json) const = 0;
  virtual Argv delete_args(const std::string& session_id) const = 0;

  /// Does the work of `parse_sessions` for a `Row` with a `read_json` and a `to_session`.
  template <typename Row>
  static Result<Sessions> parse_rows(std::string_view json) {
    const auto rows = TRY(parse_json_as<std::vector<Row>>(json));
    Sessions sessions;
    for (const Row& row : rows) sessions.push_back(row.to_session());
    return sessions;
  }

 private:
  DbStamp db_stamp() const;
  Result<Sessions> fetch_sessions() const;
  Result<void> run_delete(const std::string& session_id) const;

  Path database_;
  mutable Guarded<std::optional<CachedList>> cache_;
};

}  // namespace tarnwick::providers
