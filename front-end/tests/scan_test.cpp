#include "cli.h"
#include "json/writer.h"

namespace tarnwick {
namespace {

using Scan = Cli;

TEST_F(Scan, IsTheDefaultAndDescribesEveryAgent) {
  write(".factory/sessions/.keep", "");
  write(".local/bin/droid", "");
  const Json providers = run({"providers"}).json();
  EXPECT_THAT(column(providers, "displayName"),
              ElementsAre("Claude Code", "Codex", "OpenCode", "Gemini CLI", "Qwen Code", "Goose",
                          "Factory Droid"));
  EXPECT_EQ(to_compact_json(providers[0]),
            R"({"available":false,"binaryFound":false,"displayName":"Claude Code","id":"claude",)"
            R"("newSessionArgv":["claude"]})");
  EXPECT_EQ(to_compact_json(providers[6]),
            R"({"available":true,"binaryFound":true,"displayName":"Factory Droid","id":"factory",)"
            R"("newSessionArgv":["droid"]})");
  EXPECT_EQ(run({}), prints(R"({"archived":[],"providers":)" + to_compact_json(providers) +
                            R"(,"quotas":{},"sessions":[]})"));
}

TEST_F(Scan, MergesAllAgentsNewestFirstAndSurvivesAFailingOne) {
  set_mtime(write_claude_session("c", {"hi"}), 200.5);
  set_mtime(write(".qwen/projects/p/chats/tie.jsonl", ""), 200.5);
  set_mtime(write(".factory/sessions/p/newest.jsonl", ""), 300);
  install_command("opencode", R"(echo '[{"id":"oldest","updated":1000}]')");
  install_command("goose", "exit 1");
  write(".codex/sessions/y/m/d/rollout-x.jsonl",
        R"({"payload":{"rate_limits":{"primary":{"used_percent":5}}}})");

  const Json catalogue = run({"scan"}).json();
  EXPECT_THAT(column(catalogue["sessions"], "id"), ElementsAre("newest", "c", "tie", "oldest"));
  EXPECT_EQ(to_compact_json(catalogue["sessions"][1]),
            R"({"branch":null,"contextTokens":null,"contextWindow":null,"costUsd":null,"cwd":"/w",)"
            R"("id":"c","isActive":false,"lastActivity":200.5,"liveStatus":null,"messageCount":1,)"
            R"("model":null,"provider":"claude","resumeArgv":["claude","--resume","c"],)"
            R"("sizeBytes":68,"startedAt":null,"title":"hi"})");
  EXPECT_THAT(column(catalogue["quotas"], "provider"), ElementsAre("codex"));
}

TEST_F(Scan, ListsTheSessionsOfSoundArchivesOnly) {
  const ZipEntries entries = {{"manifest.json", R"({"format":"quorrel/session-export","version":1,
      "sessions":[{"id":"a","first_prompt":"","display_name":"A","tags":["t",1],"cwd":"/w"},
                  {"id":"b","display_name":"B"}]})"}};
  const Path archive = kConfig / "archive";
  set_mtime(write_zip(archive / "foo/s.zip", entries), 50);
  for (const char* name : {"top.zip", "foo/s.zip.tmp", "foo/S.ZIP"}) {
    write_zip(archive / name, entries);
  }
  write(archive / "foo/junk.zip", "junk");
  make_fifo(archive / "foo/fifo.zip");
  EXPECT_EQ(to_compact_json(run({"scan"}).json()["archived"]),
            R"([{"archivedAt":50.0,"cwd":"/w","displayName":"A","firstPrompt":"","id":"a",)"
            R"("provider":"foo","tags":["t"],"title":""},)"
            R"({"archivedAt":50.0,"cwd":null,"displayName":"B","firstPrompt":null,"id":"b",)"
            R"("provider":"foo","tags":[],"title":"B"}])");
}

}  // namespace
}  // namespace tarnwick
