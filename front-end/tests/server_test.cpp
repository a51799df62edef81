#include "cli.h"
#include "fs/files.h"
#include "json/reader.h"
#include "json/writer.h"

namespace tarnwick {
namespace {

std::string tool_call(std::string_view name, std::string_view arguments) {
  return fmt::format(R"({{"id":1,"method":"tools/call","params":{{"name":"{}","arguments":{}}}}})",
                     name, arguments);
}

class Server : public Cli {
 protected:
  /// The text that a tool answers, after "error: " when it reports one.
  static std::string call(std::string_view name, std::string_view arguments) {
    const Json result = run({"serve"}, tool_call(name, arguments)).json().at("result");
    const std::string text = column(result["content"], "text").at(0);
    return result["isError"].get<bool>() ? "error: " + text : text;
  }

  static Strings found(std::string_view name, std::string_view arguments) {
    return column(parse_json(call(name, arguments)).value(), "id");
  }
};

TEST_F(Server, AnswersRequestsAndPassesOverTheRest) {
  const Strings requests = {
      R"({"id":"a","method":"initialize"})",
      R"({"id":3,"method":"notifications/initialized"})",
      "",
      "[1]",
      R"({"id":2,"method":"ping","unread":[1e999]})",
      repeat("[", 1'000'000),
      R"({"method":"foo"})",
      R"({"id":null,"method":"foo"})",
      R"({"id":[1.50],"method":5})",
      R"({"id":4,"method":"tools/call","params":7})",
      "{\"method\":\"ping\"}\r",
      "\xff",
      R"({"id":"after the end","method":"ping"})",
  };
  const Strings replies = {
      std::string(R"({"id":"a","jsonrpc":"2.0","result":{"capabilities":{"tools":{}},)") +
          R"("protocolVersion":"2024-11-05","serverInfo":{"name":"tarnwick","version":"0.1.0"}}})",
      R"({"error":{"code":-32601,"message":"método no soportado: foo"},"id":null,"jsonrpc":"2.0"})",
      R"({"error":{"code":-32601,"message":"método no soportado: "},"id":[1.5],"jsonrpc":"2.0"})",
      R"({"error":{"code":-32601,"message":"tool desconocida: "},"id":4,"jsonrpc":"2.0"})",
      R"({"id":null,"jsonrpc":"2.0","result":{}})",
  };
  EXPECT_EQ(run({"serve"}, as_lines(requests)), (Outcome{.out = as_lines(replies)}));
  EXPECT_EQ(run({"serve"}, tool_call("list_sessions", "null")),
            prints(R"({"id":1,"jsonrpc":"2.0","result":)"
                   R"({"content":[{"text":"[]","type":"text"}],"isError":false}})"));
}

TEST_F(Server, RepliesAtOnceWhileItsInputStaysOpen) {
  make_fifo("in");
  make_fifo("out");
  EXPECT_EQ(shell(R"("$cli" serve <in >out & exec 3>in 4<out
                     echo '{"id":1,"method":"ping"}' >&3; read -r reply <&4; echo "$reply"
                     exec 3>&-; wait $!)"),
            prints(R"({"id":1,"jsonrpc":"2.0","result":{}})"));
}

TEST_F(Server, OutlivesAClosedOutputAndLeaksNoDescriptors) {
  write_claude_session("s", {"hi"});
  install_command("opencode", "echo []");
  make_fifo("pipe");
  EXPECT_EQ(shell(R"(exec 3<>pipe 4>pipe 3<&-; ulimit -n 40; "$cli" serve >&4)", {},
                  repeat(tool_call("list_sessions", "{}") + '\n', 60)),
            Outcome());
  EXPECT_EQ(read("opencode.calls"), repeat("session list --format json\n", 60));
}

TEST_F(Server, DescribesItsThreeTools) {
  const Json tools = run({"serve"}, R"({"method":"tools/list"})").json()["result"]["tools"];
  EXPECT_THAT(column(tools, "name"),
              ElementsAre("list_sessions", "get_session_turns", "search_sessions"));
  EXPECT_FALSE(tools[0]["inputSchema"].contains("required"));
  EXPECT_EQ(to_compact_json(tools[1]["inputSchema"]),
            R"({"properties":{"id":{"description":"Session id del proveedor.","type":"string"},)"
            R"("limit":{"default":50,"maximum":500,"minimum":1,"type":"integer"},"provider":)"
            R"({"enum":["claude","codex","opencode","gemini"],"type":"string"}},)"
            R"("required":["provider","id"],"type":"object"})");
}

TEST_F(Server, ListSessionsFiltersAndLimits) {
  write_claude_session("newest", {"hi"});
  for (int i = 1; i <= 210; ++i)
    set_mtime(write(fmt::format(".factory/sessions/p/{}.jsonl", i), ""), i);
  install_command("goose", "echo []");

  EXPECT_THAT(found("list_sessions", R"({"provider":"factory","limit":2})"),
              ElementsAre("210", "209"));
  EXPECT_THAT(found("list_sessions", R"({"provider":"Claude"})"), IsEmpty());
  EXPECT_FALSE(path_exists("goose.calls"));
  EXPECT_THAT(found("list_sessions", R"({"cwd":"w"})"), ElementsAre("newest"));
  const std::vector<std::pair<std::string, std::size_t>> limits = {
      {"0", 0}, {"1000", 200}, {"-5", 30}, {"2.0", 30}, {R"("10")", 30}};
  for (const auto& [limit, count] : limits) {
    EXPECT_EQ(found("list_sessions", R"({"cwd":"","limit":)" + limit + "}").size(), count) << limit;
  }
}

TEST_F(Server, SearchSessionsLooksAtTitleNameFolderBranchAndTags) {
  set_mtime(write_claude_session("titled", {"Été parser"}), 3);
  set_mtime(write_claude_session("named", {"a"}), 2);
  set_mtime(write_claude_session("tagged", {"b", "été in the body only counts by the tag"}), 1);
  set_mtime(write(kProjects / "-w/branched.jsonl", R"({"gitBranch":"fix/été"})"), 0);
  run({"metadata-set", "claude", "named"}, R"({"name":"été"})");
  run({"metadata-set", "claude", "tagged"}, R"({"tags":["x","ÉTÉ"]})");
  EXPECT_THAT(found("search_sessions", R"({"query":"ÉTÉ"})"),
              ElementsAre("titled", "named", "tagged", "branched"));
  EXPECT_THAT(found("search_sessions", R"({"query":"b\n\n/W\n\nx é"})"), ElementsAre("tagged"));
  EXPECT_THAT(found("search_sessions", R"({"query":"body"})"), IsEmpty());
  EXPECT_EQ(call("search_sessions", R"({"query":5})"), "error: `query` es obligatorio");
}

TEST_F(Server, GetSessionTurnsGivesTheLastOnesOrAToolError) {
  write_claude_session("s", {"first", "last"});
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"provider":"claude","id":"s","limit":1})",
       "[\n  {\n    \"role\": \"user\",\n    \"text\": \"last\"\n  }\n]"},
      {R"({"id":"s"})", "error: `provider` es obligatorio"},
      {R"({"provider":"x"})", "error: `id` es obligatorio"},
      {R"({"provider":"x","id":"s"})", "error: provider desconocido: x"},
      {R"({"provider":"claude","id":"s.jsonl\u0000"})", "error: preview falló: session not found"},
  };
  for (const auto& [arguments, text] : cases) EXPECT_EQ(call("get_session_turns", arguments), text);
}

}  // namespace
}  // namespace tarnwick
