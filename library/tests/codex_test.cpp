#include "providers/codex/codex.h"

#include "fs/files.h"
#include "helpers.h"
#include "providers/codex/rollout.h"

namespace tarnwick::providers::codex {
namespace {

std::string header(std::string_view id) {
  return fmt::format(R"({{"type":"session_meta","payload":{{"id":"{}"}}}})", id);
}

std::string event(std::string_view members) {
  return fmt::format(R"({{"type":"event_msg","payload":{{{}}}}})", members);
}

std::string item(std::string_view type, std::string_view content) {
  return event(
      fmt::format(R"("type":"item_completed","item":{{"type":"{}","content":{}}})", type, content));
}

std::string limits(std::string_view members) {
  return event(fmt::format(R"("rate_limits":{{{}}})", members));
}

Path write_rollout(const std::string& name, const Strings& lines) {
  return write_lines(".codex/sessions/y/m/d/rollout-" + name + ".jsonl", lines);
}

class Codex : public Sandbox {
 protected:
  CodexProvider codex_;
};

TEST_F(Codex, ListsRolloutsWithAHeaderThreeLevelsDown) {
  write_rollout("good", {R"({"type":"session_meta",)"
                         R"("payload":{"id":"a","cwd":"/w","model_context_window":272000}})",
                         item("AgentMessage", R"([{"text":"no"}])"),
                         item("UserMessage", R"([{"text":"<x>y</x>Fix"},{"text":"it"}])")});
  write_rollout("late-header", {"", header("b")});
  write_rollout("wrong-type", {R"({"payload":{"id":"c"}})"});
  make_fifo(".codex/sessions/y/m/d/rollout-fifo.jsonl");
  for (const char* path : {"y/m/rollout-x.jsonl", "y/m/d/e/rollout-x.jsonl", "y/m/d/x.jsonl"}) {
    write_lines(Path(".codex/sessions") / path, {header("x")});
  }
  const Sessions sessions = codex_.list_sessions().value();
  ASSERT_EQ(sessions.size(), 1U);
  EXPECT_EQ(summary_of(sessions[0]),
            R"({"contextWindow":272000,"cwd":"/w","id":"a","title":"Fix it"})");
}

TEST_F(Codex, TheIndexNamesASessionAndOnlyAnEarlyPromptTitlesIt) {
  const std::string prompt = event(R"("type":"user_message","message":"prompt")");
  EXPECT_EQ(build_session(write_rollout("a", {header("a"), repeat("\n", 39) + prompt}))->title,
            "prompt");
  EXPECT_EQ(build_session(write_rollout("a", {header("a"), repeat("\n", 40) + prompt}))->title,
            std::nullopt);
  write_lines(".codex/session_index.jsonl",
              {R"({"id":"a","thread_name":"Old"})", "junk", R"({"id":"a","thread_name":"New"})",
               R"({"id":"a","thread_name":""})"});
  EXPECT_EQ(codex_.list_sessions()->at(0).title, "New");
}

TEST_F(Codex, ContextIsTheLastRequestsInputWhereThatIsKnown) {
  const auto count = [](std::string_view total, std::string_view last) {
    return event(fmt::format(R"("type":"token_count","info":)"
                             R"({{"total_token_usage":{{{}}},"last_token_usage":{{{}}}}})",
                             total, last));
  };
  const std::string summed = R"("input_tokens":1200,"cached_input_tokens":300,"total_tokens":9)";
  const std::vector<std::pair<Strings, std::optional<std::uint64_t>>> cases = {
      {{count(summed, R"("input_tokens":50,"cached_input_tokens":40)")}, 50},
      {{count(summed, R"("input_tokens":0,"total_tokens":7)")}, 1500},
      {{count(R"("total_tokens":900)", R"("total_tokens":7)")}, 900},
      {{count("", R"("total_tokens":7)"), repeat("0\n", 39)}, 7},
      {{count(summed, ""), repeat("0\n", 40)}, std::nullopt},
      {{count(summed, ""), count("", "")}, std::nullopt},
      {{count(summed, ""), R"(broken "token_count")"}, std::nullopt},
  };
  for (const auto& [lines, tokens] : cases) {
    EXPECT_EQ(latest_context_tokens(write_rollout("a", lines)), tokens) << lines.front();
  }
}

TEST_F(Codex, TurnsOfOlderAndNewerVersions) {
  expect_turns(
      codex_turn,
      {
          {event(R"("type":"user_message","message":"a")"), "user: a"},
          {event(R"("type":"agent_message","message":"a")"), "assistant: a"},
          {item("AgentMessage", R"([{"text":"a"},{},{"text":"b"}])"), "assistant: a\nb"},
          {item("UserMessage", R"([{"type":"image"}])"), ""},
          {item("Reasoning", R"([{"text":"a"}])"), ""},
          {R"({"type":"response_item","payload":{"type":"user_message","message":"a"}})", ""},
      });
}

TEST_F(Codex, LocatingNeedsBothFileNameAndHeader) {
  write_rollout("1-abc", {header("xabc")});
  const Path rollout = write_rollout("2-def", {header("def")});
  EXPECT_EQ(codex_.locate("abc"), std::nullopt);
  EXPECT_EQ(codex_.locate("xabc"), std::nullopt);
  EXPECT_EQ(codex_.locate("def"), home() / rollout);
}

TEST_F(Codex, DeleteMovesTheRolloutToTheAgentsArchive) {
  const Path rollout = write_rollout("a", {header("a")});
  write(".codex/archived_sessions", "in the way");
  EXPECT_EQ(outcome_of(codex_.delete_session("a", false)),
            "delete failed: Not a directory (os error 20)");
  ASSERT_TRUE(remove_file(".codex/archived_sessions"));

  for (const char* state : {"not yet archived", "archived before"}) {
    write_rollout("a", {header("a")});
    EXPECT_EQ(outcome_of(codex_.delete_session("a", false)), "deleted") << state;
    EXPECT_FALSE(path_exists(rollout));
    EXPECT_EQ(read(".codex/archived_sessions/y/m/d/rollout-a.jsonl"), header("a") + '\n');
  }
  EXPECT_THAT(names_in(".codex/archived_sessions/y/m/d"), ElementsAre("rollout-a.jsonl"));
}

TEST_F(Codex, DeleteKeepsARolloutThatDiffersFromTheArchivedOne) {
  const std::string archived = ".codex/archived_sessions/y/m/d/rollout-a.jsonl";
  const std::string talk = repeat("x", 100'000);
  const std::vector<std::pair<std::string, Strings>> versions = {
      {archived, {header("a"), talk + "a"}},
      {archived + ".1", {header("a"), talk + "a", "continued"}},
      {archived + ".2", {header("a"), talk + "b"}},
  };
  for (const auto& [name, lines] : versions) {
    const Path rollout = write_rollout("a", lines);
    EXPECT_EQ(outcome_of(codex_.delete_session("a", false)), "deleted");
    EXPECT_FALSE(path_exists(rollout));
  }
  for (const auto& [name, lines] : versions) EXPECT_TRUE(read(name) == as_lines(lines)) << name;
}

TEST_F(Codex, QuotaComesFromTheNewestOfFiveRolloutsThatHasOne) {
  set_mtime(write_rollout("old", {limits(R"("primary":{"used_percent":99})")}), 10);
  set_mtime(
      write_rollout("used", {limits(R"("primary":{"used_percent":1})"),
                             limits(R"("primary":{"used_percent":40,"window_minutes":601},)"
                                    R"("secondary":{"used_percent":12.5,"window_minutes":600,)"
                                    R"("resets_at":17})")}),
      20);
  for (const char* name : {"a", "b", "c", "d"}) {
    write_rollout(name, {limits(R"("primary":{"used_percent":null})")});
  }
  EXPECT_EQ(to_compact_json(codex_.quota()),
            R"({"asOf":20.0,"provider":"codex","windows":[)"
            R"({"label":"session","resetsAt":17,"usedPercent":12.5},)"
            R"({"label":"weekly","resetsAt":null,"usedPercent":40.0}]})");
  write_rollout("e", {});
  EXPECT_FALSE(codex_.quota());
}

}  // namespace
}  // namespace tarnwick::providers::codex
