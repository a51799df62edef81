/*
 * Checks three parts that the providers share: the search for an agent's program, the cache of
 * built sessions and the order of the session list.
 */
#include <cmath>
#include <cstdlib>

#include "fs/files.h"
#include "helpers.h"
#include "provider/resolve_binary.h"
#include "provider/scan_cache.h"

namespace tarnwick {
namespace {

using Provider = Sandbox;

TEST_F(Provider, ABinaryIsFoundOnThePathFirstAndThenInTheHome) {
  // The empty entry after the last colon means the current folder, which is where the plain "tool"
  // is found.
  setenv("PATH", "missing:folder:first:", 1);
  // Makes "folder/tool" a folder, which must be passed over although it comes before "first" in
  // the path.
  write("folder/tool/inside", "");
  const std::vector<Path> in_search_order = {
      "first/tool",
      "tool",
      home() / ".local/bin/tool",
      home() / ".npm-global/bin/tool",
      home() / ".nvm/versions/node/v20/bin/tool",
      home() / ".config/nvm/versions/node/v20/bin/tool",
      home() / ".local/share/fnm/node-versions/v20/installation/bin/tool",
  };
  for (const Path& path : in_search_order) write(path, "");
  for (const Path& path : in_search_order) {
    EXPECT_EQ(provider::resolve_binary("tool"), path);
    // Removing the match uncovers the next place in the order.
    ASSERT_TRUE(remove_file(path));
  }
  EXPECT_EQ(provider::resolve_binary("tool"), std::nullopt);
}

TEST_F(Provider, TheScanCacheBuildsOnlyWhatChanged) {
  FileScanCache cache;
  int builds = 0;
  const auto get = [&](const Path& log, double mtime) {
    // The id is the number of the build, so a repeated id proves that the cache answered.
    const auto build = [&](const Path&) { return AgentSession{.id = std::to_string(++builds)}; };
    return cache.get_or_build(log, mtime, build)->id;
  };
  write("kept", "");
  EXPECT_EQ(get("kept", 1.0), "1");
  EXPECT_EQ(get("gone", 1.0), "2");
  EXPECT_EQ(get("gone", 1.0), "2");
  EXPECT_EQ(get("kept", 1.5), "3");
  // "gone" was never written to disk, so its entry is dropped and the last call builds again.
  cache.retain_existing();
  EXPECT_EQ(get("kept", 1.5), "3");
  EXPECT_EQ(get("gone", 1.0), "4");
}

TEST(SessionOrder, IsTotalAndStable) {
  // Plain comparison would call the two zeros equal and keep their input order, with minus zero
  // first. It would also give no place to the NaN, which must come out on top.
  Sessions sessions = {
      {.id = "minus zero", .lastActivity = -0.0}, {.id = "first tie", .lastActivity = 5},
      {.id = "zero", .lastActivity = 0.0},        {.id = "nan", .lastActivity = std::nan("")},
      {.id = "second tie", .lastActivity = 5},    {.id = "negative", .lastActivity = -1},
  };
  sort_newest_first(sessions);
  EXPECT_THAT(ids_of(sessions),
              ElementsAre("nan", "first tie", "second tie", "zero", "minus zero", "negative"));
}

}  // namespace
}  // namespace tarnwick
