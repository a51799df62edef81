#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "fs/path.h"

namespace tarnwick::providers {

/// A search for the logs of sessions that goes on where it last stopped, so that finding all of
/// a store's sessions examines each log once. For one thread at a time.
class LogIndex {
 public:
  /// The id under which a log is to be found, if any.
  using IdOfLog = std::function<std::optional<std::string>(const Path& log)>;

  LogIndex(std::vector<Path> logs, IdOfLog id_of)
      : logs_(std::move(logs)), id_of_(std::move(id_of)) {}

  /// The first log with this id.
  std::optional<Path> find(const std::string& session_id);

 private:
  std::vector<Path> logs_;
  IdOfLog id_of_;
  std::size_t examined_ = 0;
  std::unordered_map<std::string, std::size_t> first_with_id_;
};

}  // namespace tarnwick::providers
