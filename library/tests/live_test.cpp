/*
 * Checks which session entries count as live, using the test's own process as one that surely
 * runs, and how the start time is read from a process's stat text. The start time is what tells a
 * process from a later one with the same number.
 */
#include "live.h"

#include "helpers.h"
#include "os/environment.h"

namespace tarnwick::live {
namespace {

using Live = Sandbox;

TEST_F(Live, KeepsOnlySoundEntriesOfProcessesThatStillRun) {
  const std::string me = std::to_string(process_id());
  const std::string start(parse_stat_starttime(read("/proc/self/stat")).value());
  // The second string is pasted in after "pid":, so it can bring further members along. The "1"
  // put before the start time makes it another process's. As targets of a signal, 0 means the own
  // group and 4294967295, as a 32-bit -1, means every process, so neither may pass for a running
  // one.
  const std::vector<std::pair<std::string, std::string>> members_by_id = {
      {"plain", me},
      {"same-start", me + R"(,"status":null,"procStart":")" + start + '"'},
      {"another-users", "1"},
      {"reused-pid", me + R"(,"procStart":"1)" + start + '"'},
      {"ended", "2147483647"},
      {"own-group", "0"},
      {"all-processes", "4294967295"},
      {"text-pid", '"' + me + '"'},
      {"twice", me + R"(,"sessionId":"twice")"},
      {"no-pid", "null"},
  };
  for (const auto& [id, members] : members_by_id) {
    write("sessions/" + id + ".json", fmt::format(R"({{"sessionId":"{}","pid":{}}})", id, members));
  }
  // A sound entry under another extension must not be listed a second time.
  write("sessions/plain.json.bak", read("sessions/plain.json"));
  make_fifo("sessions/fifo.json");

  Strings ids;
  for (const LiveAgentSession& session : claude_live_sessions("."))
    ids.push_back(session.sessionId);
  EXPECT_THAT(ids, UnorderedElementsAre("plain", "same-start", "another-users"));
}

TEST(StatText, FieldsCountFromTheLastParenthesis) {
  // The name may hold spaces and parentheses itself. After the last one, "S" is field 3 and the
  // zeros are 4 to 21, so the start time is field 22.
  EXPECT_EQ(parse_stat_starttime("42 ((my) app) S" + repeat(" 0", 18) + " 123456 7\n"), "123456");
  EXPECT_EQ(parse_stat_starttime("42 (app) S" + repeat(" 0", 18) + "\n"), std::nullopt);
}

}  // namespace
}  // namespace tarnwick::live
