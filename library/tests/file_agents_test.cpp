// Gemini CLI, Qwen Code and Factory Droid, and the frame that all file-based adapters share.
#include "fs/files.h"
#include "helpers.h"
#include "providers/factory.h"
#include "providers/gemini.h"
#include "providers/qwen.h"

namespace tarnwick::providers {
namespace {

// Gives the summary when there is exactly one session, and otherwise the ids found, so that a
// failed comparison shows what was listed instead.
std::string only_session_of(const AgentProvider& provider) {
  const Sessions sessions = provider.list_sessions().value();
  return sessions.size() == 1 ? summary_of(sessions[0])
                              : ::testing::PrintToString(ids_of(sessions));
}

// The id stands in the header line and not in the file name, which lets tests give several logs
// the same id.
Path write_gemini_log(const std::string& name, std::string_view id, std::string_view text) {
  return write_lines(".gemini/tmp/f/chats/session-" + name + ".jsonl",
                     {fmt::format(R"({{"sessionId":"{}"}})", id),
                      fmt::format(R"({{"type":"user","content":"{}"}})", text)});
}

// The user message is nested in a "$set" line instead of having a line of its own, so the log
// counts as one without talk.
Path write_empty_gemini_log(const std::string& name, std::string_view id) {
  return write_lines(".gemini/tmp/f/chats/session-" + name + ".jsonl",
                     {fmt::format(R"({{"sessionId":"{}"}})", id),
                      R"({"$set":{"messages":[{"type":"user","content":"context"}]}})"});
}

using Gemini = Sandbox;

TEST_F(Gemini, ListsLogsWithAHeaderUnderTheirProject) {
  // Two projects claim the folder "f" and the first in the file wins, although "/a" sorts before
  // "/b". The entry that is no string is passed over.
  write(".gemini/projects.json", R"({"projects":{"/b":"f","/a":"f","/c":5}})");
  // Neither the invalid line nor the unfinished one keeps this log out of the list.
  write(".gemini/tmp/f/chats/session-.jsonl", "{\"sessionId\":\"s\"}\n\n\xff\nunfinished");
  // None of the next three logs is listed: this one lacks the "session-" prefix, the second has
  // its header on the second line, and the third has an id that is no string.
  write(".gemini/tmp/f/chats/chat-x.jsonl", R"({"sessionId":"x"})");
  write(".gemini/tmp/f/chats/session-late.jsonl", "\n{\"sessionId\":\"x\"}");
  write(".gemini/tmp/f/chats/session-number.jsonl", R"({"sessionId":7})");
  EXPECT_EQ(only_session_of(gemini::GeminiProvider()), R"({"cwd":"/b","id":"s","messageCount":2})");
  // A broken project file costs the session its folder but not its place in the list.
  write(".gemini/projects.json", "{");
  EXPECT_EQ(only_session_of(gemini::GeminiProvider()), R"({"id":"s","messageCount":2})");
}

TEST_F(Gemini, EmptyTwinsArePassedOverAndDeletedWithTheSession) {
  // The log with talk takes each of the three names in turn, so the result cannot depend on the
  // order in which the folder is read.
  for (const char* name : {"a", "b", "c"}) {
    for (const char* twin : {"a", "b", "c"}) write_empty_gemini_log(twin, "s");
    // Overwrites the empty twin of that name, which leaves one log with talk and two without.
    const Path log = write_gemini_log(name, "s", "talk");
    const gemini::GeminiProvider gemini;
    EXPECT_THAT(ids_of(*gemini.list_sessions()), ElementsAre("s"));
    EXPECT_EQ(gemini.locate("s"), home() / log);
    EXPECT_EQ(gemini.fts_content("s"), "talk");
    EXPECT_TRUE(gemini.delete_session("s", false));
    // The deletion must take the empty twins along. An empty folder also gives the next round a
    // clean start.
    EXPECT_THAT(names_in(log.parent_path()), IsEmpty());
  }
}

TEST_F(Gemini, OtherLogsOfOneIdAreListedAndDeletedOneByOne) {
  // With no talking log among them, neither of these two is passed over in favour of the other.
  for (const char* name : {"a", "b"}) write_empty_gemini_log(name, "silent");
  write_gemini_log("sound", "s", "talk");
  // There is talk between the invalid lines, so this log is listed in its own right and not
  // treated as an empty twin.
  write_lines(".gemini/tmp/f/chats/session-damaged.jsonl",
              {R"({"sessionId":"s"})", "\xff", R"({"type":"user","content":"talk"})", "\xff"});
  const Path twin = write_empty_gemini_log("twin", "s");
  const gemini::GeminiProvider gemini;
  EXPECT_THAT(ids_of(*gemini.list_sessions()), UnorderedElementsAre("silent", "silent", "s", "s"));
  // Takes just one of the two silent logs, and must leave the empty log of the other id alone.
  EXPECT_TRUE(gemini.delete_session("silent", false));
  EXPECT_TRUE(path_exists(twin));
  EXPECT_TRUE(gemini.delete_session("s", false));
  EXPECT_THAT(ids_of(*gemini.list_sessions()), UnorderedElementsAre("silent", "s"));
}

TEST_F(Gemini, Turns) {
  // A "role" that is present decides even when it is no string, so 5 does not fall back to "type".
  // The mere presence of "sessionId" marks a header, even with null. Parts of an array count only
  // as objects with text, which is why "c" is dropped, and an empty array gives no turn where an
  // empty string gives an empty one.
  expect_turns(
      gemini::gemini_turn,
      {
          {R"({"type":"gemini","content":"hi"})", "assistant: hi"},
          {R"({"role":"model","content":[{"text":"a"},"c",{"text":"b"}]})", "assistant: a\nb"},
          {R"({"role":"user","content":""})", "user: "},
          {R"({"role":5,"type":"user","content":"x"})", ""},
          {R"({"sessionId":null,"role":"user","content":"x"})", ""},
          {R"({"role":"user","content":[]})", ""},
      });
}

using Qwen = Sandbox;

TEST_F(Qwen, BuildsASessionFromTheLinesBeforeAnyDamage) {
  // The first "cwd" is kept although it is empty, whereas the empty branch gives way to "main".
  // The blank prompt is counted but cannot be the title. Reading stops at the invalid line, so the
  // count is 2 and not 3.
  write_lines(".qwen/projects/p/chats/a.b.jsonl",
              {R"({"cwd":"","gitBranch":""})", R"({"cwd":"/later","gitBranch":"main"})",
               R"({"type":"user","message":{"content":"  "}})",
               R"({"type":"user","message":{"content":" Fix <b>it</b> "}})", "\xff",
               R"({"type":"user","message":{"content":"unread"}})"});
  // The name fits a log, but opening a FIFO could block, so it must be left out.
  make_fifo(".qwen/projects/p/chats/fifo.jsonl");
  // The id "a.b" shows that only the last extension is cut off. The empty "cwd" stays in the
  // summary because a JSON string never counts as empty there.
  EXPECT_EQ(only_session_of(qwen::QwenProvider()),
            R"({"branch":"main","cwd":"","id":"a.b","messageCount":2,"title":"Fix <b>it</b>"})");
}

TEST_F(Qwen, Turns) {
  // The type "user" outranks the role, but "system" leaves the choice to it. Text in "content"
  // wins over "parts", while "parts" that are no array give no turn, even next to a "content"
  // array. Plain strings in an array count here, unlike in Gemini logs.
  expect_turns(qwen::qwen_turn,
               {
                   {R"({"type":"system","message":{"role":"qwen","content":"x"}})", "assistant: x"},
                   {R"({"type":"user","message":{"role":"model","parts":["x"]}})", "user: x"},
                   {R"({"message":{"role":"user","content":[{"text":"a"},"b",1]}})", "user: a\nb"},
                   {R"({"message":{"role":"user","content":"a","parts":["b"]}})", "user: a"},
                   {R"({"message":{"role":"user","parts":"x","content":["y"]}})", ""},
                   {R"({"type":"user"})", ""},
               });
}

using Factory = Sandbox;

TEST_F(Factory, TheLastStartLineDecidesTheTitleElseTheFirstRealPrompt) {
  // Each call overwrites the same log, and only the members of its last start line differ.
  const auto build = [](std::string_view last_start) {
    write_lines(".factory/sessions/p/s.jsonl",
                {R"({"type":"session_start","cwd":"/w","title":"First"})",
                 R"({"type":"message","message":{"role":"user","content":" <system-reminder>x"}})",
                 R"({"type":"message","message":{"role":"user","content":"Add\ntests"}})",
                 fmt::format(R"({{"type":"session_start","cwd":"/later",{}}})", last_start)});
    return only_session_of(factory::FactoryProvider());
  };
  // The folder comes from the first start line, unlike the title. The reminder is counted as a
  // message but is never taken as the title.
  const std::string rest = R"({"cwd":"/w","id":"s","messageCount":2,"title":)";
  // "sessionTitle" goes before "title". Its ends are trimmed, but the inner line break stays.
  EXPECT_EQ(build(R"("sessionTitle":" A\nb ","title":"x")"), rest + R"("A\nb"})");
  EXPECT_EQ(build(R"("title":"B")"), rest + R"("B"})");
  // "New Session" counts as no title, and the search does not go back to "First" but on to the
  // prompt, whose line break becomes a space.
  EXPECT_EQ(build(R"("title":"New Session")"), rest + R"("Add tests"})");
  // A "sessionTitle" of null still hides the "title" beside it, so the prompt is used again.
  EXPECT_EQ(build(R"("sessionTitle":null,"title":"B")"), rest + R"("Add tests"})");
}

TEST_F(Factory, Turns) {
  // A part needs the type "text", so the bare string and the untyped part are both dropped. The
  // outer type must be "message", and a system role gives no turn.
  expect_turns(factory::factory_turn,
               {
                   {R"({"type":"message","message":{"role":"assistant",)"
                    R"("content":["a",{"type":"text","text":"b"},{"text":"c"}]}})",
                    "assistant: b"},
                   {R"({"type":"message","message":{"role":"system","content":"x"}})", ""},
                   {R"({"type":"user","message":{"role":"user","content":"x"}})", ""},
               });
}

using FileAgents = Sandbox;

TEST_F(FileAgents, DeleteTakesTheLogAndItsSideFileOnly) {
  // Both agents get both kinds of side file, so what is left over shows that each deletes only its
  // own kind.
  for (const char* name : {"s.jsonl", "s.runtime.json", "s.settings.json"}) {
    write(Path(".qwen/projects/p/chats") / name, "");
    write(Path(".factory/sessions/p") / name, "");
  }
  // The Gemini logs are told apart by the id inside, since their names hold only "1" and "2".
  write_gemini_log("1", "s", "");
  write_gemini_log("2", "other", "");
  EXPECT_TRUE(qwen::QwenProvider().delete_session("s", false));
  EXPECT_TRUE(factory::FactoryProvider().delete_session("s", false));
  EXPECT_TRUE(gemini::GeminiProvider().delete_session("s", false));
  EXPECT_THAT(names_in(".qwen/projects/p/chats"), ElementsAre("s.settings.json"));
  EXPECT_THAT(names_in(".factory/sessions/p"), ElementsAre("s.runtime.json"));
  EXPECT_THAT(names_in(".gemini/tmp/f/chats"), ElementsAre("session-2.jsonl"));
}

TEST_F(FileAgents, SearchTextAfterAListingIsWhatAFreshLookupGives) {
  for (const char* twin : {"a", "b", "c"}) write_gemini_log(twin, "twin", twin);
  // The JSON escape puts a NUL character into the id. Such a session is listed, but its text
  // cannot be fetched.
  write_gemini_log("nul", R"(n\u0000)", "unreachable");
  const gemini::GeminiProvider listed;
  ASSERT_EQ(listed.list_sessions()->size(), 4U);

  // Each round removes the log that was just found, so whatever the listing remembered goes stale
  // and the next twin must take over, until none is left.
  for (int twins = 3; twins > 0; --twins) {
    ASSERT_TRUE(listed.fts_content("twin"));
    EXPECT_EQ(listed.fts_content("twin"), gemini::GeminiProvider().fts_content("twin"));
    ASSERT_TRUE(remove_file(*listed.locate("twin")));
  }
  EXPECT_EQ(listed.fts_content("twin"), std::nullopt);
  // The length is given because a plain literal would end at the NUL.
  EXPECT_EQ(listed.fts_content({"n\0", 2}), std::nullopt);
  // An id that the listing did not see must still be looked up on disk.
  write_gemini_log("new", "new", "since the listing");
  EXPECT_EQ(listed.fts_content("new"), "since the listing");
}

/// Counts the logs that are examined in search of an id.
class CountingProvider final : public FileProvider {
 public:
  // Borrows the Qwen line format, with its logs below "agent/logs".
  CountingProvider() : FileProvider({.root = "agent", .store = "logs"}, qwen::qwen_turn) {}

  std::string id() const override { return "counting"; }
  std::string display_name() const override { return "Counting"; }
  Result<Sessions> list_sessions() const override {
    return sessions_of(build_logs(qwen::build_session));
  }
  std::optional<Path> locate(const std::string& session_id) const override {
    return locate_among(find_logs(), session_id);
  }
  // Counts and then defers to the base class, so the answers stay those of a real provider.
  std::optional<std::string> locatable_id(const Path& log) const override {
    ++examined;
    return FileProvider::locatable_id(log);
  }

  // Mutable because the lookups that count are const.
  mutable int examined = 0;
};

TEST_F(FileAgents, SearchingEveryListedSessionIsLinear) {
  for (int i = 0; i < 50; ++i) {
    write(fmt::format("agent/logs/p/{}.jsonl", i), R"({"type":"user","message":{"content":"x"}})");
    // A folder named like a log is a candidate that never yields an id, so a search cannot end
    // early by having found everything.
    ASSERT_TRUE(create_folders(fmt::format("agent/logs/p/never-found-{}.jsonl", i)));
  }
  const CountingProvider provider;
  const Sessions sessions = provider.list_sessions().value();
  int found = 0;
  for (const AgentSession& session : sessions) found += provider.fts_content(session.id) ? 1 : 0;
  EXPECT_EQ(found, 50);
  // There are 100 candidates, 50 logs and 50 folders, and two passes over them are allowed. Going
  // through all of them for each session would take 5,000 examinations.
  EXPECT_LE(provider.examined, 2 * 100);
}

}  // namespace
}  // namespace tarnwick::providers
