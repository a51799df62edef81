#include "providers/codex/rollout.h"

#include "extract/content.h"
#include "extract/message_text.h"
#include "extract/turns.h"
#include "fs/line_reader.h"
#include "providers/common/log_store.h"

namespace tarnwick::providers::codex {
namespace {

constexpr std::size_t kTitleLines = 40;
constexpr std::size_t kTokenCountLines = 40;

std::optional<std::string> first_prompt_title(LineReader& lines) {
  while (const auto line = next_value(lines)) {
    const auto turn = codex_turn(*line);
    if (!turn || turn->role != kUser) continue;
    return extract::truncate_title(extract::strip_command_wrappers(turn->text),
                                   extract::kTitleChars);
  }
  return std::nullopt;
}

std::uint64_t tokens(const LineValue& count) { return count.u64().value_or(0); }

std::uint64_t estimate_context(const LineValue& usage) {
  const auto input =
      saturating_add(tokens(usage["input_tokens"]), tokens(usage["cached_input_tokens"]));
  return input > 0 ? input : tokens(usage["total_tokens"]);
}

std::optional<std::string_view> role_of(const LineValue& type, std::string_view user,
                                        std::string_view agent) {
  if (type.text() == user) return kUser;
  if (type.text() == agent) return kAssistant;
  return std::nullopt;
}

}  // namespace

std::optional<AgentSession> build_session(const Path& rollout) {
  auto session = session_from_file("codex", rollout);
  LineReader lines(rollout, 1 + kTitleLines);
  const LineValue header = next_value(lines).value_or(LineValue());
  const LineValue payload = header["payload"];
  const auto id = payload["id"].text();
  if (!session || !id || header["type"].text() != "session_meta") return std::nullopt;

  session->id = *id;
  session->cwd = payload["cwd"].string();
  session->contextWindow = payload["model_context_window"].u64();
  session->title = first_prompt_title(lines);
  session->contextTokens = latest_context_tokens(rollout);
  return session;
}

std::optional<std::uint64_t> latest_context_tokens(const Path& rollout) {
  auto tail = extract::tail_lines(rollout, kTokenCountLines);
  const auto line = tail.next_containing(R"("token_count")");
  if (!line) return std::nullopt;
  const LineValue info = LineValue::parse(*line)["payload"]["info"];
  const LineValue last = info["last_token_usage"];
  // The last request's input is the context. The total runs over the whole conversation, and so
  // only serves where that figure is missing.
  for (const std::uint64_t count :
       {tokens(last["input_tokens"]), estimate_context(info["total_token_usage"]),
        estimate_context(last)}) {
    if (count > 0) return count;
  }
  return std::nullopt;
}

std::optional<PreviewTurn> codex_turn(const LineValue& line) {
  if (line["type"].text() != "event_msg") return std::nullopt;
  const LineValue payload = line["payload"];
  // Newer versions of Codex record a message as a completed item.
  if (payload["type"].text() == "item_completed") {
    const LineValue item = payload["item"];
    return extract::make_turn(role_of(item["type"], "UserMessage", "AgentMessage"),
                              extract::join_parts(item["content"], extract::Parts::AnyText));
  }
  return extract::make_turn(role_of(payload["type"], "user_message", "agent_message"),
                            payload["message"].string());
}

}  // namespace tarnwick::providers::codex
