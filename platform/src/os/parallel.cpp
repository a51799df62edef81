#include "os/parallel.h"

#include <atomic>
#include <future>
#include <thread>

namespace tarnwick {

void parallel_for(std::size_t count, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next = 0;
  const auto take_turns = [&] {
    for (std::size_t index = next++; index < count; index = next++) work(index);
  };

  // The default launch policy does without a thread when the system has none to give.
  const std::size_t threads = std::min<std::size_t>(count, std::thread::hardware_concurrency());
  std::vector<std::future<void>> helpers;
  for (std::size_t i = 1; i < threads; ++i) helpers.push_back(std::async(take_turns));
  take_turns();
  for (auto& helper : helpers) helper.get();
}

}  // namespace tarnwick
