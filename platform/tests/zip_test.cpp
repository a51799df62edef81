/*
 * Writes archives with `ZipWriter` and reads them back with `ZipReader`, to show that names and
 * contents survive and that damage or a failed write never replaces a good file.
 */
#include "fs/files.h"
#include "sandbox.h"
#include "zip/reader.h"
#include "zip/writer.h"

namespace tarnwick {
namespace {

using Zip = Sandbox;

Result<void> extract(const Path& zip, const std::string& name, const Path& to) {
  const ZipReader archive = TRY(File::open(zip).and_then(ZipReader::open));
  return TRY(archive.open_entry(name)).extract_to(to);
}

TEST_F(Zip, ADamagedArchiveNeverYieldsWrongBytes) {
  const std::string content = repeat("a line of the log\n", 20) + "end";
  ZipWriter writer;
  ASSERT_TRUE(writer.add_file("é/log", write("source", content)));
  ASSERT_TRUE(writer.write_to("good.zip"));
  ASSERT_TRUE(extract("good.zip", "é/log", "out"));

  const std::string good = read("good.zip");
  for (std::size_t at = 0; at < good.size(); ++at) {
    // Each byte is once set to 0 and once has two bits flipped, so a byte that is already 0 gets
    // changed as well.
    for (const int wrong : {0, good[at] ^ 0x11}) {
      std::string damaged = good;
      damaged[at] = static_cast<char>(wrong);
      // Either outcome is fine, since some bytes, such as the date, do not affect the content.
      // `out` must hold the right text both times, because a failed extraction leaves the earlier
      // file.
      ignore_failure(extract(write("bad.zip", damaged), "é/log", "out"));
      ASSERT_EQ(read("out"), content) << at;
    }
    // The directory of a ZIP archive is at its end, so any shortened copy must fail.
    EXPECT_FALSE(extract(write("bad.zip", good.substr(0, at)), "é/log", "out")) << at;
  }
  EXPECT_THAT(names_in("."), UnorderedElementsAre("source", "good.zip", "bad.zip", "out"));
}

TEST_F(Zip, AnyFileNameComesBackAsItWas) {
  const Strings names = {"plain", "日本語", "escape\x1b", "é\x01"};
  ZipWriter writer;
  for (const std::string& name : names) writer.add_bytes(name, "");
  ASSERT_TRUE(writer.write_to("out.zip"));
  EXPECT_EQ(File::open("out.zip").and_then(ZipReader::open)->entry_names(), names);
}

TEST_F(Zip, AFailedWriteLeavesTheOldFile) {
  write("out.zip", "old");
  ZipWriter twice;
  twice.add_bytes("a", "1");
  // Adding the same name twice is accepted here and refused in `write_to`.
  twice.add_bytes("a", "2");
  EXPECT_THAT(error_of(twice.write_to("out.zip")), StartsWith("invalid Zip archive: "));

  ZipWriter vanished;
  ASSERT_TRUE(vanished.add_file("a", write("source", "1")));
  // Gone after `add_file` has checked it, so the failure appears while the archive is written,
  // with the text of the system error.
  ASSERT_TRUE(remove_file("source"));
  EXPECT_EQ(error_of(vanished.write_to("out.zip")), "No such file or directory (os error 2)");

  EXPECT_EQ(read("out.zip"), "old");
  EXPECT_THAT(names_in("."), ElementsAre("out.zip"));
}

}  // namespace
}  // namespace tarnwick
