/*
 * Turns a log of JSON lines into a session with its title, working directory and message count,
 * and single lines into preview turns. build_session reads the log once from top to bottom, and
 * counts as messages just the lines that factory_turn accepts. The constructor hands the same
 * factory_turn to the base class, so both work from one notion of a turn.
 */
#include "providers/factory.h"

#include "extract/content.h"
#include "extract/message_text.h"
#include "providers/common/log_store.h"
#include "text/unicode.h"

namespace tarnwick::providers::factory {
namespace {

std::optional<std::string> given_title(const LineValue& start) {
  // `title` is looked at only when `sessionTitle` is absent.
  const LineValue given = start["sessionTitle"].exists() ? start["sessionTitle"] : start["title"];
  const std::string_view title = trim(given.text().value_or(""));
  if (title.empty() || title == "New Session") return std::nullopt;
  return std::string(title);
}

std::optional<std::string> prompt_title(const PreviewTurn& turn) {
  const std::string_view text = trim(turn.text);
  // A user text that opens with this tag gives no title, so the search goes on to a later prompt.
  if (turn.role != kUser || text.empty() || text.starts_with("<system-reminder>")) {
    return std::nullopt;
  }
  return extract::truncate_title(text, extract::kTitleChars);
}

}  // namespace

FactoryProvider::FactoryProvider()
    : FileProvider({.root = ".factory", .store = "sessions", .side_file = ".settings.json"},
                   factory_turn) {}

Result<Sessions> FactoryProvider::list_sessions() const {
  return sessions_of(build_logs(build_session));
}

std::optional<AgentSession> build_session(const Path& log) {
  auto session = session_from_file("factory", log);
  LineReader lines(log);
  if (!session || !lines.is_open()) return std::nullopt;

  std::uint32_t messages = 0;
  std::optional<std::string> fallback_title;
  while (const auto line = next_value(lines)) {
    if ((*line)["type"].text() == "session_start") {
      if (!session->cwd) session->cwd = (*line)["cwd"].string();
      // Each start line sets the title anew, while the first working directory found stays.
      session->title = given_title(*line);
    } else if (const auto turn = factory_turn(*line)) {
      ++messages;
      if (!fallback_title) fallback_title = prompt_title(*turn);
    }
  }
  if (!session->title) session->title = fallback_title;
  session->messageCount = messages;
  return session;
}

std::optional<PreviewTurn> factory_turn(const LineValue& line) {
  if (line["type"].text() != "message") return std::nullopt;
  const LineValue message = line["message"];
  return extract::make_turn(extract::plain_role(message["role"]),
                            extract::content_text(message["content"], extract::Parts::TypedText));
}

}  // namespace tarnwick::providers::factory
