/*
 * Reads JSON by recursive descent: `JsonScanner` deals with single tokens, and `read_items` holds
 * the one loop that arrays and objects share. `read_value` and `skip_value` pass that loop a
 * callback for each element or member, which calls them again for nested values. A failure at any
 * level goes straight up through `TRY`. A reader moves forward only, so `finish` belongs after the
 * last value.
 */
#include "json/reader.h"

#include "fs/files.h"

namespace tarnwick {
namespace {

constexpr int kMaxDepth = 128;

}  // namespace

// What tells an array from an object in `read_items`; `unclosed` is the message when the text ends
// before `close`.
struct JsonReader::Brackets {
  char open;
  char close;
  std::string_view unclosed;
};

Result<Json> parse_json(std::string_view text) {
  JsonReader reader(text);
  Json value = TRY(reader.read_value());
  TRY(reader.finish());
  return value;
}

Json read_json_file(const Path& path) {
  // The caller can't tell a failure from a file that holds `null`.
  return read_file(path).and_then(parse_json).value_or(Json());
}

Result<Json> JsonReader::read_value() {
  const std::optional<char> first = scanner_.peek();
  if (first == '[') {
    Json::array_t elements;
    TRY(read_array([&] {
      return read_value().map([&](Json&& value) { elements.push_back(std::move(value)); });
    }));
    return Json(std::move(elements));
  }
  if (first == '{') {
    Json::object_t members;
    TRY(read_object([&](Key key) {
      return read_value().map([&](Json&& value) { members[key.name] = std::move(value); });
    }));
    return Json(std::move(members));
  }
  return scanner_.read_scalar();
}

Result<void> JsonReader::skip_value() {
  const std::optional<char> first = scanner_.peek();
  // Nothing is built, but brackets, commas and keys are checked just as in `read_value`.
  if (first == '[') return read_array([&] { return skip_value(); });
  if (first == '{') return read_object([&](const Key& /*key*/) { return skip_value(); });
  return scanner_.skip_scalar();
}

Result<void> JsonReader::read_array(const std::function<Result<void>()>& read_element) {
  return read_items({'[', ']', "EOF while parsing a list"}, read_element);
}

Result<void> JsonReader::read_object(const std::function<Result<void>(Key)>& read_member) {
  return read_items({'{', '}', "EOF while parsing an object"},
                    [&] { return read_key().and_then(read_member); });
}

Result<void> JsonReader::finish() {
  if (scanner_.peek()) return scanner_.fault_ahead("trailing characters");
  return {};
}

Result<void> JsonReader::read_items(const Brackets& brackets,
                                    const std::function<Result<void>()>& read_item) {
  scanner_.accept(brackets.open);
  // Bounds the recursion, and so the stack that nested input can use: 128 open brackets pass, the
  // next one fails.
  if (++depth_ > kMaxDepth) return scanner_.fault("recursion limit exceeded");
  for (bool first = true; !scanner_.accept(brackets.close); first = false) {
    if (!scanner_.peek()) return scanner_.fault(brackets.unclosed);
    // In `[1 2]` the second round finds `2` where a comma or the closing bracket must be.
    if (!first && !scanner_.accept(',')) {
      return scanner_.fault_ahead(fmt::format("expected `,` or `{}`", brackets.close));
    }
    if (!scanner_.peek()) return scanner_.fault("EOF while parsing a value");
    // Reached after a comma, as in `[1,]`; an empty `[]` has already ended the loop.
    if (scanner_.peek() == brackets.close) return scanner_.fault_ahead("trailing comma");
    TRY(read_item());
  }
  --depth_;
  return {};
}

Result<JsonReader::Key> JsonReader::read_key() {
  if (scanner_.peek() != '"') return scanner_.fault_ahead("key must be a string");
  std::string name = TRY(scanner_.read_string());
  // The offset is taken before the scanner goes on to the colon, so that it marks the end of the
  // key itself.
  Key key{std::move(name), scanner_.offset()};
  if (!scanner_.peek()) return scanner_.fault("EOF while parsing an object");
  if (!scanner_.accept(':')) return scanner_.fault_ahead("expected `:`");
  return key;
}

}  // namespace tarnwick
