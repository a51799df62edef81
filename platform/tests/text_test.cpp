/*
 * Checks the text helpers on input where bytes, characters and letter case do not line up.
 */
#include "sandbox.h"
#include "text/strings.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace tarnwick {
namespace {

// Moves the needle through 80 offsets. `acba` has the same letters in another order, and the last
// check cuts off the needle's final byte.
TEST(Text, FindsANeedleAtEveryOffset) {
  for (std::size_t before = 0; before < 80; ++before) {
    for (const std::size_t after : {0U, 1U, 40U}) {
      const std::string text = repeat("a", before) + "abca" + repeat("a", after);
      EXPECT_TRUE(contains(text, "abca")) << text;
      EXPECT_TRUE(contains(text, "c")) << text;
      EXPECT_FALSE(contains(text, "acba")) << text;
      EXPECT_FALSE(contains(std::string_view(text).substr(0, before + 3), "abca")) << text;
    }
  }
  EXPECT_TRUE(contains("", ""));
}

TEST(Text, TrimsUnicodeWhiteSpaceOnly) {
  EXPECT_EQ(trim("\u3000\u0085 a\u00a0b\u2028\t"), "a\u00a0b");
  EXPECT_EQ(trim("\x1f\u200b"), "\x1f\u200b");
  EXPECT_EQ(trim(" \n"), "");
}

// The cut-off `\xe2\x82` counts as one sequence, but the three bytes of an encoded surrogate count
// as three.
TEST(Text, ReplacesEachInvalidSequenceOnce) {
  EXPECT_EQ(to_valid_utf8("a\xe2\x82z\xff\xfeé\xed\xa0\x80"), "a�z��é���");
}

TEST(Text, LowersCaseFully) { EXPECT_EQ(to_lower("ΟΔΟΣ ΣΑ İ É"), "οδος σα i̇ é"); }

// Lowering changes lengths: `İ` grows from 2 bytes to 3, and the Kelvin sign shrinks from 3 to 1.
// Ranges must be in original bytes, so `FOO` starts at 3 * 2 + 1 = 7. A match on part of a lowered
// `İ` covers the whole letter.
TEST(Text, PlacesAMatchInTheOriginalText) {
  EXPECT_EQ(find_ignoring_case("İİİ FOO", "foo"), (ByteRange{7, 10}));
  EXPECT_EQ(find_ignoring_case("\u212a\u212a!", "k!"), (ByteRange{3, 7}));
  EXPECT_EQ(find_ignoring_case("aİb", "i"), (ByteRange{1, 3}));
  EXPECT_EQ(find_ignoring_case("abc", "x"), std::nullopt);
}

TEST(Text, QuotesWhatWouldNotShow) {
  EXPECT_EQ(debug_quoted("a\"'\\\t\r\n é\x7f\u0301\u00a0\u200b"),
            R"("a\"'\\\t\r\n é\u{7f}\u{301}\u{a0}\u{200b}")");
  EXPECT_EQ(debug_quoted(std::string(1, '\0')), R"("\0")");
}

}  // namespace
}  // namespace tarnwick
