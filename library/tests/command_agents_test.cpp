// OpenCode and Goose, with scripts standing in for their commands.
#include <cstdlib>

#include "fs/files.h"
#include "helpers.h"
#include "providers/goose.h"
#include "providers/opencode.h"

namespace tarnwick::providers {
namespace {

using namespace std::chrono_literals;

class CommandAgents : public Sandbox {
 protected:
  /// The output is read by a relative path, which finds it only from the home directory.
  static void answer_with(const std::string& command, std::string_view output) {
    write(command + ".output", output);
    install_command(command, "cat " + command + ".output");
  }

  opencode::OpencodeProvider opencode_;
  goose::GooseProvider goose_;
};

TEST_F(CommandAgents, AnAgentIsDetectedByItsDataAndItsCommand) {
  write(".local/share/goose/sessions/sessions.db", "");
  write("data/opencode/file", "");
  EXPECT_FALSE(goose_.detect());
  install_command("goose", "");
  install_command("opencode", "");
  EXPECT_TRUE(goose_.detect());
  EXPECT_FALSE(opencode_.detect());
  setenv("XDG_DATA_HOME", "data", 1);
  EXPECT_FALSE(goose::GooseProvider().detect());
  EXPECT_TRUE(opencode::OpencodeProvider().detect());
}

TEST_F(CommandAgents, OpencodeRowsBecomeSessions) {
  answer_with("opencode", R"(A notice
    [{"id":"a","title":"","created":1500,"updated":null,"extra":{}}, ["b"," ",2000,1,"/w"]])");
  std::filesystem::current_path("bin");
  const Sessions sessions = opencode_.list_sessions().value();
  ASSERT_EQ(sessions.size(), 2U);
  EXPECT_EQ(summary_of(sessions[0]), R"({"id":"a"})");
  EXPECT_EQ(summary_of(sessions[1]), R"({"cwd":"/w","id":"b","title":" "})");
  EXPECT_EQ(sessions[0].lastActivity, 1.5);
  EXPECT_EQ(sessions[1].lastActivity, 2.0);
}

TEST_F(CommandAgents, GooseRowsBecomeSessions) {
  answer_with("goose", R"([
    {"id":"a","name":"CLI Session","created_at":"2025-01-02T03:04:05Z","updated_at":"garbage",
     "provider_name":"openai","model_config":{"model":5}},
    {"id":"b","name":"Fix","working_dir":"/w","created_at":"2025-01-02T03:04:05Z",
     "message_count":3,"total_tokens":40,"accumulated_cost":1,
     "model_config":{"model":"m","model_name":"n"}},
    {"id":"c","provider_name":"openai","model_config":{"model_name":"n"}}])");
  const Sessions sessions = goose_.list_sessions().value();
  ASSERT_EQ(sessions.size(), 3U);
  EXPECT_EQ(summary_of(sessions[0]), R"({"id":"a","model":"openai","startedAt":1735787045.0})");
  EXPECT_EQ(summary_of(sessions[1]),
            R"({"contextTokens":40,"costUsd":1.0,"cwd":"/w","id":"b","messageCount":3,)"
            R"("model":"m","startedAt":1735787045.0,"title":"Fix"})");
  EXPECT_EQ(sessions[2].model, "n");
  EXPECT_EQ(sessions[0].lastActivity, 0.0);
  EXPECT_EQ(sessions[1].lastActivity, 1735787045.0);
}

TEST_F(CommandAgents, RubbishFailsTheListing) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "unexpected opencode session list output"},
      {"[]\xff", "unexpected opencode session list output"},
      {"note\n[] bye", "trailing characters at line 1 column 4"},
      {"[{}]", "missing field `id` at line 1 column 3"},
      {R"([["a"]])",
       "invalid length 1, expected struct OpencodeSessionRow with 5 elements at line 1 column 6"},
  };
  for (const auto& [output, error] : cases) {
    answer_with("opencode", output);
    EXPECT_EQ(error_of(opencode_.list_sessions()), error);
  }
}

TEST_F(CommandAgents, TheListIsCachedUntilADeleteSucceeds) {
  install_command("opencode", R"([ "$3" != locked ] && echo '[]')");
  EXPECT_TRUE(opencode_.list_sessions());
  EXPECT_EQ(outcome_of(opencode_.delete_session("locked", false)),
            "provider CLI failed: opencode exited with exit status: 1");
  EXPECT_TRUE(opencode_.list_sessions());
  EXPECT_EQ(outcome_of(opencode_.delete_session("a", false)), "deleted");
  EXPECT_TRUE(opencode_.list_sessions());
  EXPECT_EQ(read("opencode.calls"),
            "session list --format json\nsession delete locked\n"
            "session delete a\nsession list --format json\n");
}

TEST(CachedList, ServesAMinuteOrWhileTheDatabaseIsUnchanged) {
  const CachedList list{.stamp = {1.0, 2.0}};
  EXPECT_TRUE(list.is_usable({1.0, 3.0}, list.fetched_at + 59s));
  EXPECT_FALSE(list.is_usable({1.0, 3.0}, list.fetched_at + 60s));
  EXPECT_TRUE(list.is_usable({1.0, 2.0}, list.fetched_at + 1h));
}

TEST_F(CommandAgents, AnIdNeverBecomesAnOption) {
  install_command("opencode", "");
  install_command("goose", "");
  for (const std::string& id : Strings{"", "--help", {"a\0b", 3}}) {
    const std::string refused = "provider CLI failed: session not found";
    EXPECT_EQ(outcome_of(opencode_.delete_session(id, false)), refused);
    EXPECT_EQ(outcome_of(goose_.delete_session(id, false)), refused);
    EXPECT_EQ(error_of(goose_.preview(id)), "session not found");
  }
  EXPECT_TRUE(goose_.delete_session("a", false));
  EXPECT_EQ(read("goose.calls"), "session remove --session-id a\n");
  EXPECT_FALSE(path_exists("opencode.calls"));
}

TEST_F(CommandAgents, GooseShowsItsExport) {
  answer_with("goose",
              R"(Exported: {"conversation":[)" + repeat(R"({"role":"user","content":"x"},)", 11) +
                  R"({"role":"assistant","content":[{"text":" <b>a</b>"},{"type":"image"},"b"]},)"
                  R"({"role":"User","content":"no"},{"role":"user","content":" "},)"
                  R"({"role":"user","content":")" +
                  repeat("z", 60000) + R"("}]})");
  const Turns transcript = goose_.transcript("s").value();
  ASSERT_EQ(transcript.size(), 13U);
  EXPECT_EQ(transcript[11], (PreviewTurn{kAssistant, "<b>a</b>\nb"}));
  EXPECT_EQ(transcript[12].text, repeat("z", 49999) + "…");
  EXPECT_EQ(read("goose.calls"), "session export --session-id s --format json\n");
  EXPECT_EQ(goose_.preview("s")->at(11).text, repeat("z", 799) + "…");

  answer_with("goose", "{}");
  EXPECT_EQ(goose_.transcript("s"), Turns());
  answer_with("goose", "no session");
  EXPECT_EQ(error_of(goose_.transcript("s")), "unexpected goose export output");
}

}  // namespace
}  // namespace tarnwick::providers
