#include "providers/common/command_provider.h"

#include "fs/files.h"
#include "os/environment.h"
#include "providers/common/command_runner.h"

namespace tarnwick::providers {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kTimeout{10};
constexpr std::chrono::seconds kListLifetime{60};

Path data_dir() {
  if (const auto configured = environment_variable("XDG_DATA_HOME")) return *configured;
  return home_dir().value_or(Path()) / ".local/share";
}

}  // namespace

bool CachedList::is_usable(DbStamp current, Clock::time_point now) const {
  return stamp == current || now - fetched_at < kListLifetime;
}

CommandProvider::CommandProvider(std::string_view database) : database_(data_dir() / database) {}

Result<Sessions> CommandProvider::list_sessions() const {
  // Held across the command, so that a second caller finds the fresh list.
  const auto cache = cache_.lock();
  if (!cache) return failure("poisoned lock: another task failed inside");
  std::optional<CachedList>& list = *cache;
  if (!list || !list->is_usable(db_stamp(), Clock::now())) {
    Sessions sessions = TRY(fetch_sessions());
    list = CachedList{std::move(sessions), Clock::now(), db_stamp()};
  }
  return list->sessions;
}

DeleteResult CommandProvider::delete_session(const std::string& session_id, bool /*force*/) const {
  return as_delete_result(DeleteError::ProviderCli, run_delete(session_id));
}

void CommandProvider::invalidate_caches() const {
  if (const auto cache = cache_.lock()) cache->reset();
}

DbStamp CommandProvider::db_stamp() const {
  return {mtime_secs(database_).value_or(0.0),
          mtime_secs(database_.native() + "-wal").value_or(0.0)};
}

Result<Sessions> CommandProvider::fetch_sessions() const {
  const std::string output =
      TRY(run_with_timeout(binary(), {"session", "list", "--format", "json"}, kTimeout));
  const auto json = json_from('[', output);
  if (!json) return failure("unexpected {} session list output", binary());
  return parse_sessions(*json);
}

Result<void> CommandProvider::run_delete(const std::string& session_id) const {
  TRY(check_id_argument(session_id));
  TRY(run_with_timeout(binary(), delete_args(session_id), kTimeout));
  invalidate_caches();
  return {};
}

}  // namespace tarnwick::providers
