#include "json/line_value.h"

namespace tarnwick {

static_assert(Buffer::kPadding >= simdjson::SIMDJSON_PADDING);

LineValue LineValue::parse(Line line) {
  thread_local simdjson::dom::parser parser;
  constexpr bool kCopyToPad = false;
  simdjson::dom::element root;
  const auto error = parser.parse(line.text().data(), line.text().size(), kCopyToPad).get(root);
  return error == simdjson::SUCCESS ? LineValue(root) : LineValue();
}

LineValue LineValue::operator[](std::string_view key) const {
  LineValue found;
  if (const auto object = get<simdjson::dom::object>()) {
    for (auto member = object->begin(), end = object->end(); member != end; ++member) {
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
