/*
 * Checks that parallel work keeps its results in order, runs once per item and passes an exception
 * on to the caller.
 */
#include "os/parallel.h"

#include <stdexcept>

#include "os/guarded.h"
#include "sandbox.h"

namespace tarnwick {
namespace {

TEST(Parallel, KeepsTheOrderOfItemsWhateverTheirCost) {
  std::vector<int> items(5000);
  std::iota(items.begin(), items.end(), 0);
  Guarded<int> calls;
  const auto copy = [&](int item) {
    ++*calls.lock();
    return item;
  };
  EXPECT_EQ(parallel_map(items, copy, [](int item) { return item % 7; }), items);
  EXPECT_EQ(*calls.lock(), 5000);
}

TEST(Parallel, AnExceptionReachesTheCallerAndPoisonsAHeldLock) {
  Guarded<int> shared;
  const auto work = [&](std::size_t index) {
    // Still held when index 50 throws, so the lock is poisoned and a later `lock` gives an access
    // that tests false.
    const auto access = shared.lock();
    if (index == 50) throw std::runtime_error("broken");
  };
  EXPECT_THROW(parallel_for(100, work), std::runtime_error);
  EXPECT_FALSE(static_cast<bool>(shared.lock()));
}

}  // namespace
}  // namespace tarnwick
