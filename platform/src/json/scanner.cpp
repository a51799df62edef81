/*
 * Scans a JSON text one token at a time, with offset_ as the only state that moves. peek skips
 * blanks and stops on the first byte of a token, and the number and word readers start from there
 * without skipping blanks themselves. Reading builds a value, while skipping uses the same grammar
 * but leaves out the number range, surrogate pairing and UTF-8 checks. Faults get their line and
 * column from an offset, so how much was consumed before a fault decides the place it reports.
 */
#include "json/scanner.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "text/utf8.h"

namespace tarnwick {
namespace {

constexpr std::string_view kEndInValue = "EOF while parsing a value";
constexpr std::string_view kLoneSurrogate = "lone leading surrogate in hex escape";

template <typename Integer>
std::optional<Integer> parse_whole(std::string_view digits, int base = 10) {
  // Absent unless all of `digits` is one number that fits: from_chars stops at the point in
  // "12.5", and reports an error when the value is out of range. It takes a minus sign only for
  // signed types.
  Integer number = 0;
  const char* const end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, number, base);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return number;
}

bool starts_number(char byte) { return byte == '-' || (byte >= '0' && byte <= '9'); }

}  // namespace

std::optional<char> JsonScanner::peek() {
  // With only blanks left the search gives npos, which min turns into the text's size, the value
  // at_end compares with.
  offset_ = std::min(text_.find_first_not_of(" \t\n\r", offset_), text_.size());
  if (at_end()) return std::nullopt;
  return text_[offset_];
}

// peek must run first, since it moves offset_ past the blanks that accept_byte would not skip.
bool JsonScanner::accept(char mark) { return peek() && accept_byte(mark); }

bool JsonScanner::accept_byte(char byte) {
  if (at_end() || text_[offset_] != byte) return false;
  ++offset_;
  return true;
}

Failure JsonScanner::fault_at(std::size_t offset, std::string_view what) const {
  const std::string_view consumed = text_.substr(0, offset);
  const std::size_t last_line_feed = consumed.rfind('\n');
  const std::size_t line_start = last_line_feed == std::string_view::npos ? 0 : last_line_feed + 1;
  return failure("{} at line {} column {}", what, 1 + std::ranges::count(consumed, '\n'),
                 consumed.size() - line_start);
}

Result<Json> JsonScanner::read_scalar() {
  const std::optional<char> first = peek();
  if (!first) return fault(kEndInValue);
  if (starts_number(*first)) return read_number();
  switch (*first) {
    case '"': return Json(TRY(read_string()));
    case 't': return read_word("true", true);
    case 'f': return read_word("false", false);
    case 'n': return read_word("null", nullptr);
    default: return fault_ahead("expected value");
  }
}

Result<void> JsonScanner::skip_scalar() {
  // At the end of the text the blank matches neither branch and falls to read_scalar, which
  // reports the end.
  const char first = peek().value_or(' ');
  if (first == '"') {
    TRY(scan_string(Surrogates::Unchecked));
  } else if (starts_number(first)) {
    TRY(scan_number());
  } else {
    TRY(read_scalar());
  }
  return {};
}

Result<Json> JsonScanner::read_word(std::string_view word, Json value) {
  // What follows the word is not looked at: "truex" gives true and leaves the x for the next read.
  for (const char letter : word) {
    if (at_end()) return fault(kEndInValue);
    if (!accept_byte(letter)) return fault_ahead("expected ident");
  }
  return value;
}

Result<Json> JsonScanner::read_number() {
  const std::string_view token = TRY(scan_number());
  // Unsigned is tried first, so a whole number without a minus sign is stored as unsigned whenever
  // it fits. One past the 64-bit range, such as 18446744073709551616, fails both integer attempts
  // and becomes a double.
  if (const auto natural = parse_whole<std::uint64_t>(token)) return Json(*natural);
  // Only a double keeps the sign of "-0".
  const auto negative = parse_whole<std::int64_t>(token);
  if (negative && *negative != 0) return Json(*negative);
  // Unlike from_chars, strtod tells too small (which rounds to zero) from too large.
  const double number = std::strtod(std::string(token).c_str(), nullptr);
  if (std::isinf(number)) return fault("number out of range");
  return Json(number);
}

Result<std::string_view> JsonScanner::scan_number() {
  const std::size_t begin = offset_;
  accept_byte('-');
  if (!accept_byte('0')) TRY(scan_digits());
  // Can only hold after a leading zero, since scan_digits takes every digit it finds. This is what
  // refuses "012".
  if (at_digit()) return fault_ahead("invalid number");
  if (accept_byte('.')) TRY(scan_digits());
  if (accept_byte('e') || accept_byte('E')) {
    if (!accept_byte('+')) accept_byte('-');
    TRY(scan_digits());
  }
  return text_.substr(begin, offset_ - begin);
}

// Asks for at least one digit, so "-", "1." and "1e" are all refused.
Result<void> JsonScanner::scan_digits() {
  if (at_end()) return fault(kEndInValue);
  if (!at_digit()) return fault_ahead("invalid number");
  while (at_digit()) ++offset_;
  return {};
}

Result<std::string> JsonScanner::read_string() {
  std::string text = TRY(scan_string(Surrogates::MustPair));
  // Checked once on the finished text, so the fault is placed after the closing quotation mark.
  if (!is_valid_utf8(text)) return fault("invalid unicode code point");
  return text;
}

Result<std::string> JsonScanner::scan_string(Surrogates surrogates) {
  // The byte is taken as unsigned because a UTF-8 byte from 0x80 up could be negative as a char
  // and pass for a control character.
  const auto is_special = [](unsigned char byte) {
    return byte == '"' || byte == '\\' || byte < 0x20;
  };
  accept('"');
  std::string text;
  while (true) {
    const std::string_view rest = text_.substr(offset_);
    // Bytes up to the next special one are copied in one go. If there is none, the run reaches the
    // end and take_string_byte reports it.
    const std::string_view plain(rest.begin(), std::ranges::find_if(rest, is_special));
    text += plain;
    offset_ += plain.size();

    const char special = TRY(take_string_byte());
    if (special == '"') return text;
    if (special != '\\') {
      return fault("control character (\\u0000-\\u001F) found while parsing a string");
    }
    append_char(text, TRY(read_escape(surrogates)));
  }
}

Result<char> JsonScanner::take_string_byte() {
  if (at_end()) return fault("EOF while parsing a string");
  return text_[offset_++];
}

Result<char32_t> JsonScanner::read_escape(Surrogates surrogates) {
  switch (TRY(take_string_byte())) {
    case '"': return U'"';
    case '\\': return U'\\';
    case '/': return U'/';
    case 'b': return U'\b';
    case 'f': return U'\f';
    case 'n': return U'\n';
    case 'r': return U'\r';
    case 't': return U'\t';
    // Unchecked takes each half of a pair alone, which is enough for skip_scalar because it drops
    // the text.
    case 'u': return surrogates == Surrogates::MustPair ? read_unicode_escape() : read_hex_digits();
    default: return fault("invalid escape");
  }
}

Result<char32_t> JsonScanner::read_unicode_escape() {
  const char32_t first = TRY(read_hex_digits());
  if (!U16_IS_SURROGATE(first)) return first;
  if (!U16_IS_LEAD(first)) return fault(kLoneSurrogate);
  for (const char expected : {'\\', 'u'}) {
    if (TRY(take_string_byte()) != expected) return fault("unexpected end of hex escape");
  }
  const char32_t second = TRY(read_hex_digits());
  if (!U16_IS_TRAIL(second)) return fault(kLoneSurrogate);
  return static_cast<char32_t>(U16_GET_SUPPLEMENTARY(first, second));
}

Result<char32_t> JsonScanner::read_hex_digits() {
  // Four bytes are taken before any is judged, so a wrong digit is reported after the fourth.
  std::string digits;
  while (digits.size() < 4) digits += TRY(take_string_byte());
  const auto unit = parse_whole<std::uint16_t>(digits, 16);
  if (!unit) return fault("invalid escape");
  return static_cast<char32_t>(*unit);
}

}  // namespace tarnwick
