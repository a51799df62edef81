#include "web/service_status.h"

#include "json/reader.h"
#include "json/view.h"
#include "web/curl.h"

namespace tarnwick {

std::optional<ServiceStatus> fetch_service_status(const StatusPage& page) {
  const std::string url = fmt::format("https://{}/api/v2/status.json", page.host);
  const auto answer = run_curl({"-sL", "-m", "5", url}).and_then(parse_json);
  if (!answer) return std::nullopt;
  const JsonView status = JsonView(*answer)["status"];
  const auto indicator = status["indicator"].string();
  if (!indicator) return std::nullopt;
  return ServiceStatus{page.provider, *indicator, status["description"].string().value_or("")};
}

}  // namespace tarnwick
