#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"

namespace tarnwick {

/// Looks into a `Json` of unknown shape. A lookup that finds nothing gives a missing value, in
/// which every further lookup finds nothing, so a whole path needs one test at its end.
class JsonView {
 public:
  JsonView() = default;
  JsonView(const Json& value) : value_(&value) {}
  JsonView(Json&&) = delete;

  JsonView operator[](std::string_view key) const;
  /// Empty for anything but an array.
  std::vector<JsonView> elements() const;
  /// Those elements that are strings.
  std::vector<std::string> strings() const;

  /// True for null too.
  bool exists() const { return value_ != nullptr; }
  /// False when missing.
  bool is_null() const { return exists() && value_->is_null(); }
  /// Null when missing.
  const Json& value() const;

  std::optional<std::string_view> text() const;
  std::optional<std::string> string() const { return std::optional<std::string>(text()); }
  std::optional<bool> boolean() const;
  /// Only for a number that was written without fraction or exponent, and fits.
  std::optional<std::uint64_t> u64() const;
  std::optional<std::int64_t> i64() const;
  /// For a number of any kind.
  std::optional<double> number() const;

 private:
  const Json* value_ = nullptr;
};

}  // namespace tarnwick
