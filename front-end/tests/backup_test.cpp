#include "cli.h"

namespace tarnwick {
namespace {

using Backup = Cli;

TEST_F(Backup, RestoresTheBytesOfTheFilesItHeld) {
  write(kConfig / "session-metadata.json", "not even JSON \xff");
  write(kConfig / "templates.json", "templates");
  EXPECT_EQ(run({"backup", "new/b.zip"}), prints(R"({"dest":"new/b.zip","written":2})"));
  EXPECT_EQ(shell("/usr/bin/unzip -Z1 new/b.zip").out,
            "manifest.json\nconfig/session-metadata.json\nconfig/templates.json\n");
  EXPECT_THAT(shell("/usr/bin/unzip -p new/b.zip manifest.json").out,
              ::testing::MatchesRegex("\\{\n  \"created_at_unix\": [0-9]{10},\n  \"format\": "
                                      "\"ovrel/catalog-backup\",\n  \"version\": 1\n\\}"));

  write(kConfig / "project-names.json", "newer");
  const auto expected = snapshot(kConfig);
  write(kConfig / "session-metadata.json", "changed");
  write(kConfig / "templates.json", "changed");
  EXPECT_EQ(run({"restore", "new/b.zip"}),
            prints(R"({"restored":["session-metadata.json","templates.json"]})"));
  EXPECT_EQ(snapshot(kConfig), expected);
}

TEST_F(Backup, AFullDiskSpoilsNeitherAnOldBackupNorACatalogueFile) {
  write(kConfig / "session-metadata.json", noise(5000));
  write(kConfig / "project-names.json", noise(5000));
  write(kConfig / "templates.json", "small");
  run({"backup", "out/b.zip"});
  const auto backups = snapshot("out");
  EXPECT_EQ(run_on_full_disk({"backup", "out/b.zip"}),
            fails("no se pudo crear out/b.zip: File too large (os error 27)"));
  EXPECT_EQ(snapshot("out"), backups);

  write(kConfig / "project-names.json", "current");
  write(kConfig / "templates.json", "current");
  EXPECT_EQ(run_on_full_disk({"restore", "out/b.zip"}),
            fails("no se pudo restaurar session-metadata.json: File too large (os error 27)"));
  EXPECT_EQ(read(kConfig / "project-names.json"), "current");
  EXPECT_EQ(read(kConfig / "templates.json"), "small");
}

TEST_F(Backup, AnUnreadableFileFailsItAndTheOldBackupStays) {
  write("b.zip", "old");
  write(kConfig / "templates.json/inside", "");
  EXPECT_EQ(run({"backup", "b.zip"}),
            fails("no se pudo leer templates.json: Is a directory (os error 21)"));
  EXPECT_EQ(read("b.zip"), "old");
}

TEST_F(Backup, RestoreChecksTheArchiveBeforeTouchingAnything) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\xff", "manifest ilegible: stream did not contain valid UTF-8"},
      {"x", "manifest corrupto: expected value at line 1 column 1"},
      {R"({"format":"quorrel/session-export"})", "este zip no parece un backup de ovrel"},
      {R"({"format":"ovrel/catalog-backup","version":"1"})",
       R"(versión de backup no soportada: "1")"},
  };
  for (const auto& [manifest, message] : cases) {
    write_zip("b.zip", {{"manifest.json", manifest}, {"config/templates.json", "x"}});
    EXPECT_EQ(run({"restore", "b.zip"}), fails(message));
  }
  EXPECT_EQ(run({"restore", write_zip("b.zip", {{"x", ""}})}), fails("backup sin manifest.json"));
  EXPECT_THAT(run({"restore", write("b.zip", "text")}).err,
              StartsWith("zip inválido: invalid Zip archive: "));
  EXPECT_EQ(run({"restore", "none"}),
            fails("no se pudo abrir none: No such file or directory (os error 2)"));
  EXPECT_THAT(snapshot(kConfig), IsEmpty());
}

}  // namespace
}  // namespace tarnwick
