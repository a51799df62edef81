/*
 * Reads a log once from top to bottom to build a session, and turns single lines into preview
 * turns. qwen_turn joins role_of and text_of, which accept several layouts of a message, and
 * build_session counts exactly the lines for which it gives a turn. The constructor passes the
 * same qwen_turn to the base class.
 */
#include "providers/qwen.h"

#include "extract/content.h"
#include "extract/message_text.h"
#include "providers/common/log_store.h"
#include "text/unicode.h"

namespace tarnwick::providers::qwen {
namespace {

std::optional<std::string_view> role_of(const LineValue& line) {
  // The line's own type decides first; the role inside the message is asked only when that names
  // none.
  if (const auto role = extract::plain_role(line["type"])) return role;
  const LineValue word = line["message"]["role"];
  if (word.text() == "model" || word.text() == "qwen") return kAssistant;
  return extract::plain_role(word);
}

std::optional<std::string> text_of(const LineValue& message) {
  const LineValue content = message["content"];
  // Content that is plain text wins over `parts`; content in pieces is used only when `parts` is
  // absent.
  if (content.text()) return content.string();
  const LineValue parts = message["parts"];
  return extract::join_parts(parts.exists() ? parts : content, extract::Parts::AnyTextOrString);
}

}  // namespace

QwenProvider::QwenProvider()
    : FileProvider({.root = ".qwen", .store = "projects", .side_file = ".runtime.json"},
                   qwen_turn) {}

Result<Sessions> QwenProvider::list_sessions() const {
  return sessions_of(build_logs(build_session));
}

std::vector<Path> QwenProvider::log_folders() const { return subfolders_named(store(), "chats"); }

std::optional<AgentSession> build_session(const Path& log) {
  auto session = session_from_file("qwen", log);
  LineReader lines(log);
  if (!session || !lines.is_open()) return std::nullopt;

  std::uint32_t messages = 0;
  while (const auto line = next_value(lines)) {
    // The first value found stays, even if later lines name another folder or branch.
    if (!session->cwd) session->cwd = (*line)["cwd"].string();
    if (!session->branch) session->branch = non_empty_string((*line)["gitBranch"]);
    const auto turn = qwen_turn(*line);
    if (!turn) continue;
    ++messages;
    if (!session->title && turn->role == kUser && !is_blank(turn->text)) {
      session->title = extract::truncate_title(turn->text, extract::kTitleChars);
    }
  }
  session->messageCount = messages;
  return session;
}

std::optional<PreviewTurn> qwen_turn(const LineValue& line) {
  return extract::make_turn(role_of(line), text_of(line["message"]));
}

}  // namespace tarnwick::providers::qwen
