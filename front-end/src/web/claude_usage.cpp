#include "web/claude_usage.h"

#include <algorithm>

#include "build_settings.h"
#include "calendar.h"
#include "fs/pending_file.h"
#include "json/reader.h"
#include "json/view.h"
#include "os/environment.h"
#include "paths.h"
#include "stores/usage_cache.h"
#include "text/utf8.h"
#include "web/curl.h"

namespace tarnwick {
namespace {

constexpr unsigned kOwnerOnly = 0600;

std::optional<std::string> usable_access_token() {
  const Json credentials = read_json_file(claude_credentials_path());
  const JsonView oauth = JsonView(credentials)["claudeAiOauth"];
  std::string token = oauth["accessToken"].string().value_or("");
  // A line break would let the token add directives to the request file.
  if (token.empty() || token.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  const std::int64_t expires_at = oauth["expiresAt"].i64().value_or(0);
  if (expires_at > 0 && expires_at <= now_ms()) return std::nullopt;
  return token;
}

std::string escape_for_curl(std::string_view value) {
  std::string escaped;
  for (const char byte : value) {
    if (byte == '\\' || byte == '"') escaped += '\\';
    escaped += byte;
  }
  return escaped;
}

std::string request_for(std::string_view token) {
  return fmt::format(R"(silent
location
max-time = 8
url = "https://{}/api/oauth/usage"
header = "Authorization: Bearer {}"
header = "anthropic-beta: oauth-2025-04-20"
)",
                     kUsageHost, escape_for_curl(token));
}

/// The request goes in a file because any user can read a process's arguments.
Result<Json> ask_endpoint(std::string_view token) {
  const Path path = temp_dir() / fmt::format("ovrel-usage-{}.curl", process_id());
  const TemporaryFile request = TRY(TemporaryFile::create(path, kOwnerOnly));
  TRY(request.file().write(request_for(token)));
  const std::string answer = TRY(run_curl({"-K", path}));
  return parse_json(to_valid_utf8(answer));
}

void add_window(ProviderQuota& quota, std::string label, JsonView window) {
  const auto used = window["utilization"].number();
  if (!used) return;
  const auto resets_at = parse_strict_iso_seconds(window["resets_at"].text().value_or(""));
  quota.windows.push_back({std::move(label), std::clamp(*used, 0.0, 100.0), resets_at});
}

std::optional<ProviderQuota> fetch_quota() {
  const auto token = usable_access_token();
  if (!token) return std::nullopt;
  const Json answer = ask_endpoint(*token).value_or(Json());
  ProviderQuota quota{.provider = "claude", .asOf = static_cast<double>(now_ms()) / 1000.0};
  add_window(quota, "session", JsonView(answer)["five_hour"]);
  add_window(quota, "weekly", JsonView(answer)["seven_day"]);
  if (quota.windows.empty()) return std::nullopt;
  return quota;
}

}  // namespace

std::optional<ProviderQuota> claude_usage_quota() {
  if (auto cached = read_usage_cache(/*fresh=*/true)) return cached;
  auto fetched = fetch_quota();
  if (!fetched) return read_usage_cache(/*fresh=*/false);
  ignore_failure(write_usage_cache(*fetched));
  return fetched;
}

}  // namespace tarnwick
