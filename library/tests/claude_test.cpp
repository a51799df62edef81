#include "providers/claude/claude.h"

#include "fs/files.h"
#include "helpers.h"
#include "os/environment.h"
#include "providers/claude/project_dir.h"

namespace tarnwick::providers::claude {
namespace {

class Claude : public Sandbox {
 protected:
  static void write_log(const std::string& path, std::string_view cwd, double mtime) {
    set_mtime(write(".claude/projects/" + path, fmt::format(R"({{"cwd":"{}"}})", cwd)), mtime);
  }

  static void register_running(std::string_view id) {
    write(".claude/sessions/1.json",
          fmt::format(R"({{"pid":{},"sessionId":"{}","status":"busy"}})", process_id(), id));
  }

  ClaudeProvider claude_;
};

TEST(ProjectDir, EveryOtherCharacterBecomesOneDash) {
  EXPECT_EQ(encode_project_dir("/home/U2/my_app.x café🏮"), "-home-U2-my-app-x-caf--");
}

TEST_F(Claude, ListsAProjectNewestFirstUnderTheDirectoryItIsNamedAfter) {
  write_log("-app/a.jsonl", "/app", 100);
  write_log("-app/b.jsonl", "/app/sub", 300);
  write_log("-app/c.jsonl", "", 200);
  register_running("c");
  const Sessions sessions = claude_.list_sessions().value();
  ASSERT_THAT(ids_of(sessions), ElementsAre("b", "c", "a"));
  for (const AgentSession& session : sessions) {
    EXPECT_EQ(session.cwd, "/app");
    EXPECT_EQ(session.isActive, session.id == "c");
  }
  EXPECT_EQ(sessions[1].liveStatus, "busy");
}

TEST_F(Claude, AProjectOfAnotherNameTakesItsNewestRecordedDirectory) {
  write_log("moved/a.jsonl", "/old", 100);
  write_log("moved/b.jsonl", "/new", 200);
  write_log("moved/c.jsonl", "", 300);
  write_log("other/d.jsonl", "", 400);
  const Sessions sessions = claude_.list_sessions().value();
  ASSERT_EQ(sessions.size(), 4U);
  for (const AgentSession& session : sessions) {
    EXPECT_EQ(session.cwd.value_or("none"), session.id == "d" ? "none" : "/new");
  }
}

TEST_F(Claude, ListsWhateverIsNamedLikeALogWithoutBlocking) {
  write(".claude/projects/p/folder.jsonl/inside", "");
  make_fifo(".claude/projects/p/fifo.jsonl");
  write(".claude/projects/p/bad\xff.jsonl", "");
  for (const char* ignored : {"p/.jsonl", "p/notes.txt", "p/x.JSONL", "top.jsonl"}) {
    write_log(ignored, "", 1);
  }
  write_log("p/before-the-epoch.jsonl", "", -1);
  EXPECT_THAT(ids_of(*claude_.list_sessions()), UnorderedElementsAre("folder", "fifo", "bad�"));
  EXPECT_EQ(error_of(claude_.preview("fifo")), "session not found");
}

TEST_F(Claude, DeleteSparesARunningSessionAndFollowsNoLink) {
  write_log("p/s.jsonl", "", 1);
  write(".claude/projects/p/s/subagents/a.jsonl", "");
  write("outside/precious", "");
  std::filesystem::create_symlink(home() / "outside", ".claude/projects/p/s/link");
  ASSERT_TRUE(create_folders(".claude/session-env"));
  std::filesystem::create_symlink(home() / "outside", ".claude/session-env/s");
  register_running("s");

  EXPECT_EQ(outcome_of(claude_.delete_session("s", false)), "ACTIVE");
  EXPECT_THAT(names_in(".claude/projects/p"), UnorderedElementsAre("s", "s.jsonl"));
  EXPECT_EQ(outcome_of(claude_.delete_session("s", true)), "deleted");
  EXPECT_THAT(names_in(".claude/projects/p"), IsEmpty());
  EXPECT_THAT(names_in(".claude/session-env"), IsEmpty());
  EXPECT_TRUE(is_file("outside/precious"));
}

TEST_F(Claude, AnIdThatIsNoPlainNameTouchesNothing) {
  for (const char* log : {"p/s.jsonl", "p/.jsonl", "p/..jsonl", "p/...jsonl"})
    write_log(log, "", 1);
  write(".claude/session-env/s", "");
  for (const std::string& id : Strings{"", ".", "..", "../p/s", {"s\0", 2}, {"s.jsonl\0", 8}}) {
    EXPECT_EQ(claude_.locate(id), std::nullopt);
    EXPECT_EQ(outcome_of(claude_.delete_session(id, false)), "deleted");
  }
  EXPECT_EQ(names_in(".claude/projects/p").size(), 4U);
  EXPECT_THAT(names_in(".claude/session-env"), ElementsAre("s"));
}

TEST_F(Claude, DeleteRemovesTheEnvironmentOfASessionWithoutLog) {
  write(".claude/session-env/s/file", "");
  EXPECT_EQ(outcome_of(claude_.delete_session("s", false)), "deleted");
  EXPECT_THAT(names_in(".claude/session-env"), IsEmpty());
}

TEST_F(Claude, QuotaNeedsAUsableWindow) {
  const auto quota_from = [&](std::string_view file) {
    write(".claude/rate-limits-cache.json", file);
    return to_compact_json(claude_.quota());
  };
  EXPECT_EQ(quota_from(R"({"seven_day":{"used_percentage":142.5,"resets_at":7},"updated_at":9,)"
                       R"("five_hour":{"used_percentage":3,"resets_at":7.0}})"),
            R"({"asOf":9.0,"provider":"claude","windows":[)"
            R"({"label":"session","resetsAt":null,"usedPercent":3.0},)"
            R"({"label":"weekly","resetsAt":7,"usedPercent":142.5}]})");
  EXPECT_EQ(quota_from(R"({"five_hour":{"used_percentage":"3"}})"), "null");
}

}  // namespace
}  // namespace tarnwick::providers::claude
