// How the process meets signals.
#pragma once

#include <array>
#include <csignal>

#include "fs/path.h"

namespace tarnwick {

/// Makes a closed pipe or a file size limit a failed write and not the end of the process, and
/// lets it wait for its children whatever its parent had set. Call once, at start.
void prepare_signals();

/// While it lives, a signal that asks the process to end removes `path` first.
/// An inner one takes the place of an outer one for as long as it lives.
class RemoveOnSignal {
 public:
  explicit RemoveOnSignal(Path path);
  RemoveOnSignal(const RemoveOnSignal&) = delete;
  RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;
  ~RemoveOnSignal();

 private:
  static constexpr std::array kSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

  Path path_;
  const char* outer_path_;
  std::array<struct sigaction, kSignals.size()> previous_{};
};

}  // namespace tarnwick
