// What Unicode knows about characters: white space, letter case and printability.
// Every text is valid UTF-8, and white space is the White_Space property.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

std::string_view trim(std::string_view text);
std::string_view trim_end(std::string_view text);
bool is_blank(std::string_view text);

/// Removes the first run of characters that are not white space, and all before it, from `text`.
/// Gives that run, which is empty when there is none left.
std::string_view pop_word(std::string_view& text);

/// The full lower-case mapping, which may change the length of a character.
std::string to_lower(std::string_view text);

struct ByteRange {
  std::size_t begin = 0;
  std::size_t end = 0;

  bool operator==(const ByteRange&) const = default;
};

/// Finds the first `lower_case_needle` in the lower-case form of `text`, and tells which
/// characters of `text` itself it stands for.
std::optional<ByteRange> find_ignoring_case(std::string_view text,
                                            std::string_view lower_case_needle);

/// The text in double quotes, with whatever a terminal would not show plainly escaped.
std::string debug_quoted(std::string_view text);

}  // namespace tarnwick
