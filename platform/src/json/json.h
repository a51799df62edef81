// The generic JSON value. Read one with json/reader.h and write one with json/writer.h: the
// library's own `parse` and `dump` give other messages and other digits.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tarnwick {

/// Keeps the members of an object sorted by the bytes of their keys.
using Json = nlohmann::json;

/// Keeps them in the order they were added. Converting to `Json` sorts them.
using OrderedJson = nlohmann::ordered_json;

struct JsonMember {
  std::string_view key;
  /// Mutable so that it can be moved out of an initialiser list.
  mutable Json value;
};

/// Builds an object. Plain braces would copy more, and guess between object and array.
inline Json json_object(std::initializer_list<JsonMember> members) {
  Json::object_t object;
  for (const JsonMember& member : members) {
    object.emplace_hint(object.end(), member.key, std::move(member.value));
  }
  return object;
}

template <typename T>
concept Serializable = requires(const T& record) {
  record.serialize();
};

}  // namespace tarnwick

/// An absent value converts to null.
template <typename T>
struct nlohmann::adl_serializer<std::optional<T>> {
  template <typename Value>
  static void to_json(Value& json, const std::optional<T>& value) {
    json = value ? Value(*value) : Value();
  }
};

/// A record converts to what its `serialize` gives.
template <tarnwick::Serializable T>
struct nlohmann::adl_serializer<T> {
  template <typename Value>
  static void to_json(Value& json, const T& record) {
    json = Value(record.serialize());
  }
};
