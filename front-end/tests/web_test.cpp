// The usage quota and the status pages, with a script standing in for curl.
#include <cstdlib>

#include "build_settings.h"
#include "calendar.h"
#include "cli.h"
#include "fs/files.h"
#include "json/writer.h"

namespace tarnwick {
namespace {

using ::testing::Contains;
using ::testing::MatchesRegex;

const Path kCache = kConfig / "usage-cache.json";
const Path kCredentials = ".claude/.credentials.json";

class Usage : public Cli {
 protected:
  Usage() {
    write(kCredentials, R"({"claudeAiOauth":{"accessToken":"s3\"c\\ret","expiresAt":0}})");
    install_command("curl", R"(cat "$2" > request; stat -c %a "$2" > mode; cat answer)");
    write("answer", R"({"five_hour":{"utilization":120,"resets_at":"2025-01-02T03:04:05Z"},)"
                    R"("seven_day":{"utilization":-5,"resets_at":"2025-01-02 03:04:05"}})");
  }

  static void write_cache(std::int64_t age_ms) {
    write(kCache,
          fmt::format(R"({{"ts_ms":{},"windows":[1,{{"label":"cached","used_percent":1}}]}})",
                      now_ms() - age_ms));
  }

  static Strings labels_of(const Outcome& scan) {
    return column(scan.json()["quotas"]["claude"]["windows"], "label");
  }

  static void expect_no_request_file() {
    EXPECT_THAT(names_in("."), Not(Contains(StartsWith("ovrel-usage-"))));
  }
};

TEST_F(Usage, IsFetchedWithTheTokenInAPrivateFileAndThenCached) {
  write_cache(301'000);
  const Json quota = run({"scan"}).json()["quotas"]["claude"];
  EXPECT_EQ(to_compact_json(quota["windows"]),
            R"([{"label":"session","resetsAt":1735787045,"usedPercent":100.0},)"
            R"({"label":"weekly","resetsAt":null,"usedPercent":0.0}])");
  EXPECT_EQ(read("request"),
            as_lines({"silent", "location", "max-time = 8",
                      fmt::format(R"(url = "https://{}/api/oauth/usage")", kUsageHost),
                      R"(header = "Authorization: Bearer s3\"c\\ret")",
                      R"(header = "anthropic-beta: oauth-2025-04-20")"}));
  EXPECT_EQ(read("mode"), "600\n");
  expect_no_request_file();
  EXPECT_THAT(read(kCache),
              MatchesRegex(R"(\{"as_of":[0-9.]+,"ts_ms":[0-9]+,"windows":\[\{"label":"session",)"
                           R"("resets_at":1735787045,"used_percent":100.0\},.*\]\})"));

  EXPECT_EQ(run({"scan"}).json()["quotas"]["claude"], quota);
  EXPECT_THAT(read("curl.calls"),
              MatchesRegex("-K " + home().native() + "/ovrel-usage-[0-9]+.curl\n"));
}

TEST_F(Usage, AnUnexpiredTokenOfTheConfiguredFolderIsUsed) {
  write("elsewhere/.credentials.json",
        fmt::format(R"({{"claudeAiOauth":{{"accessToken":"other","expiresAt":{}}}}})",
                    now_ms() + 3'600'000));
  EXPECT_THAT(labels_of(shell(R"(CLAUDE_CONFIG_DIR=elsewhere "$cli")")),
              ElementsAre("session", "weekly"));
  EXPECT_THAT(read("request"), HasSubstr("Bearer other"));
}

TEST_F(Usage, NothingIsFetchedWithoutNeedOrWithoutAUsableToken) {
  write_cache(240'000);
  EXPECT_THAT(labels_of(run({"scan"})), ElementsAre("cached"));
  write_cache(999'000);
  EXPECT_THAT(labels_of(shell(R"(CLAUDE_CONFIG_DIR=elsewhere "$cli")")), ElementsAre("cached"));
  write(".claude/rate-limits-cache.json", R"({"seven_day":{"used_percentage":1}})");
  EXPECT_THAT(labels_of(run({"scan"})), ElementsAre("weekly"));
  write(".claude/rate-limits-cache.json", "");

  for (const std::string oauth : {R"("t","expiresAt":5)", R"("")", R"("t\nurl = elsewhere")"}) {
    write(kCredentials, R"({"claudeAiOauth":{"accessToken":)" + oauth + "}}");
    EXPECT_THAT(labels_of(run({"scan"})), ElementsAre("cached")) << oauth;
  }
  EXPECT_FALSE(path_exists("curl.calls"));
}

TEST_F(Usage, AFailedFetchFallsBackToAnOldCache) {
  write_cache(999'000);
  for (const char* script : {"cat answer; exit 28", "echo '<html>'", R"(echo '{"error":1}')",
                             "cat answer; printf %1048576s"}) {
    install_command("curl", script);
    EXPECT_THAT(labels_of(run({"scan"})), ElementsAre("cached")) << script;
    expect_no_request_file();
  }
}

TEST_F(Usage, TheTokenNeverGoesIntoAFileThatSomeoneElsePlanted) {
  write_cache(999'000);
  write("theirs", "");
  for (const char* link : {"ln -s", "ln"}) {
    const char* const script =
        R"(/bin/sh -c '/bin/$1 theirs ovrel-usage-$$.curl; exec "$0"' "$cli" "$1")";
    EXPECT_THAT(labels_of(shell(script, {link})), ElementsAre("cached"));
  }
  EXPECT_EQ(read("theirs"), "");
  EXPECT_FALSE(path_exists("curl.calls"));
}

TEST_F(Usage, TheRequestFileGoesEvenWhenTheScanIsTerminated) {
  install_command("curl", "kill $PPID; sleep 1");
  EXPECT_EQ(run({"scan"}).status, 128 + 15);
  expect_no_request_file();
}

using Status = Cli;

TEST_F(Status, BothPagesAreAskedAtOnceAndPrintedInOrder) {
  install_command("curl", fmt::format(R"(case $4 in
    *{}*) for i in $(seq 100); do [ -e codex-done ] && break; sleep 0.1; done
          cat codex-done && echo '{{"status":{{"indicator":"none","description":"Fine"}}}}' ;;
    *) echo '{{"status":{{"indicator":"major"}}}}'; touch codex-done ;;
  esac)",
                                      kClaudeStatusHost));
  EXPECT_EQ(run({"service-status"}),
            prints(R"([{"description":"Fine","indicator":"none","provider":"claude"},)"
                   R"({"description":"","indicator":"major","provider":"codex"}])"));
  EXPECT_THAT(read("curl.calls"), HasSubstr(fmt::format("-sL -m 5 https://{}/api/v2/status.json\n",
                                                        kOpenAiStatusHost)));
}

TEST_F(Status, APageThatSaysNothingUsableIsLeftOut) {
  EXPECT_EQ(run({"service-status"}), prints("[]"));
  for (const char* script : {R"(echo '{"status":{"indicator":"none"}}'; exit 6)", "echo '<html>'",
                             R"(echo '{"status":{"indicator":1}}')"}) {
    install_command("curl", script);
    EXPECT_EQ(run({"service-status"}), prints("[]")) << script;
  }
}

TEST_F(Status, ReadingStopsAtAnAnswerOverOneMebibyte) {
  write("answer", R"({"status":{"indicator":"none"}})");
  install_command("curl", R"sh(printf %1048576s "$(cat answer)")sh");
  EXPECT_EQ(run({"service-status"}).json().size(), 2U);
  install_command("curl", R"sh(printf %1048577s "$(cat answer)"; sleep 10; touch outlived)sh");
  EXPECT_EQ(run({"service-status"}), prints("[]"));
  EXPECT_FALSE(path_exists("outlived"));
}

}  // namespace
}  // namespace tarnwick
