#include "providers/codex/usage_limits.h"

#include <algorithm>

#include "extract/turns.h"
#include "fs/files.h"

namespace tarnwick::providers::codex {
namespace {

constexpr std::size_t kRolloutsExamined = 5;
constexpr std::size_t kLinesExamined = 60;
constexpr std::uint64_t kLongestSessionMinutes = 600;

struct DatedRollout {
  const Path* path;
  std::optional<double> mtime;
};

std::vector<DatedRollout> newest_of(const std::vector<Path>& rollouts) {
  std::vector<DatedRollout> dated;
  dated.reserve(rollouts.size());
  for (const Path& rollout : rollouts) dated.push_back({&rollout, mtime_secs(rollout)});
  std::ranges::stable_sort(dated, std::greater{},
                           [](const DatedRollout& rollout) { return rollout.mtime.value_or(0.0); });
  dated.resize(std::min(dated.size(), kRolloutsExamined));
  return dated;
}

std::optional<QuotaWindow> to_window(const LineValue& limit) {
  const auto used = limit["used_percent"].number();
  if (!used) return std::nullopt;
  const std::uint64_t minutes = limit["window_minutes"].u64().value_or(0);
  const bool is_short = minutes >= 1 && minutes <= kLongestSessionMinutes;
  return QuotaWindow{is_short ? "session" : "weekly", *used, limit["resets_at"].u64()};
}

std::vector<QuotaWindow> latest_windows(const Path& rollout) {
  auto tail = extract::tail_lines(rollout, kLinesExamined);
  const auto line = tail.next_containing(R"("used_percent")");
  if (!line) return {};
  const LineValue limits = LineValue::parse(*line)["payload"]["rate_limits"];
  std::vector<QuotaWindow> windows;
  for (const char* name : {"primary", "secondary"}) {
    if (auto window = to_window(limits[name])) windows.push_back(std::move(*window));
  }
  std::ranges::stable_sort(windows, {}, &QuotaWindow::label);
  return windows;
}

}  // namespace

std::optional<ProviderQuota> read_usage_limits(const std::vector<Path>& rollouts) {
  for (const DatedRollout& rollout : newest_of(rollouts)) {
    std::vector<QuotaWindow> windows = latest_windows(*rollout.path);
    if (!windows.empty()) return ProviderQuota{"codex", std::move(windows), rollout.mtime};
  }
  return std::nullopt;
}

}  // namespace tarnwick::providers::codex
