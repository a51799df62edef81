#include "helpers.h"
#include "providers/claude/session_log.h"

namespace tarnwick::providers::claude {
namespace {

using ClaudeLog = Sandbox;

AgentSession build(const Strings& lines) {
  return build_session(write_lines("s.jsonl", lines)).value();
}

std::string prompt(std::string_view content) {
  return fmt::format(R"({{"type":"user","message":{{"role":"user","content":{}}}}})", content);
}

std::string answer(std::string_view id, std::string_view model, std::string_view usage) {
  return fmt::format(R"({{"message":{{"id":{},"model":"{}","usage":{{{}}}}}}})", id, model, usage);
}

std::string rename_output(std::string_view said) {
  return fmt::format(R"({{"type":"system","subtype":"local_command",)"
                     R"("content":"<local-command-stdout>{}</local-command-stdout>"}})",
                     said);
}

TEST_F(ClaudeLog, TheHeadKeepsTheFirstUsableValues) {
  EXPECT_EQ(
      summary_of(build({R"({"timestamp":"soon","cwd":"","gitBranch":""})", "not json",
                        R"({"timestamp":"2024-01-15T10:30:00.5Z","cwd":"/a"})",
                        R"({"timestamp":"2025-01-01T00:00:00Z","cwd":"/b","gitBranch":"x"})"})),
      R"({"branch":"x","cwd":"/a","id":"s","messageCount":4,"startedAt":1705314600.0})");
  EXPECT_EQ(build({repeat("\n", 79) + R"({"cwd":"/a"})", R"({"gitBranch":"x"})"}).cwd, "/a");
  EXPECT_EQ(build({repeat("\n", 80) + R"({"cwd":"/a"})"}).cwd, std::nullopt);
}

TEST_F(ClaudeLog, TheTitleIsTheLatestNameOrElseTheFirstPrompt) {
  const std::vector<std::pair<Strings, std::optional<std::string>>> cases = {
      {{prompt(R"([{"type":"image"}])"), prompt(R"([{"type":"text","text":" Fix\nit "},"x"])")},
       "Fix it"},
      {{prompt(R"("<a>hidden</a>")"), prompt(R"("later")")}, ""},
      {{R"({"type":"user","message":{"role":"tool","content":"x"}})"}, std::nullopt},
      {{prompt(R"("p")"), R"({"name":"  "})"}, "  "},
      {{R"({"name":"A"})", prompt(R"("p")"), R"({"name":"  B "})", R"({"a":{"name":"C"}})"}, "B"},
      {{R"({"name":"A"})", rename_output("Session renamed to:  C ")}, "C"},
      {{R"({"name":"A"})", rename_output("Session renamed to: "),
        rename_output("No Session renamed to: D")},
       "A"},
  };
  for (const auto& [lines, title] : cases) EXPECT_EQ(build(lines).title, title) << lines.back();
}

TEST_F(ClaudeLog, EachModelHasItsPrices) {
  const char* const usage = R"("input_tokens":1000,"output_tokens":2000,)"
                            R"("cache_creation_input_tokens":4000,"cache_read_input_tokens":10000)";
  EXPECT_EQ(build({answer("null", "haiku-opus", usage)}).costUsd, 0.255);
  EXPECT_EQ(build({answer("null", "a-haiku", usage)}).costUsd, 0.017);
  EXPECT_EQ(build({answer("null", "Opus", usage)}).costUsd, 0.051);
  EXPECT_EQ(summary_of(build({answer("null", "free", R"("input_tokens":1.0,"output_tokens":-5)")})),
            R"({"id":"s","messageCount":1,"model":"free"})");
}

TEST_F(ClaudeLog, AnAnswerIsChargedOnceAtItsLastFigures) {
  const auto dollars = [](std::string_view id, int amount) {
    return answer(id, "haiku", fmt::format(R"("input_tokens":{}000000)", amount));
  };
  EXPECT_EQ(build({dollars(R"("a")", 100), dollars(R"("b")", 1), dollars(R"("a")", 2),
                   dollars("null", 4), dollars("null", 4), dollars("7", 16), dollars("7", 16)})
                .costUsd,
            43.0);
}

TEST_F(ClaudeLog, ContextComesFromTheLastUsageLine) {
  const auto with_input = [](std::string_view input) {
    return answer("null", "m",
                  fmt::format(R"("input_tokens":{},"cache_read_input_tokens":150000,)"
                              R"("cache_creation_input_tokens":50000,"output_tokens":9)",
                              input));
  };
  const AgentSession standard = build({with_input("5"), with_input("0"), prompt(R"("usage!")")});
  EXPECT_EQ(standard.contextTokens, 200'000U);
  EXPECT_EQ(standard.contextWindow, 200'000U);
  EXPECT_EQ(build({with_input("1")}).contextWindow, 1'000'000U);
  EXPECT_EQ(build({with_input("18446744073709551615")}).contextTokens, UINT64_MAX);
  EXPECT_EQ(build({with_input("1"), R"({"usage":{"input_tokens":1}})"}).contextTokens,
            std::nullopt);
  EXPECT_EQ(build({with_input("1"), R"({"usage":)"}).contextWindow, std::nullopt);
}

TEST_F(ClaudeLog, AnApiErrorOrTheCostCommandLeavesModelAndContext) {
  const std::vector<std::pair<std::string, std::optional<std::uint64_t>>> cases = {
      {answer(R"("b")", "<synthetic>", R"("input_tokens":0)"), 7},
      {R"({"commandRun":{"command":"usage"}})", 7},
      {R"({"command":"usage","result":{"usage" :1}})", std::nullopt},
  };
  for (const auto& [line, context] : cases) {
    const AgentSession session = build({answer(R"("a")", "m", R"("input_tokens":7)"), line});
    EXPECT_EQ(session.model, "m") << line;
    EXPECT_EQ(session.contextTokens, context) << line;
  }
}

TEST_F(ClaudeLog, LimitsAndDamageEndTheReadingButNotTheCount) {
  // One damaged line that is worth parsing, and one that is not.
  for (const char* damaged : {"{\"name\":\"\xff\"}", "\xff"}) {
    EXPECT_EQ(summary_of(build({repeat("\n", 99) + R"({"name":"A"})", damaged, R"({"name":"B"})"})),
              R"({"id":"s","messageCount":102,"title":"A"})");
  }
  EXPECT_EQ(summary_of(build({repeat("\n", 49999) + R"({"name":"A"})", R"({"name":"B"})"})),
            R"({"id":"s","messageCount":50001,"title":"A"})");

  std::filesystem::resize_file("s.jsonl", 52428800);
  EXPECT_EQ(build_session("s.jsonl")->messageCount, 50001U);
  std::filesystem::resize_file("s.jsonl", 52428801);
  EXPECT_EQ(build_session("s.jsonl")->messageCount, std::nullopt);
}

TEST_F(ClaudeLog, Turns) {
  expect_turns(claude_turn,
               {
                   {R"({"type":"user","message":{"role":"x","content":" a "}})", "user:  a "},
                   {R"({"type":"assistant","message":{"content":[{"type":"text","text":"a"},)"
                    R"({"type":"thinking","text":"x"},{"type":"text","text":"b"}]}})",
                    "assistant: a\nb"},
                   {R"({"type":"user","message":{"content":[{"type":"image"},"a"]}})", ""},
                   {R"({"type":"system","message":{"content":"a"}})", ""},
               });
}

}  // namespace
}  // namespace tarnwick::providers::claude
