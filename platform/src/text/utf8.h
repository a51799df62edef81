// The UTF-8 encoding. A character is one Unicode scalar value.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

inline constexpr std::size_t kMaxCharBytes = 4;

bool is_valid_utf8(std::string_view bytes);

/// Replaces every invalid sequence by U+FFFD.
std::string to_valid_utf8(std::string_view bytes);

/// Removes the first character from a non-empty text. An invalid sequence reads as U+FFFD.
char32_t pop_char(std::string_view& text);

void append_char(std::string& text, char32_t character);

/// The first `count` characters, or the whole text when it has no more.
std::string_view first_chars(std::string_view text, std::size_t count);

bool is_char_boundary(std::string_view text, std::size_t offset);

/// The nearest boundary at or before `offset`, which may lie past the end.
std::size_t floor_char_boundary(std::string_view text, std::size_t offset);

/// The nearest boundary at or after `offset`, and at most the end of the text.
std::size_t ceil_char_boundary(std::string_view text, std::size_t offset);

}  // namespace tarnwick
