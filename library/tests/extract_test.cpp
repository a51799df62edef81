/*
 * Checks how turns are drawn from session logs and how their text is cleaned and shortened. The
 * log tests write a file into the sandbox and hand a reader `string_turn`, which makes a turn of
 * each line that is a JSON string. The preview works back from the end of a log, while the
 * transcript and the search text start at its head, so each test puts its limit at the matching
 * end.
 */
#include <fcntl.h>

#include "extract/message_text.h"
#include "extract/turns.h"
#include "helpers.h"

namespace tarnwick::extract {
namespace {

TEST(MessageText, StripsWrappers) {
  // An opening tag pairs with the first closing tag of its name: in "<a><a>x</a></a>" the match
  // ends at the first "</a>", so the second one stays.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"x\n<command-name>/review</command-name>\n<command-args> 12 </command-args>", "/review 12"},
      {"<command-name> /clear </command-name>", "/clear"},
      {"<command-name></command-name>rest", ""},
      {"<system-reminder>note</system-reminder> Hello", "Hello"},
      {"</x>a <x>y</x> b<x>z</x><x>", "</x>a  b<x>"},
      {"<a><a>x</a></a>", "</a>"},
      {"<<b>z</b>", "<"},
      {"a < b <> <br> </x>y<//x> </>", "a < b <> <br> </x>y<//x> </>"},
      {"<a href=1>t</a>", "<a href=1>t</a>"},
  };
  for (const auto& [text, stripped] : cases) EXPECT_EQ(strip_command_wrappers(text), stripped);
}

TEST(MessageText, UnclosedTagsTakeLinearTime) {
  // No tag is ever closed here, so all 2.4 million bytes must come back; a fresh search to the end
  // for each "<a>" would be quadratic.
  const std::string hostile = repeat("<a><</", 400'000);
  EXPECT_EQ(strip_command_wrappers(hostile).size(), hostile.size());
}

TEST(MessageText, CutsByCharacters) {
  // Runs of white space, the no-break space included, become one space before the count, so the
  // title fits 11 exactly.
  EXPECT_EQ(truncate_title("  Fix\n\tthe \u00a0 bug  ", 11), "Fix the bug");
  // The ellipsis counts too: eight characters remain, "Fix the ", and the space before the
  // ellipsis goes.
  EXPECT_EQ(truncate_title("Fix the bug", 9), "Fix the…");
  // Only the ends are trimmed here; the two inner line breaks count towards the 4.
  EXPECT_EQ(cap_text(" 日\n\n本 ", 4), "日\n\n本");
  EXPECT_EQ(cap_text("日本語です", 4), "日本語…");
}

using LogTurns = Sandbox;

/// For logs whose turns are plain JSON strings.
std::optional<PreviewTurn> string_turn(const LineValue& line) {
  // Valid JSON that is no string, such as the 0 used as filler below, gives no turn but is still a
  // sound line.
  if (!line.text()) return std::nullopt;
  return PreviewTurn{kUser, *line.string()};
}

Strings texts_of(const Turns& turns) {
  Strings texts;
  for (const PreviewTurn& turn : turns) texts.push_back(turn.text);
  return texts;
}

TEST_F(LogTurns, PreviewKeepsTheLastTwelveThatShow) {
  std::string log;
  // Of the four lines in each round only the number shows. With the long last line, that makes 20
  // to 30 plus one, which is twelve.
  for (int i = 1; i <= 30; ++i) log += fmt::format("\"{}\"\n\" \"\n\"<a>b</a>\"\nnot json\n", i);
  log += '"' + repeat("é", 801) + "\"\r\n";
  const Strings texts = texts_of(preview_turns(write("log", log), string_turn));
  ASSERT_EQ(texts.size(), 12U);
  EXPECT_EQ(texts.front(), "20");
  EXPECT_EQ(texts.back(), repeat("é", 799) + "…");
}

TEST_F(LogTurns, PreviewLooksAt400LinesNotCountingBlankOrBrokenOnes) {
  // Only the 0 of each round counts, so 399 of them and "seen" make 400, and "too early" is one
  // too many.
  write("log", "\"too early\"\n\"seen\"\n" + repeat("0\n \u00a0\n\xff\n", 399) + "\"cut \xc3");
  EXPECT_THAT(texts_of(preview_turns("log", string_turn)), ElementsAre("seen"));
}

TEST_F(LogTurns, PreviewReadsOnlyTheTail) {
  // The file is a 64 GiB hole that takes almost no disk space, but reading it from the start would
  // take far too long.
  std::filesystem::resize_file(write("log", ""), std::uint64_t{64} << 30);
  const File log(open("log", O_WRONLY | O_APPEND));
  ASSERT_TRUE(log.write(repeat("\n\"turn\"", 12)));
  EXPECT_EQ(preview_turns("log", string_turn).size(), 12U);
}

TEST_F(LogTurns, TranscriptEndsAtABrokenLineOrItsLimit) {
  // The text is one character over 50,000, so 49,999 and the ellipsis remain. The blank line is
  // skipped, but the invalid byte ends the transcript before "c".
  write("broken", "\"a\"\n\n\"" + repeat("b", 50001) + "\"\n\xff\n\"c\"\n");
  EXPECT_EQ(texts_of(transcript_turns("broken", string_turn)),
            (Strings{"a", repeat("b", 49999) + "…"}));
  write("long", repeat("\n", 199'999) + "\"last\"\n\"beyond\"\n");
  EXPECT_THAT(texts_of(transcript_turns("long", string_turn)), ElementsAre("last"));
}

TEST_F(LogTurns, SearchTextIsRawAndBounded) {
  const auto text_of = [](const std::string& log) {
    return fts_text(write("log", log), string_turn);
  };
  // The empty first turn adds no separator, whereas the one in the middle leaves two line breaks
  // in a row.
  EXPECT_EQ(text_of("\"\"\n\" <a>a</a>\"\n\"\"\n\"b\""), " <a>a</a>\n\nb");
  // The bound is in bytes but cuts between characters: 21,333 characters of three bytes are 63,999
  // bytes.
  EXPECT_EQ(text_of('"' + repeat("日", 22000) + "\"\n\"x\""), repeat("日", 21333));
  EXPECT_EQ(text_of(repeat("0\n", 1999) + "\"last\"\n\"beyond\""), "last");
  EXPECT_EQ(text_of("\"\"\n"), std::nullopt);
}

}  // namespace
}  // namespace tarnwick::extract
