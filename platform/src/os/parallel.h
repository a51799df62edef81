// Spreads independent pieces of work over all cores.
#pragma once

#include <algorithm>
#include <functional>
#include <numeric>
#include <type_traits>
#include <vector>

namespace tarnwick {

/// Calls `work` once for every index below `count`, starting them in rising order, on several
/// threads at once. Returns when all are done.
void parallel_for(std::size_t count, const std::function<void(std::size_t)>& work);

/// `transform` of every item, in the order of the items. Those of the highest `cost` are started
/// first, so that no core is left alone with a big one at the end.
template <typename Item, typename Transform, typename Cost>
auto parallel_map(const std::vector<Item>& items, Transform transform, Cost cost) {
  using Output = std::invoke_result_t<Transform, const Item&>;
  static_assert(!std::is_same_v<Output, bool>, "threads can't share a std::vector<bool>");

  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, std::greater{}, [&](std::size_t i) { return cost(items[i]); });

  std::vector<Output> outputs(items.size());
  parallel_for(items.size(),
               [&](std::size_t turn) { outputs[order[turn]] = transform(items[order[turn]]); });
  return outputs;
}

/// For items that all cost about the same.
template <typename Item, typename Transform>
auto parallel_map(const std::vector<Item>& items, Transform transform) {
  return parallel_map(items, transform, [](const Item& /*item*/) { return 0; });
}

}  // namespace tarnwick
