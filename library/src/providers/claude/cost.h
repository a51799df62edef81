// Estimates what a Claude Code session has cost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json/line_value.h"

namespace tarnwick::providers::claude {

/// The tokens of one answer.
struct TokenUsage {
  std::uint64_t input = 0;
  std::uint64_t output = 0;
  std::uint64_t cache_write = 0;
  std::uint64_t cache_read = 0;

  /// Whatever is missing, or no natural number, counts as 0.
  static TokenUsage from(const LineValue& usage);

  /// All that the model was given to read.
  std::uint64_t context() const;
};

/// Adds up the answers of one log. Claude Code writes an answer as several lines, not always next
/// to each other, that repeat its id and usage. It is charged once, as the last of them says.
class CostLedger {
 public:
  void charge(std::optional<std::string_view> answer_id, std::string_view model,
              const TokenUsage& tokens);

  double total_usd() const;

 private:
  /// In the order of first appearance, so that the sum has the same digits on every run.
  std::vector<double> costs_;
  std::unordered_map<std::string, std::size_t> index_by_id_;
};

}  // namespace tarnwick::providers::claude
