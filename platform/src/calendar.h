// Clocks and dates. Every time is UTC and counts from the Unix epoch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

/// Milliseconds on the system clock; 0 when it is set before the epoch.
std::int64_t now_ms();

/// Whole seconds on the system clock; 0 when it is set before the epoch.
std::int64_t now_secs();

/// Reads a time that begins like "2024-01-15T10:30:00". Fraction and zone are ignored, and a
/// component out of range carries over: month 13 is January of the next year.
std::optional<double> parse_iso_seconds(std::string_view text);

/// Like `parse_iso_seconds`, but the date must be punctuated as shown there, no component may be
/// out of range, and the year is 1970 or later.
std::optional<std::uint64_t> parse_strict_iso_seconds(std::string_view text);

/// Writes a time as "2026-01-02T03:04:05+00:00".
std::string format_iso_seconds(std::int64_t seconds);

}  // namespace tarnwick
