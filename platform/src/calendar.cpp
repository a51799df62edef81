/*
 * Converts between ISO text and seconds since the epoch by way of a day count that accepts any
 * month or day. Both parsers cut the text into a date and a time triple and add these up in
 * `epoch_seconds`; the strict one checks the ranges first. Formatting goes the other way through
 * std::chrono.
 */
#include "calendar.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "text/strings.h"
#include "text/utf8.h"

namespace tarnwick {
namespace {

constexpr std::size_t kDateTimeLength = std::string_view("2024-01-15T10:30:00").size();

using Triple = std::array<std::int64_t, 3>;

// Rounds down where plain division rounds towards zero: -1 by 400 gives -1, not 0. The divisor
// must be positive.
std::int64_t floor_divide(std::int64_t number, std::int64_t divisor) {
  return number / divisor - (number % divisor < 0 ? 1 : 0);
}

/// Written out because std::chrono leaves the result open for months and days out of range.
std::int64_t days_from_civil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Years are counted from March, so that a leap day is the last day of its year. Month 13 of 2024
  // becomes month 10 of the March year 2024, which is January 2025.
  const std::int64_t march_year = month < 3 ? year - 1 : year;
  const std::int64_t march_month = month < 3 ? month + 9 : month - 3;
  const std::int64_t era = floor_divide(march_year, 400);
  const std::int64_t year_of_era = march_year - 400 * era;
  // The first term is the number of days before the month: 0 for March, 31 for April, 61 for May.
  // A month far below 1 makes it negative, hence the rounding down.
  const std::int64_t day_of_year = floor_divide(153 * march_month + 2, 5) + day - 1;
  const std::int64_t day_of_era =
      365 * year_of_era + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // Every 400 years have 146,097 days. For 1970-01-01 the era is 4 and the day within it 135,080,
  // so the sum is 719,468 and the result 0.
  return 146097 * era + day_of_era - 719468;
}

std::int64_t epoch_seconds(const Triple& date, const Triple& time) {
  const auto [year, month, day] = date;
  const auto [hour, minute, second] = time;
  return days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

std::optional<Triple> parse_triple(const std::vector<std::string_view>& pieces) {
  // Pieces after the third are ignored.
  if (pieces.size() < 3) return std::nullopt;
  const auto first = parse_integer(pieces[0]);
  const auto second = parse_integer(pieces[1]);
  const auto third = parse_integer(pieces[2]);
  if (!first || !second || !third) return std::nullopt;
  return Triple{*first, *second, *third};
}

bool is_within(const Triple& values, const Triple& lowest, const Triple& highest) {
  // Each component is held to its own bounds. Comparing whole arrays would stop at the first
  // difference and let 12:75:00 pass as earlier than 23:59:60.
  return std::ranges::equal(lowest, values, std::less_equal{}) &&
         std::ranges::equal(values, highest, std::less_equal{});
}

}  // namespace

std::int64_t now_ms() {
  const auto elapsed = std::chrono::system_clock::now().time_since_epoch();
  return std::max<std::int64_t>(0, std::chrono::floor<std::chrono::milliseconds>(elapsed).count());
}

std::int64_t now_secs() { return now_ms() / 1000; }

std::optional<double> parse_iso_seconds(std::string_view text) {
  if (text.size() < kDateTimeLength) return std::nullopt;
  // A cut inside a multi-byte character is refused. As both 10 and 11 must be boundaries, the
  // separator is a single byte, but it may be any.
  for (const std::size_t cut : {10U, 11U, 19U}) {
    if (!is_char_boundary(text, cut)) return std::nullopt;
  }
  const auto date = parse_triple(split(text.substr(0, 10), '-'));
  const auto time = parse_triple(split(text.substr(11, 8), ':'));
  if (!date || !time) return std::nullopt;
  return static_cast<double>(epoch_seconds(*date, *time));
}

std::optional<std::uint64_t> parse_strict_iso_seconds(std::string_view text) {
  if (text.size() < kDateTimeLength) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T') return std::nullopt;
  const auto date = parse_triple({text.substr(0, 4), text.substr(5, 2), text.substr(8, 2)});
  const auto time = parse_triple({text.substr(11, 2), text.substr(14, 2), text.substr(17, 2)});
  // Starting at 1970 keeps the result from being negative, so the cast to unsigned cannot wrap.
  // Day 31 passes in every month: 2024-02-31 carries over to March 2.
  if (!date || !is_within(*date, {1970, 1, 1}, {9999, 12, 31})) return std::nullopt;
  // Second 60 admits a leap second, which counts as the first second of the next minute.
  if (!time || !is_within(*time, {0, 0, 0}, {23, 59, 60})) return std::nullopt;
  return static_cast<std::uint64_t>(epoch_seconds(*date, *time));
}

std::string format_iso_seconds(std::int64_t seconds) {
  const std::chrono::sys_seconds moment{std::chrono::seconds(seconds)};
  // Rounding down keeps the time of day positive before the epoch: -1 lies 86,399 seconds after
  // its midnight and gives 1969-12-31T23:59:59.
  const auto midnight = std::chrono::floor<std::chrono::days>(moment);
  const std::chrono::year_month_day date(midnight);
  const std::chrono::hh_mm_ss time(moment - midnight);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}+00:00", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     time.hours().count(), time.minutes().count(), time.seconds().count());
}

}  // namespace tarnwick
