#include "stores/usage_cache.h"

#include "calendar.h"
#include "fs/files.h"
#include "fs/pending_file.h"
#include "json/reader.h"
#include "json/view.h"
#include "json/writer.h"
#include "paths.h"

namespace tarnwick {
namespace {

constexpr std::int64_t kFreshForMs = 300'000;

}  // namespace

std::optional<ProviderQuota> read_usage_cache(bool fresh) {
  const Json document = read_json_file(usage_cache_path());
  const JsonView cache(document);
  if (fresh && cache["ts_ms"].i64().value_or(0) < now_ms() - kFreshForMs) return std::nullopt;

  ProviderQuota quota{.provider = "claude", .asOf = cache["as_of"].number()};
  for (const JsonView window : cache["windows"].elements()) {
    const auto label = window["label"].string();
    const auto used = window["used_percent"].number();
    if (label && used) quota.windows.push_back({*label, *used, window["resets_at"].u64()});
  }
  if (quota.windows.empty()) return std::nullopt;
  return quota;
}

Result<void> write_usage_cache(const ProviderQuota& quota) {
  Json windows = Json::array();
  for (const QuotaWindow& window : quota.windows) {
    windows.push_back(json_object({
        {"label", window.label},
        {"resets_at", window.resetsAt},
        {"used_percent", window.usedPercent},
    }));
  }
  const Json cache =
      json_object({{"as_of", quota.asOf}, {"ts_ms", now_ms()}, {"windows", windows}});
  TRY(create_folders(config_dir()));
  return replace_file(usage_cache_path(), to_compact_json(cache));
}

}  // namespace tarnwick
