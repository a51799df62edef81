#include "providers/common/log_index.h"

namespace tarnwick::providers {

std::optional<Path> LogIndex::find(const std::string& session_id) {
  for (; !first_with_id_.contains(session_id); ++examined_) {
    if (examined_ == logs_.size()) return std::nullopt;
    if (auto id = id_of_(logs_[examined_])) first_with_id_.try_emplace(std::move(*id), examined_);
  }
  return logs_[first_with_id_.at(session_id)];
}

}  // namespace tarnwick::providers
