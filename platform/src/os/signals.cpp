/*
 * Deletes one file when a signal ends the process. Guards nest because each saves the path and the
 * handlers it displaced.
 */
#include "os/signals.h"

#include <unistd.h>

#include <atomic>

namespace tarnwick {
namespace {

std::atomic<const char*> path_to_remove = nullptr;

void remove_and_end(int signal_number) {
  unlink(path_to_remove);
  // With the default action back, the second raise ends the process by this very signal.
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

}  // namespace

void prepare_signals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGCHLD, SIG_DFL);
}

RemoveOnSignal::RemoveOnSignal(Path path)
    : path_(std::move(path)), outer_path_(path_to_remove.exchange(path_.c_str())) {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &previous_[i]);
    // A signal that was already ignored, as under nohup, stays ignored.
    if (previous_[i].sa_handler != SIG_IGN) std::signal(kSignals[i], remove_and_end);
  }
}

RemoveOnSignal::~RemoveOnSignal() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  path_to_remove = outer_path_;
}

}  // namespace tarnwick
