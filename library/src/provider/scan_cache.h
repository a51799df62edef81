#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "fs/path.h"
#include "os/guarded.h"
#include "types.h"

namespace tarnwick {

using SessionBuilder = std::function<std::optional<AgentSession>(const Path& log)>;

/// Remembers the session built from each log for as long as the log keeps its modification time.
/// Threads may share it, and no lock is held during a build.
class FileScanCache {
 public:
  /// `mtime` is to be read before the call, so that a log that changes meanwhile is built again.
  std::optional<AgentSession> get_or_build(const Path& log, double mtime,
                                           const SessionBuilder& build);

  /// Forgets the logs that are gone.
  void retain_existing();

 private:
  struct Entry {
    double mtime = 0.0;
    AgentSession session;
  };

  std::optional<AgentSession> find(const Path& log, double mtime);

  Guarded<std::unordered_map<std::string, Entry>> entries_;
};

}  // namespace tarnwick
