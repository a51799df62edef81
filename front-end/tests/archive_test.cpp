#include "cli.h"
#include "fs/files.h"

namespace tarnwick {
namespace {

using Archive = Cli;

const Path kCopies = kConfig / "archive/claude";

TEST_F(Archive, ASessionComesBackFromItsCopyByteForByte) {
  write_claude_session("s", {"hello"});
  write(kProjects / "-w/s/subagents/a.jsonl", "side");
  const auto before = snapshot(kProjects);
  EXPECT_EQ(
      run({"archive", "claude", "s"}),
      prints(fmt::format(R"({{"dest":"{}/s.zip","written":1}})", (home() / kCopies).native())));
  EXPECT_EQ(run({"metadata-get"}), prints(R"({"claude:s":{"persisted":true}})"));

  run({"delete", "claude", "s"});
  ASSERT_THAT(snapshot(kProjects), IsEmpty());
  EXPECT_THAT(column(run({"archive-restore", "claude", "s"}).json()["imported"], "id"),
              ElementsAre("s"));
  EXPECT_EQ(snapshot(kProjects), before);
  EXPECT_THAT(names_in(kCopies), ElementsAre("s.zip"));

  for (const char* state : {"archived", "no longer archived"}) {
    EXPECT_EQ(run({"unarchive", "claude", "s"}), prints(R"({"ok":true})")) << state;
    EXPECT_THAT(names_in(kCopies), IsEmpty());
    EXPECT_EQ(run({"metadata-get"}), prints("{}"));
  }
}

TEST_F(Archive, AMovedSessionIsNotRestoredIntoItsOldProject) {
  write_claude_session("s", {"hello"});
  run({"move", "s", "/w", "/other"});
  run({"archive", "claude", "s"});
  EXPECT_EQ(run({"archive-restore", "claude", "s"}),
            prints(R"({"imported":[],"skippedExisting":["s"],"skippedMissing":[]})"));
  EXPECT_THAT(names_in(kProjects / "-w"), IsEmpty());
  run({"import", kCopies / "s.zip"});
  EXPECT_THAT(names_in(kProjects / "-w"), ElementsAre("s.jsonl"));
}

TEST_F(Archive, ACopyIsNoMoreReadableThanItsSource) {
  const Path log = write_claude_session("s", {"hello"});
  const Path side_file = write(kProjects / "-w/s/side", "");
  const char* const script = R"(PATH=/usr/bin:/bin; umask $1; chmod $2 $5; chmod $3 $6
      rm -f new.zip $7; touch old.zip; chmod 664 old.zip
      { "$cli" export claude s new.zip; "$cli" export claude s old.zip; "$cli" archive claude s
        chmod $4 $7; "$cli" archive claude s; "$cli" delete claude s
        "$cli" archive-restore claude s; } >/dev/null
      echo $(stat -c %a new.zip old.zip $7 $5 $6))";
  // The umask and the modes of log, side file and earlier copy give the modes of a new export, of
  // one over an old file, of the next copy, and of the log and side file restored from that.
  const std::vector<std::pair<Strings, std::string>> cases = {
      {{"022", "644", "644", "644"}, "644 644 644 644 644"},
      {{"022", "600", "644", "644"}, "600 600 600 600 600"},
      {{"022", "644", "440", "644"}, "640 640 640 640 640"},
      {{"022", "644", "644", "400"}, "644 644 400 600 600"},
      {{"077", "644", "644", "644"}, "600 644 600 600 600"},
  };
  for (auto [args, modes] : cases) {
    args.insert(args.end(), {log, side_file, kCopies / "s.zip"});
    EXPECT_EQ(shell(script, args), prints(modes));
  }
}

TEST_F(Archive, WithoutANewCopyTheOldOneStaysAndNothingIsMarked) {
  install_command("opencode", R"(echo '[{"id":"s"}]')");
  EXPECT_EQ(run({"archive", "opencode", "s"}), prints(R"({"written":0})"));

  write_claude_session("s", {noise(5000)});
  write(kCopies / "s.zip", "old");
  EXPECT_EQ(run_on_full_disk({"archive", "claude", "s"}),
            fails("archive falló: File too large (os error 27)"));

  write_claude_session("t", {"hello"});
  ASSERT_TRUE(create_folders(kCopies / "t.zip"));
  EXPECT_EQ(run({"archive", "claude", "t"}),
            fails("no se pudo finalizar el archive: Is a directory (os error 21)"));
  EXPECT_EQ(snapshot(kConfig),
            (std::map<std::string, std::string>{{"archive/claude/s.zip", "old"}}));
}

TEST_F(Archive, ACopyThatCannotBeRemovedKeepsItsMark) {
  write(kCopies / "s.zip/inside", "");
  run({"metadata-set", "claude", "s"}, R"({"persisted":true})");
  EXPECT_EQ(run({"unarchive", "claude", "s"}),
            fails("unarchive falló: Is a directory (os error 21)"));
  EXPECT_EQ(run({"metadata-get"}), prints(R"({"claude:s":{"persisted":true}})"));
}

TEST_F(Archive, NoArgumentLeadsOutOfTheArchiveFolder) {
  write(kCopies / "s.zip", "not a zip");
  const Path outside = write(kConfig / "x.zip", "");
  write(".gemini/tmp/f/chats/session-1.jsonl", R"({"sessionId":"../../x"})");
  EXPECT_EQ(run({"unarchive", "..", "x"}), prints(R"({"ok":true})"));
  EXPECT_EQ(run({"unarchive", "claude", "../../x"}), prints(R"({"ok":true})"));
  EXPECT_EQ(run({"archive", "gemini", "../../x"}), fails("sesión no encontrada"));
  EXPECT_EQ(read(outside), "");

  for (const char* id : {"../../x", "none"}) {
    EXPECT_EQ(run({"archive-restore", "claude", id}),
              fails("no hay copia archivada de esta sesión"));
  }
  EXPECT_EQ(run({"archive-restore", "claude", "s"}),
            fails("restore falló: the file is not a valid .zip"));
  EXPECT_EQ(run({"archive-restore", "codex", "s"}),
            fails("restaurar solo está soportado para Claude por ahora"));
}

}  // namespace
}  // namespace tarnwick
