/*
 * Turns JSON text into typed values by taking tokens from a JsonReader and testing them against
 * what the target can hold. The typed scalar overloads share read_scalar_if, which refuses an
 * array or object by its first byte and then tests the kind of the parsed scalar. read_record
 * peeks to choose between the object form, matched by name, and the array form, matched by
 * position. Both hand a value to its field's read callback, which leads back to read_json. A
 * failure ends the read at once, and targets written before it keep their new values.
 */
#include "json/record.h"

#include <algorithm>
#include <limits>

#include "json/writer.h"
#include "text/unicode.h"

namespace tarnwick {
namespace {

std::string describe(const Json& scalar) {
  if (scalar.is_string()) return "string " + debug_quoted(scalar.get_ref<const std::string&>());
  if (scalar.is_null()) return "null";
  const char* const kind = scalar.is_boolean()        ? "boolean"
                           : scalar.is_number_float() ? "floating point"
                                                      : "integer";
  return fmt::format("{} `{}`", kind, to_compact_json(scalar));
}

Failure invalid_type(JsonReader& reader, std::string_view found, std::string_view expected) {
  return reader.scanner().fault(fmt::format("invalid type: {}, expected {}", found, expected));
}

Result<Json> read_scalar(JsonReader& reader, std::string_view expected) {
  const std::optional<char> first = reader.scanner().peek();
  if (first == '[') return invalid_type(reader, "sequence", expected);
  if (first == '{') return invalid_type(reader, "map", expected);
  return reader.scanner().read_scalar();
}

/// Reads the next value when it is a scalar that `fits`.
Result<Json> read_scalar_if(JsonReader& reader, std::string_view expected,
                            bool (Json::*fits)() const) {
  Json scalar = TRY(read_scalar(reader, expected));
  if (!(scalar.*fits)()) return invalid_type(reader, describe(scalar), expected);
  return scalar;
}

template <typename Unsigned>
Result<void> read_unsigned(JsonReader& reader, std::string_view expected, Unsigned& value) {
  // is_number_integer holds for signed and unsigned integers but not for doubles, so 1.0 already
  // fails here as "floating point `1.0`".
  const Json integer = TRY(read_scalar_if(reader, expected, &Json::is_number_integer));
  // The scanner gives the signed kind only to negative numbers, so the first test refuses -1. The
  // second refuses what is too wide: 4294967296 does not fit a u32.
  if (!integer.is_number_unsigned() ||
      integer.get<std::uint64_t>() > std::numeric_limits<Unsigned>::max()) {
    return reader.scanner().fault(
        fmt::format("invalid value: {}, expected {}", describe(integer), expected));
  }
  integer.get_to(value);
  return {};
}

Result<void> read_object_form(JsonReader& reader, const std::vector<Field>& fields) {
  std::vector<bool> seen(fields.size());
  TRY(reader.read_object([&](const JsonReader::Key& key) -> Result<void> {
    const auto field = std::ranges::find(fields, key.name, &Field::name);
    if (field == fields.end()) return reader.skip_value();
    const auto index = static_cast<std::size_t>(field - fields.begin());
    if (seen[index]) {
      return reader.scanner().fault_at(key.end, fmt::format("duplicate field `{}`", key.name));
    }
    // Marked by position in `fields`, so the loop after the read can tell which fields never
    // appeared.
    seen[index] = true;
    return field->read(reader);
  }));
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Nullable and Defaulted fields may both be absent from an object; their targets then keep
    // what they held before.
    if (seen[i] || fields[i].presence != Field::Presence::Required) continue;
    return reader.scanner().fault(fmt::format("missing field `{}`", fields[i].name));
  }
  return {};
}

Result<void> read_array_form(JsonReader& reader, std::string_view name,
                             const std::vector<Field>& fields) {
  // Shared with the callback below, which moves it one field per element, so afterwards it marks
  // the first field that got no element.
  auto next = fields.begin();
  TRY(reader.read_array([&]() -> Result<void> {
    if (next == fields.end()) return reader.scanner().fault_ahead("trailing characters");
    return (next++)->read(reader);
  }));
  const auto has_default = [](const Field& field) {
    return field.presence == Field::Presence::Defaulted;
  };
  // Holds at once when every field was filled. With fields required, nullable, defaulted, `[1]`
  // fails as "invalid length 1" because the nullable one is left, while `[1,null]` passes.
  if (std::all_of(next, fields.end(), has_default)) return {};
  return reader.scanner().fault(
      fmt::format("invalid length {}, expected struct {} with {} elements", next - fields.begin(),
                  name, fields.size()));
}

}  // namespace

Failure type_mismatch(JsonReader& reader, std::string_view expected) {
  // Reads a scalar so that the message can quote it. A malformed scalar, or the end of the text,
  // reports its own fault instead.
  const auto scalar = read_scalar(reader, expected);
  return scalar ? invalid_type(reader, describe(*scalar), expected) : failure(scalar.error());
}

Result<void> read_json(JsonReader& reader, bool& value) {
  TRY(read_scalar_if(reader, "a boolean", &Json::is_boolean)).get_to(value);
  return {};
}

Result<void> read_json(JsonReader& reader, std::uint32_t& value) {
  return read_unsigned(reader, "u32", value);
}

Result<void> read_json(JsonReader& reader, std::uint64_t& value) {
  return read_unsigned(reader, "u64", value);
}

Result<void> read_json(JsonReader& reader, double& value) {
  // is_number takes integers too, so 3 is read as 3.0.
  TRY(read_scalar_if(reader, "f64", &Json::is_number)).get_to(value);
  return {};
}

Result<void> read_json(JsonReader& reader, std::string& value) {
  TRY(read_scalar_if(reader, "a string", &Json::is_string)).get_to(value);
  return {};
}

Result<void> read_json(JsonReader& reader, Json& value) {
  value = TRY(reader.read_value());
  return {};
}

Result<void> read_record(JsonReader& reader, std::string_view name,
                         const std::vector<Field>& fields) {
  const std::optional<char> first = reader.scanner().peek();
  if (first == '{') return read_object_form(reader, fields);
  if (first == '[') return read_array_form(reader, name, fields);
  return type_mismatch(reader, fmt::format("struct {}", name));
}

}  // namespace tarnwick
