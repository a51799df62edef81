/*
 * Decodes, encodes and cuts UTF-8. Decoding goes through pop_char, which copes with invalid bytes;
 * the boundary functions look only at whether a byte is a trail byte, and first_chars counts
 * characters by them.
 */
#include "text/utf8.h"

#include <simdjson.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace tarnwick {

bool is_valid_utf8(std::string_view bytes) {
  return bytes.empty() || simdjson::validate_utf8(bytes);
}

std::string to_valid_utf8(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  std::string text;
  while (!bytes.empty()) append_char(text, pop_char(bytes));
  return text;
}

// ICU's macros narrow on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"

char32_t pop_char(std::string_view& text) {
  const auto* const bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t length = 0;
  UChar32 character = 0;
  // Moves on by at least one byte even when the sequence is invalid, so loops that pop until the
  // text is empty come to an end.
  U8_NEXT_OR_FFFD(bytes, length, text.size(), character);
  text.remove_prefix(length);
  return static_cast<char32_t>(character);
}

void append_char(std::string& text, char32_t character) {
  std::array<char, kMaxCharBytes> bytes{};
  std::size_t length = 0;
  // This macro checks nothing, so `character` must be a valid scalar value.
  U8_APPEND_UNSAFE(bytes, length, character);
  text.append(bytes.data(), length);
}

#pragma GCC diagnostic pop

std::string_view first_chars(std::string_view text, std::size_t count) {
  // A character takes at least one byte, so a text this short can't hold more than `count`.
  if (text.size() <= count) return text;
  std::size_t end = 0;
  for (; count > 0 && end < text.size(); --count) end = ceil_char_boundary(text, end + 1);
  return text.substr(0, end);
}

bool is_char_boundary(std::string_view text, std::size_t offset) {
  return offset < text.size() ? !U8_IS_TRAIL(text[offset]) : offset == text.size();
}

std::size_t floor_char_boundary(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  while (offset > 0 && !is_char_boundary(text, offset)) --offset;
  return offset;
}

std::size_t ceil_char_boundary(std::string_view text, std::size_t offset) {
  // The end of the text is a boundary, so this clamp is what stops the loop below.
  offset = std::min(offset, text.size());
  while (!is_char_boundary(text, offset)) ++offset;
  return offset;
}

}  // namespace tarnwick
