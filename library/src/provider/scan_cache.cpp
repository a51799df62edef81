/*
 * Looks up a log by path and time, builds its session on a miss and then stores it, so two threads
 * may build the same log and the later one's result stays.
 */
#include "provider/scan_cache.h"

#include "fs/files.h"

namespace tarnwick {

std::optional<AgentSession> FileScanCache::get_or_build(const Path& log, double mtime,
                                                        const SessionBuilder& build) {
  if (auto known = find(log, mtime)) return known;
  auto built = build(log);
  // A failed build is not remembered, so the next call tries again.
  if (!built) return std::nullopt;
  Entry entry{mtime, *built};
  if (const auto entries = entries_.lock()) entries->insert_or_assign(log, std::move(entry));
  return built;
}

void FileScanCache::retain_existing() {
  if (const auto entries = entries_.lock()) {
    std::erase_if(*entries, [](const auto& entry) { return !path_exists(entry.first); });
  }
}

std::optional<AgentSession> FileScanCache::find(const Path& log, double mtime) {
  const auto entries = entries_.lock();
  if (!entries) return std::nullopt;
  const auto found = entries->find(log.native());
  // Any other time is a miss, even an earlier one, as when an old file is put back.
  if (found == entries->end() || found->second.mtime != mtime) return std::nullopt;
  return found->second.session;
}

}  // namespace tarnwick
