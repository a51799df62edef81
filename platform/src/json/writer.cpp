/*
 * Turns a Json tree into text by walking it recursively and appending to one string. The Writer
 * template lets Json and OrderedJson share that walk. write_items does the brackets, commas and
 * depth for objects and arrays alike, and the layout changes only the line breaks and the blank
 * after a colon. A binary value is taken as text that prewritten has already finished, and goes
 * out as it stands, without quotes or escapes.
 */
#include "json/writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tarnwick {
namespace {

std::string shortest_digits(double number, std::chars_format format) {
  // The longest forms that format_double asks for take 24 characters, as in
  // -1.2345678901234567e-308.
  std::array<char, 32> digits{};
  return {digits.data(), std::to_chars(digits.begin(), digits.end(), number, format).ptr};
}

std::string format_double(double number) {
  if (!std::isfinite(number)) return "null";
  const double magnitude = std::abs(number);
  // Zero is named apart because it lies below the lower bound but is still written as 0.0.
  if (magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e16)) {
    const std::string text = shortest_digits(number, std::chars_format::fixed);
    // The fixed form of 1.0 is "1", which would read back as an integer without the added ".0".
    return text.find('.') == std::string::npos ? text + ".0" : text;
  }
  std::string text = shortest_digits(number, std::chars_format::scientific);
  // Skips the e and the sign. to_chars writes at least two exponent digits, so 1e-07 becomes 1e-7,
  // while 1e+16 has no leading zero to drop.
  const std::size_t exponent_digits = text.find('e') + 2;
  if (text[exponent_digits] == '0') text.erase(exponent_digits, 1);
  return text;
}

bool needs_escape(char byte) {
  return byte == '"' || byte == '\\' || static_cast<unsigned char>(byte) < 0x20;
}

std::string escape(char byte) {
  switch (byte) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: return fmt::format("\\u{:04x}", static_cast<int>(byte));
  }
}

enum class Layout { Compact, Pretty };

template <typename Value>
class Writer {
 public:
  static std::string write(const Value& value, Layout layout) {
    Writer writer(layout);
    writer.write_value(value);
    return std::move(writer.text_);
  }

 private:
  explicit Writer(Layout layout) : layout_(layout) {}

  void write_value(const Value& value) {
    using Kind = typename Value::value_t;
    switch (value.type()) {
      case Kind::object: return write_object(value);
      case Kind::array: return write_array(value);
      case Kind::string: return write_string(value.template get_ref<const std::string&>());
      case Kind::number_unsigned: return write_integer(value.template get<std::uint64_t>());
      case Kind::number_integer: return write_integer(value.template get<std::int64_t>());
      case Kind::number_float: text_ += format_double(value.template get<double>()); return;
      case Kind::boolean: text_ += value.template get<bool>() ? "true" : "false"; return;
      case Kind::binary: return write_prewritten(value.get_binary());
      default: text_ += "null";
    }
  }

  void write_object(const Value& object) {
    // Iterating the Json itself would give only the values, so the underlying map is used to get
    // the keys as well.
    const auto& members = object.template get_ref<const typename Value::object_t&>();
    write_items('{', members, '}', [&](const auto& member) {
      write_string(member.first);
      text_ += layout_ == Layout::Pretty ? ": " : ":";
      write_value(member.second);
    });
  }

  void write_array(const Value& array) {
    write_items('[', array, ']', [&](const Value& element) { write_value(element); });
  }

  template <typename Items, typename WriteItem>
  void write_items(char open, const Items& items, char close, WriteItem write_item) {
    text_ += open;
    ++depth_;
    for (bool first = true; const auto& item : items) {
      if (!std::exchange(first, false)) text_ += ',';
      break_line();
      write_item(item);
    }
    // The depth drops before the last break, so the closing bracket lines up with the line that
    // opened it. An empty container gets no break and stays "[]" or "{}" in both layouts.
    --depth_;
    if (!items.empty()) break_line();
    text_ += close;
  }

  void write_string(std::string_view rest) {
    text_ += '"';
    while (true) {
      const auto special = std::ranges::find_if(rest, [](char byte) { return needs_escape(byte); });
      text_.append(rest.begin(), special);
      if (special == rest.end()) break;
      text_ += escape(*special);
      // Goes on behind the escaped byte; the runs between special bytes are appended whole.
      rest = {special + 1, rest.end()};
    }
    text_ += '"';
  }

  void write_prewritten(const std::vector<std::uint8_t>& text) {
    text_.append(reinterpret_cast<const char*>(text.data()), text.size());
  }

  template <typename Integer>
  void write_integer(Integer number) {
    text_ += fmt::format_int(number).c_str();
  }

  void break_line() {
    if (layout_ == Layout::Pretty) text_.append("\n").append(2 * depth_, ' ');
  }

  Layout layout_;
  std::size_t depth_ = 0;
  std::string text_;
};

}  // namespace

std::string to_compact_json(const Json& value) {
  return Writer<Json>::write(value, Layout::Compact);
}

std::string to_pretty_json(const Json& value) { return Writer<Json>::write(value, Layout::Pretty); }

std::string to_pretty_json(const OrderedJson& value) {
  return Writer<OrderedJson>::write(value, Layout::Pretty);
}

Json prewritten(const Json& value) {
  const std::string text = to_compact_json(value);
  // Held as a string, the text would be quoted and escaped a second time by write_string.
  return Json::binary(std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace tarnwick
