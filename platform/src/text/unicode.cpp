/*
 * Classifies characters by ICU's property tables and walks text character by character with the
 * helpers of text/utf8.h. Trimming, blankness and word splitting share one white space test, so
 * they agree on where a word ends. The search without case looks in a lowered copy, then walks the
 * original again to turn the hit into offsets there.
 */
#include "text/unicode.h"

#include <fmt/core.h>
#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/uchar.h>

#include <cstdint>

#include "text/utf8.h"

namespace tarnwick {
namespace {

bool is_white_space(char32_t character) {
  return u_isUWhiteSpace(static_cast<UChar32>(character)) != 0;
}

/// Removes the characters at the front for as long as `test` holds, and gives them.
template <typename Test>
std::string_view pop_while(std::string_view& text, Test test) {
  const std::string_view whole = text;
  // The character that fails the test is popped from `rest` only. As `text` catches up after a
  // pass, it still starts with that character.
  for (std::string_view rest = text; !rest.empty() && test(pop_char(rest));) text = rest;
  return whole.substr(0, whole.size() - text.size());
}

std::string_view trim_start(std::string_view text) {
  pop_while(text, is_white_space);
  return text;
}

/// Walks `text` and its lower-case form in step, to place a range of the latter in the former.
ByteRange range_before_lowering(std::string_view text, ByteRange lowered) {
  ByteRange original;
  // Take "İa" and a hit on "a". "İ" has 2 bytes but 3 when lowered, so the hit is 3 to 4. The
  // first step reaches 3 and moves both ends to 2; the second moves only the end, giving 2 to 3. A
  // hit that begins inside a lowered character takes in the whole original one.
  for (std::size_t lowered_offset = 0; lowered_offset < lowered.end;) {
    const std::string_view character = first_chars(text.substr(original.end), 1);
    lowered_offset += character.size() == 1 ? 1 : to_lower(character).size();
    original.end += character.size();
    if (lowered_offset <= lowered.begin) original.begin = original.end;
  }
  return original;
}

bool shows_plainly(char32_t character) {
  constexpr std::uint32_t kHidden = U_GC_C_MASK | U_GC_Z_MASK | U_GC_M_MASK;
  return character == ' ' || (U_GET_GC_MASK(static_cast<UChar32>(character)) & kHidden) == 0;
}

std::optional<std::string_view> short_escape(char32_t character) {
  switch (character) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\t': return "\\t";
    case '\r': return "\\r";
    case '\n': return "\\n";
    case '\0': return "\\0";
    default: return std::nullopt;
  }
}

}  // namespace

std::string_view trim(std::string_view text) { return trim_end(trim_start(text)); }

std::string_view trim_end(std::string_view text) {
  while (!text.empty()) {
    // Steps back to the start of the last character, so a space of several bytes is tested whole.
    // For "a" and U+3000, 4 bytes, it goes from 3 down to 1.
    const std::size_t last = floor_char_boundary(text, text.size() - 1);
    if (!is_blank(text.substr(last))) break;
    text = text.substr(0, last);
  }
  return text;
}

bool is_blank(std::string_view text) { return trim_start(text).empty(); }

std::string_view pop_word(std::string_view& text) {
  text = trim_start(text);
  return pop_while(text, [](char32_t character) { return !is_white_space(character); });
}

std::string to_lower(std::string_view text) {
  const auto length = static_cast<std::int32_t>(text.size());
  std::string lowered;
  icu::StringByteSink<std::string> sink(&lowered, length);
  UErrorCode status = U_ZERO_ERROR;
  const char* const root_locale = "";
  icu::CaseMap::utf8ToLower(root_locale, 0, {text.data(), length}, sink, nullptr, status);
  return lowered;
}

std::optional<ByteRange> find_ignoring_case(std::string_view text,
                                            std::string_view lower_case_needle) {
  const std::size_t begin = to_lower(text).find(lower_case_needle);
  if (begin == std::string::npos) return std::nullopt;
  return range_before_lowering(text, {begin, begin + lower_case_needle.size()});
}

std::string debug_quoted(std::string_view text) {
  std::string quoted = "\"";
  while (!text.empty()) {
    const char32_t character = pop_char(text);
    // Goes first, since a quote or backslash would pass shows_plainly and be left unescaped.
    if (const auto escape = short_escape(character)) {
      quoted += *escape;
    } else if (shows_plainly(character)) {
      append_char(quoted, character);
    } else {
      quoted += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(character));
    }
  }
  return quoted + '"';
}

}  // namespace tarnwick
