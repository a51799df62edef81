/*
 * Parses a line in place with simdjson and wraps the result, so that a lookup on a missing or
 * mistyped value gives another missing value instead of an error. Only a line refused for a bad
 * string is copied, mended by `replace_unpaired_surrogates` and parsed again.
 */
#include "json/line_value.h"

#include <unicode/utf16.h>

#include <charconv>

namespace tarnwick {
namespace {

constexpr std::string_view kReplacementEscape = "\\ufffd";
constexpr std::size_t kEscapeSize = kReplacementEscape.size();

/// The code unit of the `\uXXXX` that `text` begins with; 0 when it begins otherwise.
std::uint16_t escaped_unit(std::string_view text) {
  std::uint16_t unit = 0;
  if (text.size() >= kEscapeSize && text.starts_with("\\u")) {
    std::from_chars(text.data() + 2, text.data() + kEscapeSize, unit, 16);
  }
  return unit;
}

std::string replace_unpaired_surrogates(std::string_view line) {
  std::string mended(line);
  // Stepping over the escaped byte keeps a second backslash from beginning an escape.
  for (auto at = line.find('\\'); at != std::string_view::npos; at = line.find('\\', at + 2)) {
    const std::uint16_t unit = escaped_unit(line.substr(at));
    // A nonzero `unit` proves that six bytes are there, so the second `substr` starts within the
    // line or at its end. A whole pair is stepped over and stays as it is.
    if (U16_IS_LEAD(unit) && U16_IS_TRAIL(escaped_unit(line.substr(at + kEscapeSize)))) {
      at += kEscapeSize;
    } else if (U16_IS_SURROGATE(unit)) {
      // Both escapes are six bytes long, so offsets found in `line` keep fitting `mended`.
      mended.replace(at, kEscapeSize, kReplacementEscape);
    }
  }
  return mended;
}

}  // namespace

// `parse` lets simdjson read past the end of a line without copying it, so the buffer must have
// that many spare bytes.
static_assert(Buffer::kPadding >= simdjson::SIMDJSON_PADDING);

LineValue LineValue::parse(Line line) {
  // The values returned point into this parser, so it has to outlive the call.
  thread_local simdjson::dom::parser parser;
  constexpr bool kCopyToPad = false;
  simdjson::dom::element root;
  auto error = parser.parse(line.text().data(), line.text().size(), kCopyToPad).get(root);
  if (error == simdjson::STRING_ERROR) {
    error = parser.parse(replace_unpaired_surrogates(line.text())).get(root);
  }
  return error == simdjson::SUCCESS ? LineValue(root) : LineValue();
}

LineValue LineValue::operator[](std::string_view key) const {
  LineValue found;
  if (const auto object = get<simdjson::dom::object>()) {
    for (auto member = object->begin(), end = object->end(); member != end; ++member) {
      // The search goes on after a match: `{"a":1,"a":2}` gives 2.
      if (member.key_equals(key)) found = LineValue(member.value());
    }
  }
  return found;
}

std::vector<LineValue> LineValue::elements() const {
  std::vector<LineValue> values;
  if (const auto array = get<simdjson::dom::array>()) {
    for (const simdjson::dom::element element : *array) values.push_back(LineValue(element));
  }
  return values;
}

std::optional<LineValue> next_value(LineReader& lines) {
  const std::optional<Line> line = lines.next();
  if (!line) return std::nullopt;
  return LineValue::parse(*line);
}

}  // namespace tarnwick
