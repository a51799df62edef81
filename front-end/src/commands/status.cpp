#include <future>
#include <vector>

#include "commands/commands.h"
#include "web/service_status.h"

namespace tarnwick::commands {

Result<Json> service_status_cmd(Args /*args*/) {
  // A thread for each page, however few the cores: they only wait.
  std::vector<std::future<std::optional<ServiceStatus>>> fetches;
  fetches.reserve(kStatusPages.size());
  for (const StatusPage& page : kStatusPages) {
    fetches.push_back(std::async(fetch_service_status, page));
  }
  Json statuses = Json::array();
  for (auto& fetch : fetches) {
    if (const auto status = fetch.get()) statuses.push_back(*status);
  }
  return statuses;
}

}  // namespace tarnwick::commands
