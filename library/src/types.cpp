#include "types.h"

#include <algorithm>
#include <compare>

namespace tarnwick {

Json AgentSession::serialize() const {
  return json_object({
      {"branch", branch},
      {"contextTokens", contextTokens},
      {"contextWindow", contextWindow},
      {"costUsd", costUsd},
      {"cwd", cwd},
      {"id", id},
      {"isActive", isActive},
      {"lastActivity", lastActivity},
      {"liveStatus", liveStatus},
      {"messageCount", messageCount},
      {"model", model},
      {"provider", provider},
      {"resumeArgv", resumeArgv},
      {"sizeBytes", sizeBytes},
      {"startedAt", startedAt},
      {"title", title},
  });
}

void sort_newest_first(Sessions& sessions) {
  std::ranges::stable_sort(sessions, [](const AgentSession& left, const AgentSession& right) {
    return std::is_gt(std::strong_order(left.lastActivity, right.lastActivity));
  });
}

Json PreviewTurn::serialize() const { return json_object({{"role", role}, {"text", text}}); }

void keep_last(Turns& turns, std::size_t count) {
  if (turns.size() <= count) return;
  turns.erase(turns.begin(), turns.end() - static_cast<std::ptrdiff_t>(count));
}

Json QuotaWindow::serialize() const {
  return json_object({{"label", label}, {"resetsAt", resetsAt}, {"usedPercent", usedPercent}});
}

Json ProviderQuota::serialize() const {
  return json_object({{"asOf", asOf}, {"provider", provider}, {"windows", windows}});
}

Json LiveAgentSession::serialize() const {
  return json_object(
      {{"pid", pid}, {"provider", provider}, {"sessionId", sessionId}, {"status", status}});
}

Json AgentProviderInfo::serialize() const {
  return json_object({
      {"available", available},
      {"binaryFound", binaryFound},
      {"displayName", displayName},
      {"id", id},
      {"newSessionArgv", newSessionArgv},
  });
}

Json ServiceStatus::serialize() const {
  return json_object(
      {{"description", description}, {"indicator", indicator}, {"provider", provider}});
}

std::string DeleteError::to_user_string() const {
  if (kind == Active) return "ACTIVE";
  return (kind == Failed ? "delete failed: " : "provider CLI failed: ") + text;
}

}  // namespace tarnwick
