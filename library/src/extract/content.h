// The body of a message, which agents store as one string or as an array of parts.
// `Value` is a `LineValue` or a `JsonView`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "types.h"

namespace tarnwick::extract {

/// Which elements of an array of parts hold text.
enum class Parts {
  /// `{"type": "text", "text": …}`
  TypedText,
  /// `{"text": …}`, of any type
  AnyText,
  /// Those, and plain strings too.
  AnyTextOrString,
};

template <typename Value>
std::optional<std::string_view> part_text(const Value& part, Parts parts) {
  if (parts == Parts::TypedText && part["type"].text() != "text") return std::nullopt;
  if (parts == Parts::AnyTextOrString && part.text()) return part.text();
  return part["text"].text();
}

/// The texts of an array's parts, one per line; absent when there is none.
template <typename Value>
std::optional<std::string> join_parts(const Value& array, Parts parts) {
  std::optional<std::string> joined;
  for (const Value& part : array.elements()) {
    const auto text = part_text(part, parts);
    if (!text) continue;
    (joined ? joined->append("\n") : joined.emplace()).append(*text);
  }
  return joined;
}

template <typename Value>
std::optional<std::string> content_text(const Value& content, Parts parts) {
  return content.text() ? content.string() : join_parts(content, parts);
}

/// `kUser` or `kAssistant`, when the value is exactly that word.
template <typename Value>
std::optional<std::string_view> plain_role(const Value& word) {
  if (word.text() == kUser) return kUser;
  if (word.text() == kAssistant) return kAssistant;
  return std::nullopt;
}

/// A turn needs both.
inline std::optional<PreviewTurn> make_turn(std::optional<std::string_view> role,
                                            std::optional<std::string> text) {
  if (!role || !text) return std::nullopt;
  return PreviewTurn{*role, std::move(*text)};
}

}  // namespace tarnwick::extract
