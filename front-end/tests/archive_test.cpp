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
