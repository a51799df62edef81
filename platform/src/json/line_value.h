#pragma once

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fs/line_reader.h"

namespace tarnwick {

/// The value on one line of a JSON-lines file: the fast counterpart of `JsonView`, used the same
/// way. It and its texts are valid until the same thread parses another line.
class LineValue {
 public:
  /// A line that is not one JSON value gives a missing value. Half a surrogate pair, which an
  /// agent leaves when it cuts a text inside an emoji, reads as U+FFFD.
  static LineValue parse(Line line);

  LineValue() = default;

  /// Of two members with one key, the later counts.
  LineValue operator[](std::string_view key) const;
  std::vector<LineValue> elements() const;

  bool exists() const { return element_.has_value(); }

  std::optional<std::string_view> text() const { return get<std::string_view>(); }
  std::optional<std::string> string() const { return std::optional<std::string>(text()); }
  std::optional<std::uint64_t> u64() const { return get<std::uint64_t>(); }
  std::optional<double> number() const { return get<double>(); }

 private:
  explicit LineValue(simdjson::dom::element element) : element_(element) {}

  template <typename T>
  std::optional<T> get() const {
    T value{};
    if (!element_ || element_->get(value) != simdjson::SUCCESS) return std::nullopt;
    return value;
  }

  std::optional<simdjson::dom::element> element_;
};

/// The value on the reader's next line; absent only when there is no further line.
std::optional<LineValue> next_value(LineReader& lines);

}  // namespace tarnwick
