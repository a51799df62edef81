/*
 * Checks the conversion between ISO text and Unix seconds, holding a lenient and a strict parser
 * against the same inputs.
 */
#include "calendar.h"

#include "sandbox.h"

namespace tarnwick {
namespace {

// Neither parser accepts just a part of what the other does: the strict one refuses month 13 but
// takes dots in the time. Both ignore fraction and offset, and both carry over:
// 2023-02-31T23:59:60 becomes 4 March, 00:00:00.
TEST(Calendar, ReadsTimesLenientlyOrStrictly) {
  const struct {
    const char* text;
    std::optional<double> lenient;
    std::optional<std::uint64_t> strict;
  } cases[] = {
      {"2024-01-15T10:30:00.123+02:00", 1705314600, 1705314600},
      {"2024-01-15 10:30:00", 1705314600, {}},
      {"2024-01-15T10.30.00", {}, 1705314600},
      {"1969-12-31T23:59:59Z", -1, {}},
      {"0000-01-01T00:00:00", -62167219200, {}},
      {"2024-13-01T00:00:00", 1735689600, {}},
      {"2023-02-31T23:59:60", 1677888000, 1677888000},
      {"2024-01-15T24:00:00", 1705363200, {}},
      {"2024-01-15", {}, {}},
      {"2024-01-xxT10:30:00", {}, {}},
      {"2024-01-15é0:30:000", {}, {}},
  };
  for (const auto& [text, lenient, strict] : cases) {
    EXPECT_EQ(parse_iso_seconds(text), lenient) << text;
    EXPECT_EQ(parse_strict_iso_seconds(text), strict) << text;
  }
}

TEST(Calendar, WritesTimesInUtc) {
  EXPECT_EQ(format_iso_seconds(0), "1970-01-01T00:00:00+00:00");
  EXPECT_EQ(format_iso_seconds(1709175845), "2024-02-29T03:04:05+00:00");
}

}  // namespace
}  // namespace tarnwick
