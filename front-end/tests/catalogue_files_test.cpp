// Metadata, project names and launch templates, and how their files are kept safe.
#include "cli.h"
#include "fs/files.h"

namespace tarnwick {
namespace {

using CatalogueFiles = Cli;
using Steps = std::vector<std::pair<std::string, std::string>>;

const Path kMetadata = kConfig / "session-metadata.json";

TEST_F(CatalogueFiles, MetadataPatchesBuildOnEachOther) {
  const Steps steps = {
      {R"({"name":" N ","tags":["a","",3,"a"],"notes":"n","color":"c","favorite":true,"x":1})",
       R"({"color":"c","favorite":true,"name":" N ","notes":"n","tags":["a","a"]})"},
      {R"({"name":5,"color":"","notes":5,"tags":"b","favorite":"no"})",
       R"({"favorite":true,"notes":"n","tags":["a","a"]})"},
      {R"({"notes":"","tags":null,"favorite":null,"persisted":true})", R"({"persisted":true})"},
      {" \u00a0\n", R"({"persisted":true})"},
      {"[1]", R"({"persisted":true})"},
      {R"({"persisted":false})", "null"},
  };
  for (const auto& [patch, record] : steps) {
    EXPECT_EQ(run({"metadata-set", "any", "s"}, patch), prints(record)) << patch;
  }
  EXPECT_EQ(read(kMetadata), "{\n  \"entries\": {}\n}");
}

TEST_F(CatalogueFiles, MetadataIsStoredInDeclarationOrderAndPrintedSorted) {
  write(kMetadata, R"([{"z:z":{"name":"gone"},"b:b":{"name":"old"},"b:b":[],)"
                   R"("a:a":{"favorite":true,"color":"\t","tags":["x"],"name":"","other":1}}])");
  EXPECT_EQ(run({"metadata-clear", "z", "z"}), prints("null"));
  EXPECT_EQ(read(kMetadata), R"({
  "entries": {
    "a:a": {
      "name": "",
      "tags": [
        "x"
      ],
      "color": "\t",
      "favorite": true
    },
    "b:b": {}
  }
})");
  EXPECT_EQ(run({"metadata-get"}),
            prints(R"({"a:a":{"color":"\t","favorite":true,"name":"","tags":["x"]},"b:b":{}})"));
}

TEST_F(CatalogueFiles, ProjectNamesAndColoursAreIndependentAndTrimmed) {
  const Steps steps = {
      {R"({"name":"  App "})", R"({"color":null,"name":"App"})"},
      {R"({"color":"red"})", R"({"color":"red","name":"App"})"},
      {R"({"name":" "})", R"({"color":"red","name":null})"},
      {R"({"name":"B","color":3})", R"({"color":null,"name":"B"})"},
  };
  for (const auto& [patch, entry] : steps) {
    EXPECT_EQ(run({"projects-set", "/a"}, patch), prints(entry));
  }
  run({"projects-set", "/a/"}, R"({"name":"Other","color":"blue"})");
  EXPECT_EQ(run({"projects-clear", "/a/"}), prints("null"));
  EXPECT_EQ(run({"projects-get"}), prints(R"({"colors":{},"names":{"/a":"B"}})"));
  EXPECT_EQ(read(kConfig / "project-names.json"),
            "{\n  \"names\": {\n    \"/a\": \"B\"\n  },\n  \"colors\": {}\n}");
}

TEST_F(CatalogueFiles, TemplatesKeepTheirPlaces) {
  write(kConfig / "templates.json", R"([[["t","1","p"],["u","2","p"],["t","3","p"]]])");
  EXPECT_EQ(run({"templates-set", "t"}, R"({"id":"x","name":" A ","provider":"p","prompt":null})"),
            prints(R"({"id":"t","name":" A ","provider":"p"})"));
  run({"templates-set", "v"}, R"(["x","4","p","go","",["ci"]])");
  EXPECT_THAT(column(run({"templates-get"}).json(), "name"), ElementsAre(" A ", "2", "3", "4"));
  EXPECT_EQ(run({"templates-delete", "t"}), prints("null"));
  run({"templates-delete", "u"});
  EXPECT_EQ(read(kConfig / "templates.json"), R"({
  "templates": [
    {
      "id": "v",
      "name": "4",
      "provider": "p",
      "prompt": "go",
      "cwd": "",
      "tags": [
        "ci"
      ]
    }
  ]
})");
}

TEST_F(CatalogueFiles, ARefusedBodyTouchesNothing) {
  EXPECT_EQ(run({"metadata-set", "a", "b"}, "{"),
            fails("JSON inválido en stdin: EOF while parsing an object at line 1 column 1"));
  EXPECT_EQ(run({"projects-set", "/a"}, "\xff"), fails("no se pudo leer stdin"));
  const Steps templates = {
      {"", "JSON inválido: EOF while parsing a value at line 1 column 0"},
      {R"({"name":"A","provider":"p"})", "JSON inválido: missing field `id` at line 1 column 27"},
      {R"(["x"," ",""])", "`name` es obligatorio"},
      {R"(["x","A"," "])", "`provider` es obligatorio"},
  };
  for (const auto& [body, message] : templates) {
    EXPECT_EQ(run({"templates-set", "t"}, body), fails(message));
  }
  EXPECT_FALSE(path_exists(kConfig));
}

TEST_F(CatalogueFiles, ConcurrentWritersLoseNothingAndReadersDoNotWait) {
  EXPECT_EQ(shell(R"(i=0; while [ $((i += 1)) -le 32 ]; do
                       echo '{"favorite":true}' | "$cli" metadata-set claude $i >/dev/null &
                     done; wait)"),
            Outcome());
  const File lock = lock_folder(kConfig).value();
  EXPECT_EQ(run({"metadata-get"}).json().size(), 32U);
  EXPECT_THAT(names_in(kConfig), ElementsAre("session-metadata.json"));
}

TEST_F(CatalogueFiles, ADamagedFileReadsAsEmptyAndASaveKeepsItsBytes) {
  const Strings damaged = {R"({"entries":{"a:a":{"tags":null}}})", "{}",
                           "{\"entries\":{},\"x\":\"\xff\"}"};
  for (const std::string& bytes : damaged) {
    write(kMetadata, bytes);
    EXPECT_EQ(run({"metadata-get"}), prints("{}"));
    EXPECT_EQ(run({"metadata-clear", "a", "b"}), prints("null"));
  }
  run({"metadata-clear", "a", "b"});
  EXPECT_EQ(snapshot(kConfig), (std::map<std::string, std::string>{
                                   {"session-metadata.json", "{\n  \"entries\": {}\n}"},
                                   {"session-metadata.json.damaged", damaged[0]},
                                   {"session-metadata.json.damaged.1", damaged[1]},
                                   {"session-metadata.json.damaged.2", damaged[2]},
                               }));
}

TEST_F(CatalogueFiles, AnUnreadableFileIsNotSavedOver) {
  write(kConfig / "templates.json/inside", "");
  make_fifo(kConfig / "project-names.json");
  EXPECT_EQ(run({"templates-get"}), prints("[]"));
  EXPECT_EQ(run({"templates-delete", "t"}),
            fails("no se pudo guardar templates: Is a directory (os error 21)"));
  EXPECT_EQ(run({"projects-clear", "/a"}),
            fails("no se pudo guardar proyectos: not a regular file"));
}

TEST_F(CatalogueFiles, AFullDiskLeavesTheOldContent) {
  run({"metadata-set", "a", "b"}, R"({"name":"old"})");
  const auto before = snapshot(kConfig);
  EXPECT_EQ(run_on_full_disk({"metadata-set", "a", "b"}, R"({"notes":")" + noise(2000) + "\"}"),
            fails("no se pudo guardar metadata: File too large (os error 27)"));
  EXPECT_EQ(snapshot(kConfig), before);
}

}  // namespace
}  // namespace tarnwick
