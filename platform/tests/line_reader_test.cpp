/*
 * Compares reading a file's lines forwards and backwards, and reading each line as a JSON value.
 * `lines_of` drains either reader into strings, so the tests can compare the two directions with
 * each other and with plain splitting.
 */
#include "fs/line_reader.h"

#include <algorithm>

#include "fs/reverse_line_reader.h"
#include "json/line_value.h"
#include "sandbox.h"
#include "text/strings.h"

namespace tarnwick {
namespace {

using LineReading = Sandbox;

// Takes a temporary or a named reader; a named one can still be asked for its count afterwards.
template <typename Reader>
Strings lines_of(Reader&& reader) {
  Strings lines;
  while (const auto line = reader.next()) lines.emplace_back(line->text());
  return lines;
}

// A carriage return is dropped just before a line feed. It stays inside a line, and at the end of
// a last line without a line feed.
TEST_F(LineReading, DropsLineEndsAndNeedsNoFinalOne) {
  EXPECT_THAT(lines_of(LineReader(write("f", "a\r\n\nb\rc\nd\r"))),
              ElementsAre("a", "", "b\rc", "d\r"));
}

// The third line is not valid UTF-8, so even a limit of 100 gives two lines. The count is that of
// line feeds, 4, which leaves out `unfinished`.
TEST_F(LineReading, StopsAtTheLimitOrABadLineButStillCountsAll) {
  write("f", "a\nb\n\xff\nc\nunfinished");
  for (const std::size_t limit : {1U, 100U}) {
    LineReader reader("f", limit);
    EXPECT_EQ(lines_of(reader).size(), std::min<std::size_t>(limit, 2));
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.count_lines(), 4U);
  }
}

TEST_F(LineReading, BothDirectionsAgreeAcrossBlockBorders) {
  Strings lines;
  // The line feeds after the lines of 1 and 32767 bytes fall on offsets 16384 and 49152, both
  // multiples of 16384.
  for (const std::size_t length : {0U, 16381U, 1U, 32767U, 700'000U, 0U, 131072U, 5U}) {
    lines.push_back(repeat("0123456789", length / 10 + 1).substr(0, length));
  }
  write_lines("f", lines);
  // Compared inside `EXPECT_TRUE` because a failing `EXPECT_EQ` would print some 880 kB.
  EXPECT_TRUE(lines_of(LineReader("f")) == lines);
  EXPECT_EQ(LineReader("f").count_lines(), lines.size());
  // Backwards, the empty piece after the last line feed counts as a line and comes first.
  lines.emplace_back();
  std::ranges::reverse(lines);
  EXPECT_TRUE(lines_of(ReverseLineReader("f")) == lines);
}

TEST_F(LineReading, BackwardsGivesThePiecesOfAFileCutAnywhere) {
  const std::string whole = "\né\r\n\nlast\n";
  for (std::size_t size = 1; size <= whole.size(); ++size) {
    const std::string cut = whole.substr(0, size);
    // Splits at line feeds alone, so the carriage return stays in its piece. A cut of 2 bytes
    // leaves half of `é`, which must come back too.
    const auto pieces = split(cut, '\n');
    EXPECT_EQ(lines_of(ReverseLineReader(write("f", cut))),
              Strings(pieces.rbegin(), pieces.rend()));
  }
}

TEST_F(LineReading, WhatIsNoRegularFileHasNoLinesAndDoesNotBlock) {
  make_fifo("fifo");
  // Plain reading would wait for a writer on the FIFO and never reach the end of `/dev/zero`.
  for (const char* path : {"fifo", ".", "missing", "/dev/zero"}) {
    EXPECT_THAT(lines_of(LineReader(path)), IsEmpty()) << path;
    EXPECT_THAT(lines_of(ReverseLineReader(path)), IsEmpty()) << path;
    EXPECT_EQ(LineReader(path).count_lines(), std::nullopt) << path;
  }
}

TEST_F(LineReading, ALineIsExactlyOneJsonValue) {
  LineReader lines(write_lines("f", {R"( {"a":1,"a":2,"b":2.0,"c":-1} )", "{} {}", "", "12", "3"}));
  const LineValue first = *next_value(lines);
  EXPECT_EQ(first["a"].u64(), 2U);
  EXPECT_FALSE(first["b"].u64() || first["c"].u64() || first["a"]["deeper"].exists());
  // Two values on one line, then an empty line: each gives a value that does not exist but uses up
  // its line, so 12 comes next.
  EXPECT_FALSE(next_value(lines)->exists());
  EXPECT_FALSE(next_value(lines)->exists());
  EXPECT_EQ(next_value(lines)->u64(), 12U);
}

TEST_F(LineReading, HalfASurrogatePairReadsAsTheReplacementCharacter) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {R"("cut \ud83d")", "cut �"},
      {R"("\uDE00 cut")", "� cut"},
      {R"("\ud83d\u0041")", "�A"},
      {R"("\ud83d\ud83c\udfee\udfee")", "�🏮�"},
      {R"("\\ud83d \\\ud83d\\udc00")", R"(\ud83d \�\udc00)"},
      {R"("\ud83d \ud8")", std::nullopt},
  };
  for (const auto& [line, text] : cases) {
    LineReader lines(write("f", line));
    EXPECT_EQ(next_value(lines)->string(), text) << line;
  }
}

}  // namespace
}  // namespace tarnwick
