/*
 * Checks the file helpers against a real file system: error texts, modification times, and
 * replacement that is whole or leaves no trace. Each test runs in its own sandbox folder, so the
 * relative paths resolve there.
 */
#include "fs/files.h"

#include "fs/pending_file.h"
#include "sandbox.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using Files = Sandbox;

TEST_F(Files, ErrorsReadAsUsersKnowThem) {
  write("file", "\xff");
  EXPECT_EQ(error_of(read_file("none")), "No such file or directory (os error 2)");
  EXPECT_EQ(error_of(read_text_file("file")), "stream did not contain valid UTF-8");
  EXPECT_EQ(error_of(create_folders("file")), "File exists (os error 17)");
  EXPECT_EQ(error_of(create_folders("file/a/b")), "Not a directory (os error 20)");
  // The explicit length of 6 keeps the NUL and the `x`; as a plain literal the name would end at
  // `file`.
  EXPECT_EQ(error_of(remove_file(std::string("file\0x", 6))),
            "file name contained an unexpected NUL byte");
}

TEST_F(Files, ModificationTimeFollowsLinksAndNeedsTheEpoch) {
  set_mtime(write("file", ""), 100.5);
  fs::create_symlink("file", "link");
  EXPECT_EQ(mtime_secs("link"), 100.5);
  // Five seconds before 1970, for which there is no time to report.
  set_mtime("file", -5);
  EXPECT_EQ(mtime_secs("file"), std::nullopt);
}

TEST_F(Files, ReplacingKeepsModeAndLinks) {
  fs::permissions(write("real/file", "old"), fs::perms(0640));
  fs::create_symlink("file", "real/hop");
  // Two links in a row, and the second target is relative to `real`, so the replacement must
  // resolve each hop from the folder of its link.
  fs::create_symlink("real/hop", "link");
  fs::create_symlink("real/new", "dangling");
  ASSERT_TRUE(replace_file("link", "new"));
  ASSERT_TRUE(replace_file("dangling", "first"));
  EXPECT_TRUE(fs::is_symlink("link") && fs::is_symlink("dangling"));
  EXPECT_EQ(read("real/file"), "new");
  EXPECT_EQ(read("real/new"), "first");
  EXPECT_EQ(file_info("real/file")->mode, 0640U);
  // Also shows that no temporary file stays beside the targets.
  EXPECT_THAT(names_in("real"), UnorderedElementsAre("file", "hop", "new"));
}

TEST_F(Files, AnAbandonedReplacementLeavesNoTrace) {
  write("file", "old");
  {
    // Goes out of scope without a `commit`, which must remove the half-written file.
    const auto pending = PendingFile::create("file");
    ASSERT_TRUE(pending->file().write("half"));
  }
  EXPECT_EQ(read("file"), "old");
  EXPECT_THAT(names_in("."), ElementsAre("file"));
}

TEST_F(Files, OnlyRegularFilesAreReplaced) {
  // Opening a FIFO for writing can block until a reader comes, so it has to be recognised first.
  make_fifo("fifo");
  EXPECT_EQ(error_of(replace_file("fifo", "")), "not a regular file");
  EXPECT_EQ(error_of(replace_file(".", "")), "Is a directory (os error 21)");
}

TEST_F(Files, ATemporaryFileNeverTakesOverWhatIsThere) {
  write("taken", "theirs");
  // The link dangles. Creating a file through it would make `elsewhere`, which the listing below
  // would show.
  fs::create_symlink("elsewhere", "link");
  EXPECT_FALSE(TemporaryFile::create("taken", 0600));
  EXPECT_FALSE(TemporaryFile::create("link", 0600));
  EXPECT_EQ(read("taken"), "theirs");
  EXPECT_THAT(names_in("."), UnorderedElementsAre("taken", "link"));
}

}  // namespace
}  // namespace tarnwick
