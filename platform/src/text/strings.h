// Operations on text as plain bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarnwick {

bool contains(std::string_view text, std::string_view needle);

/// The pieces between the separators, empty ones included.
std::vector<std::string_view> split(std::string_view text, char separator);

/// Reads an optional "+" or "-" followed by decimal digits, and nothing else.
std::optional<std::int64_t> parse_integer(std::string_view text);

}  // namespace tarnwick
