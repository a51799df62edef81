// The command line, and the commands that act on one session.
#include "cli.h"
#include "fs/files.h"
#include "os/environment.h"

namespace tarnwick {
namespace {

using Cases = std::vector<std::pair<Strings, std::string>>;
using Dispatch = Cli;

TEST_F(Dispatch, AnUnknownWordIsQuotedAboveTheUsageLine) {
  EXPECT_EQ(run({"Sc\"an\n"}),
            fails("comando desconocido: \"Sc\\\"an\\n\"\n"
                  "uso: tarnwick-cli <scan|providers|preview|transcript|resume-argv|new-argv|"
                  "compact-argv|metadata-get|metadata-set|metadata-clear|projects-get|projects-set|"
                  "projects-clear|export|import|archive|unarchive|archive-restore|delete|move|"
                  "serve|backup|restore|service-status|live|search-content|templates-get|"
                  "templates-set|templates-delete> [args]"));
}

TEST_F(Dispatch, WrongArgumentsGiveTheCommandsOwnMessage) {
  const Cases cases = {
      {{"preview", "Claude", "s"}, "uso: preview <provider> <session-id>"},
      {{"transcript", "claude"}, "uso: transcript <provider> <session-id>"},
      {{"resume-argv", "nosuch"}, "proveedor requerido"},
      {{"resume-argv", "claude"}, "uso: resume-argv <provider> <session-id>"},
      {{"new-argv"}, "proveedor requerido"},
      {{"compact-argv", "claude"}, "uso: compact-argv <provider> <session-id>"},
      {{"delete", "claude"}, "uso: delete <provider> <session-id> [--force]"},
      {{"metadata-set", "claude"}, "uso: metadata-set <provider> <session-id>  (JSON por stdin)"},
      {{"metadata-clear", "claude"}, "uso: metadata-clear <provider> <session-id>"},
      {{"projects-set"}, "uso: projects-set <ruta>  (JSON por stdin)"},
      {{"projects-clear"}, "uso: projects-clear <ruta>"},
      {{"templates-set"}, "uso: templates-set <id>  (JSON por stdin)"},
      {{"templates-delete"}, "uso: templates-delete <id>"},
      {{"export", "claude", "s"}, "uso: export <provider> <session-id> <dest.zip>"},
      {{"import"}, "uso: import <zip>"},
      {{"move", "s", "/a"}, "uso: move <session-id> <source-cwd> <dest-cwd>  (sólo Claude)"},
      {{"archive", "nosuch", "s"}, "uso: archive <provider> <session-id>"},
      {{"unarchive", "claude"}, "uso: unarchive <provider> <session-id>"},
      {{"archive-restore", "claude"}, "uso: archive-restore <provider> <session-id>"},
      {{"backup"}, "uso: backup <dest.zip>"},
      {{"restore"}, "uso: restore <source.zip>"},
      {{"search-content"}, "uso: search-content <query>"},
      {{"preview", "opencode", "s"}, "preview no disponible: unsupported"},
      {{"transcript", "codex", "s"}, "transcript no disponible: session not found"},
      {{"delete", "goose", "s"},
       "delete falló: provider CLI failed: goose: No such file or directory (os error 2)"},
      {{"preview", "claude", "a\xff"}, "el argumento no es UTF-8 válido: \"a�\""},
  };
  for (const auto& [args, message] : cases) EXPECT_EQ(run(args), fails(message));
}

TEST_F(Dispatch, ArgumentVectors) {
  const Cases cases = {
      {{"resume-argv", "claude", "a b", "extra"}, R"(["claude","--resume","a b"])"},
      {{"resume-argv", "codex", "s"}, R"(["codex","resume","s"])"},
      {{"resume-argv", "opencode", "s"}, R"(["opencode","--session","s"])"},
      {{"resume-argv", "gemini", "s"}, R"(["gemini","--resume","s"])"},
      {{"resume-argv", "qwen", "s"}, R"(["qwen","--resume","s"])"},
      {{"resume-argv", "goose", "s"}, R"(["goose","session","--resume","--session-id","s"])"},
      {{"resume-argv", "factory", "s"}, R"(["droid","--resume","s"])"},
      {{"new-argv", "goose"}, R"(["goose","session"])"},
      {{"compact-argv", "claude", "s"}, R"(["claude","--resume","s","-p","/compact"])"},
      {{"compact-argv", "codex", "s"}, "null"},
  };
  for (const auto& [args, json] : cases) EXPECT_EQ(run(args), prints(json));
}

TEST_F(Dispatch, AFailedWriteToStandardOutputIsAFailure) {
  EXPECT_EQ(shell(R"("$cli" live >/dev/full)"),
            fails("no se pudo escribir stdout: No space left on device (os error 28)"));
  make_fifo("pipe");
  EXPECT_EQ(shell(R"(exec 3<>pipe 4>pipe 3<&-; "$cli" live >&4)"),
            fails("no se pudo escribir stdout: Broken pipe (os error 32)"));
}

TEST_F(Dispatch, PreviewShowsTheEndOfWhatTranscriptShows) {
  write_claude_session("s", Strings(13, "é\nb"));
  const std::string turn = R"({"role":"user","text":"é\nb"})";
  EXPECT_EQ(run({"preview", "claude", "s"}), prints('[' + repeat(turn + ',', 11) + turn + ']'));
  EXPECT_EQ(run({"transcript", "claude", "s"}).json().size(), 13U);
}

TEST_F(Dispatch, OnlyTheFlagRightAfterTheIdDeletesARunningSession) {
  EXPECT_EQ(run({"live"}), prints("[]"));
  mark_running("s");
  EXPECT_EQ(
      run({"live"}),
      prints(fmt::format(R"([{{"pid":{},"provider":"claude","sessionId":"s","status":null}}])",
                         process_id())));
  for (const char* flag : {"--force", "-f"}) {
    const Path log = write_claude_session("s", {"hi"});
    EXPECT_EQ(run({"delete", "claude", "s", "--Force", flag}), fails("ACTIVE"));
    EXPECT_TRUE(path_exists(log));
    EXPECT_EQ(run({"delete", "claude", "s", flag}), prints(R"({"ok":true})"));
    EXPECT_FALSE(path_exists(log));
  }
}

TEST_F(Dispatch, ADeleteThatFailsOnTheSideFolderCanBeRunAgain) {
  const Path log = write_claude_session("s", {"hi"});
  // Too deep for so few descriptors: unlike a permission, that stops root too.
  write(kProjects / "-w/s" / repeat("d/", 60) / "file", "");
  EXPECT_EQ(shell(R"(ulimit -n 40; "$cli" delete claude s)"),
            fails("delete falló: delete failed: Too many open files (os error 24)"));
  EXPECT_TRUE(path_exists(log));
  EXPECT_EQ(run({"delete", "claude", "s"}), prints(R"({"ok":true})"));
  EXPECT_THAT(names_in(log.parent_path()), IsEmpty());
}

}  // namespace
}  // namespace tarnwick
