/*
 * Estimates cost by pricing each answer's tokens at the rates of its model. `charge` keeps one
 * amount per answer, which a later line with the same id overwrites, and `total_usd` adds them up.
 */
#include "providers/claude/cost.h"

#include <numeric>

#include "providers/common/log_store.h"
#include "text/strings.h"

namespace tarnwick::providers::claude {
namespace {

/// US dollars per million tokens.
struct Prices {
  double input;
  double output;
  double cache_write;
  double cache_read;
};

// Matches part of the name, so a model with neither word in it gets the last row.
Prices prices_of(std::string_view model) {
  if (contains(model, "opus")) return {15, 75, 18.75, 1.5};
  if (contains(model, "haiku")) return {1, 5, 1.25, 0.1};
  return {3, 15, 3.75, 0.3};
}

// At 3 and 15 dollars, 10,000 input and 2,000 output tokens make 60,000 / 1e6 = 0.06.
double cost_usd(const TokenUsage& tokens, const Prices& prices) {
  return (static_cast<double>(tokens.input) * prices.input +
          static_cast<double>(tokens.output) * prices.output +
          static_cast<double>(tokens.cache_write) * prices.cache_write +
          static_cast<double>(tokens.cache_read) * prices.cache_read) /
         1e6;
}

}  // namespace

TokenUsage TokenUsage::from(const LineValue& usage) {
  return {.input = usage["input_tokens"].u64().value_or(0),
          .output = usage["output_tokens"].u64().value_or(0),
          .cache_write = usage["cache_creation_input_tokens"].u64().value_or(0),
          .cache_read = usage["cache_read_input_tokens"].u64().value_or(0)};
}

// Sums that would overflow stay at the maximum instead of wrapping to a small number.
std::uint64_t TokenUsage::context() const {
  return saturating_add(input, saturating_add(cache_read, cache_write));
}

void CostLedger::charge(std::optional<std::string_view> answer_id, std::string_view model,
                        const TokenUsage& tokens) {
  std::size_t index = costs_.size();
  // A known id yields its old slot, a new one the slot about to be added. Charging "a", no id,
  // then "a" again uses slots 0, 1 and 0.
  if (answer_id) index = index_by_id_.try_emplace(std::string(*answer_id), index).first->second;
  if (index == costs_.size()) costs_.emplace_back();
  costs_[index] = cost_usd(tokens, prices_of(model));
}

double CostLedger::total_usd() const { return std::accumulate(costs_.begin(), costs_.end(), 0.0); }

}  // namespace tarnwick::providers::claude
