// export, import and move.
#include "cli.h"
#include "fs/files.h"
#include "json/writer.h"

namespace tarnwick {
namespace {

using ::testing::MatchesRegex;
using Transfer = Cli;

std::pair<std::string, std::string> manifest(std::string_view sessions) {
  return {"manifest.json",
          fmt::format(R"({{"format":"quorrel/session-export","version":1,"sessions":[{}]}})",
                      sessions)};
}

TEST_F(Transfer, AnExportIsAPlainZipThatImportsEvenWhenRepacked) {
  write_claude_session("s", {"hello"});
  write(kProjects / "-w/s/a/é.bin", "\xff" + noise(200'000));
  write(kProjects / "-w/s/empty", "");
  run({"metadata-set", "claude", "s"}, R"({"name":"Fix","tags":["t"]})");
  EXPECT_EQ(run({"export", "claude", "s", "new/out.zip"}),
            prints(R"({"dest":"new/out.zip","written":1})"));

  EXPECT_EQ(shell("/usr/bin/unzip -tq new/out.zip").status, 0);
  EXPECT_THAT(shell("/usr/bin/unzip -ZT new/out.zip '*'").out,
              MatchesRegex("(-rw-r--r-- [^\n]* defN 19800101.000000 [^\n]*\n){4}"));
  EXPECT_THAT(shell("/usr/bin/unzip -Z1 new/out.zip").out,
              StartsWith("manifest.json\nsessions/s.jsonl\nsessions/s/"));
  std::string text = shell("/usr/bin/unzip -p new/out.zip manifest.json").out;
  EXPECT_EQ(text.replace(text.find("20"), 19, "<time>"), R"({
  "exported_at": "<time>+00:00",
  "format": "quorrel/session-export",
  "sessions": [
    {
      "branch": null,
      "cwd": "/w",
      "display_name": "Fix",
      "first_prompt": "hello",
      "id": "s",
      "message_count": 1,
      "size_bytes": 71,
      "tags": [
        "t"
      ]
    }
  ],
  "version": 1
})");

  EXPECT_EQ(shell("export LC_ALL=C.UTF-8; /usr/bin/unzip -q new/out.zip -d unpacked && "
                  "cd unpacked && /usr/bin/zip -qr ../repacked.zip ."),
            Outcome());
  for (const std::string zip : {"new/out.zip", "repacked.zip"}) {
    EXPECT_EQ(shell(R"(HOME=$1.home "$cli" import "$1")", {zip}),
              prints(R"({"imported":[{"cwd":"/w","displayName":"Fix","firstPrompt":"hello",)"
                     R"("id":"s","tags":["t"]}],"skippedExisting":[],"skippedMissing":[]})"));
    EXPECT_TRUE(snapshot(Path(zip + ".home") / kProjects) == snapshot(kProjects));
  }
}

TEST_F(Transfer, AFailedExportLeavesTheDestinationAsItWas) {
  write_claude_session("s", {noise(5000)});
  write("out/s.zip", "old");
  EXPECT_EQ(run_on_full_disk({"export", "claude", "s", "out/s.zip"}),
            fails("export falló: File too large (os error 27)"));
  make_fifo(kProjects / "-w/s/fifo");
  EXPECT_EQ(run({"export", "claude", "s", "out/s.zip"}), fails("export falló: not a regular file"));
  EXPECT_EQ(read("out/s.zip"), "old");
  EXPECT_THAT(names_in("out"), ElementsAre("s.zip"));
}

TEST_F(Transfer, OnlyAListedSessionWithALogAndAPlainIdIsExported) {
  write(".gemini/tmp/f/chats/session-1.jsonl", R"({"sessionId":"../up"})");
  install_command("opencode", R"(echo '[{"id":"s"}]')");
  EXPECT_EQ(run({"export", "claude", "s", "out.zip"}), fails("sesión no encontrada"));
  EXPECT_EQ(run({"export", "gemini", "../up", "out.zip"}), fails("sesión no encontrada"));
  EXPECT_EQ(run({"export", "goose", "s", "out.zip"}),
            fails("scan falló: goose: No such file or directory (os error 2)"));
  EXPECT_EQ(run({"export", "opencode", "s", "out.zip"}),
            prints(R"({"dest":"out.zip","written":0})"));
  EXPECT_FALSE(path_exists("out.zip"));
}

TEST_F(Transfer, ImportChecksTheManifest) {
  const std::string format = R"({"format":"quorrel/session-export")";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\xff", "stream did not contain valid UTF-8"},
      {"[", "manifest.json is corrupt (invalid JSON)"},
      {"[]", "this does not look like a session export"},
      {format + "}", "unsupported archive version: null"},
      {format + R"(,"version":1.0})", "unsupported archive version: 1.0"},
      {manifest("").second, "the manifest lists no sessions"},
      {manifest(R"(1,{"cwd":"/x"})").second, "the manifest contains no valid sessions"},
  };
  for (const auto& [text, error] : cases) {
    EXPECT_EQ(run({"import", write_zip("in.zip", {{"manifest.json", text}})}),
              fails("import falló: " + error));
  }
  EXPECT_EQ(run({"import", write_zip("in.zip", {{"other", ""}})}),
            fails("import falló: the archive has no manifest.json"));
  EXPECT_EQ(run({"import", write("in.zip", "")}),
            fails("import falló: the file is not a valid .zip"));
  EXPECT_EQ(run({"import", "none"}), fails("import falló: No such file or directory (os error 2)"));
}

TEST_F(Transfer, ImportRoutesByDirectoryAndOverwritesNoLog) {
  write(kProjects / "-w/old.jsonl", "mine");
  write_zip("in.zip", {manifest(R"({"id":"a","cwd":"/my app"},{"id":"b","cwd":7},)"
                                R"({"id":"-w","cwd":""},{"id":"c","cwd":""},)"
                                R"({"id":"old","cwd":"/w"},{"id":"a","cwd":"/my app"})"),
                       {"sessions/a.jsonl", "A"},
                       {"sessions/b.jsonl", "B"},
                       {"sessions/c.jsonl", "C"},
                       {"sessions/-w/old.jsonl", "theirs"},
                       {"sessions/old.jsonl", "theirs"},
                       {"sessions/old/side", "theirs"}});
  const Json outcome = run({"import", "in.zip"}).json();
  EXPECT_THAT(column(outcome["imported"], "id"), ElementsAre("a", "b", "c"));
  EXPECT_EQ(to_compact_json(outcome["skippedExisting"]), R"(["old","a"])");
  EXPECT_EQ(to_compact_json(outcome["skippedMissing"]), R"(["-w"])");
  EXPECT_EQ(snapshot(kProjects), (std::map<std::string, std::string>{
                                     {"-my-app/a.jsonl", "A"},
                                     {"-w/old.jsonl", "mine"},
                                     {"ovrel-imported/b.jsonl", "B"},
                                     {"ovrel-imported/c.jsonl", "C"},
                                 }));
}

TEST_F(Transfer, AHostileArchiveWritesNothing) {
  for (const std::string id : {".", "..", "", "../up", "/abs", "--help", "memory"}) {
    const std::string log = "sessions/" + id + ".jsonl";
    write_zip("in.zip", {manifest(R"({"id":")" + id + "\"}"), {"sessions/./x", ""}, {log, ""}});
    EXPECT_EQ(run({"import", "in.zip"}), fails("import falló: suspicious path in archive: " + log));
  }
  write_zip("in.zip", {manifest(R"({"id":"s"})"),
                       {"sessions/s.jsonl", ""},
                       {"sessions/s/fine", ""},
                       {"sessions/s/../x", ""}});
  EXPECT_EQ(run({"import", "in.zip"}),
            fails("import falló: suspicious path in archive: sessions/s/../x"));
  EXPECT_FALSE(path_exists(".claude"));
}

TEST_F(Transfer, AFailedImportLeavesNoLogSoTheNextOneFinishesIt) {
  write_zip(
      "in.zip",
      {manifest(R"({"id":"s"})"), {"sessions/s.jsonl", "log"}, {"sessions/s/f", noise(5000)}});
  std::string damaged = read("in.zip");
  damaged[damaged.size() / 2] ^= 1;
  EXPECT_THAT(run({"import", write("damaged.zip", damaged)}).err,
              StartsWith("import falló: invalid Zip archive: "));
  EXPECT_EQ(run_on_full_disk({"import", "in.zip"}),
            fails("import falló: File too large (os error 27)"));
  EXPECT_THAT(snapshot(kProjects), IsEmpty());
  EXPECT_EQ(run({"import", "in.zip"}).json()["imported"].size(), 1U);
  EXPECT_EQ(snapshot(kProjects).size(), 2U);
}

TEST_F(Transfer, MoveTakesTheSideFolderAlongUnlessItsNameIsTaken) {
  write(kProjects / "-a/s.jsonl", "log");
  write(kProjects / "-a/s/side", "side");
  write(kProjects / "-c/s/other", "other");
  EXPECT_EQ(run({"move", "s", "/a", "/b"}), prints(R"({"ok":true})"));
  EXPECT_EQ(run({"move", "s", "/b", "/c"}), prints(R"({"ok":true})"));
  EXPECT_EQ(snapshot(kProjects),
            (std::map<std::string, std::string>{
                {"-b/s/side", "side"}, {"-c/s.jsonl", "log"}, {"-c/s/other", "other"}}));
}

TEST_F(Transfer, ARefusedMoveMovesNothing) {
  for (const char* log : {"-a/s.jsonl", "-b/s.jsonl", "-a/busy.jsonl"}) write(kProjects / log, log);
  mark_running("busy");
  const auto before = snapshot(kProjects);
  EXPECT_EQ(run({"move", "busy", "/a", "/a"}), fails("ACTIVE"));
  EXPECT_EQ(run({"move", "s", "/a", "/b"}), fails("COLLISION"));
  EXPECT_EQ(run({"move", "none", "/a", "/b"}), fails("session not found"));
  EXPECT_EQ(run({"move", "../-b/s", "/a", "/c"}), fails("session not found"));
  EXPECT_THAT(run({"move", "s", "/a", ""}).err, StartsWith("uso: move "));
  EXPECT_EQ(run({"move", "none", "/a b", "/a-b"}), prints(R"({"ok":true})"));
  EXPECT_EQ(snapshot(kProjects), before);
}

}  // namespace
}  // namespace tarnwick
