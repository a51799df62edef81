#include "cli.h"

namespace tarnwick {
namespace {

using Search = Cli;

TEST_F(Search, AHitShowsTheFirstMatchInItsOwnSpelling) {
  set_mtime(write_claude_session("s", {"Un CAFÉ", "y otro café"}), 7);
  write_claude_session("other", {"tea"});
  EXPECT_EQ(run({"search-content", "Café"}),
            prints(R"([{"cwd":"/w","id":"s","lastActivity":7.0,"provider":"claude",)"
                   R"("snippet":"Un CAFÉ y otro café","title":"Un CAFÉ"}])"));
  EXPECT_EQ(run({"search-content", ""}), prints("[]"));
}

TEST_F(Search, LooksThroughEveryAgentThatKeepsLogs) {
  write_claude_session("s", {"key"});
  write_lines(".codex/sessions/y/m/d/rollout-s.jsonl",
              {R"({"type":"session_meta","payload":{"id":"s"}})",
               R"({"type":"event_msg","payload":{"type":"user_message","message":"key"}})"});
  write_lines(".gemini/tmp/p/chats/session-1.jsonl",
              {R"({"sessionId":"s"})", R"({"type":"user","content":"key"})"});
  write(".qwen/projects/p/chats/s.jsonl", R"({"type":"user","message":{"content":"key"}})");
  write(".factory/sessions/p/s.jsonl",
        R"({"type":"message","message":{"role":"user","content":"key"}})");
  EXPECT_THAT(column(run({"search-content", "key"}).json(), "provider"),
              ElementsAre("claude", "codex", "gemini", "qwen", "factory"));
}

TEST_F(Search, TheWindowLiesAroundTheMatchOnWholeCharacters) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {repeat("a", 99) + "KEY" + repeat("b", 200), repeat("a", 60) + "KEY" + repeat("b", 100)},
      {repeat("日", 50) + ".KEY" + repeat("日", 50), repeat("日", 20) + ".KEY" + repeat("日", 34)},
      {repeat("İ", 500) + "KEY" + repeat("b", 900), repeat("İ", 30) + "KEY" + repeat("b", 100)},
  };
  for (const auto& [text, snippet] : cases) {
    write_claude_session("s", {text});
    EXPECT_THAT(column(run({"search-content", "key"}).json(), "snippet"), ElementsAre(snippet));
  }
}

TEST_F(Search, StopsAtTheFiftiethHit) {
  for (int i = 1; i <= 60; ++i) set_mtime(write_claude_session(std::to_string(i), {"key"}), i);
  install_command("opencode", "echo []");
  const Strings ids = column(run({"search-content", "key"}).json(), "id");
  ASSERT_EQ(ids.size(), 50U);
  EXPECT_EQ(ids.back(), "11");
  EXPECT_THAT(names_in("."), Not(::testing::Contains("opencode.calls")));
}

}  // namespace
}  // namespace tarnwick
