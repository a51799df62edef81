// Reads JSON into typed values, refusing whatever does not fit. A record joins in by overloading
// `read_json` with its table of fields:
//
//   Result<void> read_json(JsonReader& reader, Point& point) {
//     return read_record(reader, "Point", {required("x", point.x), defaulted("y", point.y)});
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "json/reader.h"

namespace tarnwick {

/// The fault for a next value that is not the `expected` kind.
Failure type_mismatch(JsonReader& reader, std::string_view expected);

Result<void> read_json(JsonReader& reader, bool& value);
Result<void> read_json(JsonReader& reader, std::uint32_t& value);
Result<void> read_json(JsonReader& reader, std::uint64_t& value);
Result<void> read_json(JsonReader& reader, double& value);
Result<void> read_json(JsonReader& reader, std::string& value);
Result<void> read_json(JsonReader& reader, Json& value);

template <typename T>
Result<void> read_json(JsonReader& reader, std::optional<T>& value) {
  if (reader.scanner().peek() == 'n') return reader.skip_value();
  return read_json(reader, value.emplace());
}

template <typename T>
Result<void> read_json(JsonReader& reader, std::vector<T>& values) {
  if (reader.scanner().peek() != '[') return type_mismatch(reader, "a sequence");
  return reader.read_array([&] { return read_json(reader, values.emplace_back()); });
}

/// Of two entries with one key, the later counts.
template <typename T>
Result<void> read_json(JsonReader& reader, std::map<std::string, T>& entries) {
  if (reader.scanner().peek() != '{') return type_mismatch(reader, "a map");
  return reader.read_object(
      [&](const JsonReader::Key& key) { return read_json(reader, entries[key.name] = T()); });
}

struct Field {
  enum class Presence { Required, Nullable, Defaulted };

  template <typename T>
  Field(std::string_view key, Presence when, T& target)
      : name(key),
        presence(when),
        read([&target](JsonReader& reader) { return read_json(reader, target); }) {}

  std::string_view name;
  Presence presence;
  std::function<Result<void>(JsonReader&)> read;
};

/// A field that must be there.
template <typename T>
Field required(std::string_view name, T& target) {
  return {name, Field::Presence::Required, target};
}

/// A field that an object may leave out, but that an array must fill, if only with null.
template <typename T>
Field nullable(std::string_view name, std::optional<T>& target) {
  return {name, Field::Presence::Nullable, target};
}

/// A field that may always be left out.
template <typename T>
Field defaulted(std::string_view name, T& target) {
  return {name, Field::Presence::Defaulted, target};
}

/// Reads a record from an object, whose unknown members are skipped, or from an array of its
/// fields in order. Messages call it "struct {name}".
Result<void> read_record(JsonReader& reader, std::string_view name,
                         const std::vector<Field>& fields);

/// Reads a text that holds exactly one `T`.
template <typename T>
Result<T> parse_json_as(std::string_view text) {
  JsonReader reader(text);
  T value{};
  TRY(read_json(reader, value));
  TRY(reader.finish());
  return value;
}

}  // namespace tarnwick
