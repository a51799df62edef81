/*
 * Looks into a Json through a pointer, without owning or copying it. The lookups here go through
 * value(), which gives a shared null for a missing view, so their type tests also cover absence.
 */
#include "json/view.h"

#include <utility>

namespace tarnwick {
namespace {

template <typename Integer, typename Stored>
std::optional<Integer> if_it_fits(Stored number) {
  if (!std::in_range<Integer>(number)) return std::nullopt;
  return static_cast<Integer>(number);
}

template <typename Integer>
std::optional<Integer> to_integer(const Json& value) {
  // Must come before the signed test, which holds for unsigned numbers too. Otherwise
  // 9223372036854775808 would be fetched as a negative int64 instead of being refused by i64.
  if (value.is_number_unsigned()) return if_it_fits<Integer>(value.get<std::uint64_t>());
  if (value.is_number_integer()) return if_it_fits<Integer>(value.get<std::int64_t>());
  return std::nullopt;
}

}  // namespace

JsonView JsonView::operator[](std::string_view key) const {
  // find gives end() for anything but an object, so no type test is needed.
  const auto member = value().find(key);
  return member == value().end() ? JsonView() : JsonView(*member);
}

std::vector<JsonView> JsonView::elements() const {
  if (!value().is_array()) return {};
  return {value().begin(), value().end()};
}

std::vector<std::string> JsonView::strings() const {
  std::vector<std::string> texts;
  for (const JsonView element : elements()) {
    if (const auto content = element.text()) texts.emplace_back(*content);
  }
  return texts;
}

const Json& JsonView::value() const {
  // Static, so the returned reference stays valid after the call.
  static const Json kNull;
  return exists() ? *value_ : kNull;
}

std::optional<std::string_view> JsonView::text() const {
  if (!value().is_string()) return std::nullopt;
  return value().get_ref<const std::string&>();
}

std::optional<bool> JsonView::boolean() const {
  if (!value().is_boolean()) return std::nullopt;
  return value().get<bool>();
}

std::optional<std::uint64_t> JsonView::u64() const { return to_integer<std::uint64_t>(value()); }

std::optional<std::int64_t> JsonView::i64() const { return to_integer<std::int64_t>(value()); }

std::optional<double> JsonView::number() const {
  if (!value().is_number()) return std::nullopt;
  return value().get<double>();
}

}  // namespace tarnwick
