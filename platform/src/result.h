// Errors as values. An error is, as a rule, the very text that the user will read.
#pragma once

#include <fmt/core.h>

#include <string>
#include <type_traits>
#include <utility>

// Declared ahead of its header to add the attribute: no error is dropped by accident.
namespace tl {
template <class T, class E>
class [[nodiscard]] expected;
}

#include <tl/expected.hpp>

namespace tarnwick {

template <typename T, typename Error = std::string>
using Result = tl::expected<T, Error>;

/// Converts to a failed `Result` of any value type.
using Failure = tl::unexpected<std::string>;

inline Failure failure(std::string message) { return Failure(std::move(message)); }

template <typename First, typename... Rest>
Failure failure(fmt::format_string<const First&, const Rest&...> format, const First& first,
                const Rest&... rest) {
  return failure(fmt::format(format, first, rest...));
}

/// Puts the error of `result`, if it has one, in place of the `{}` of `frame`.
template <typename T>
Result<T> with_context(fmt::format_string<const std::string&> frame, Result<T> result) {
  if (!result) return failure(frame, result.error());
  return result;
}

/// Marks a step whose failure is meant to go unreported.
template <typename T>
void ignore_failure(const Result<T>& /*result*/) {}

namespace detail {
template <typename T, typename Error>
T take_value([[maybe_unused]] Result<T, Error>& result) {
  if constexpr (!std::is_void_v<T>) return std::move(*result);
}
}  // namespace detail

}  // namespace tarnwick

/// Gives the value of a `Result`, or returns its error from the enclosing function.
#define TRY(...)                                                      \
  __extension__({                                                     \
    auto tried = (__VA_ARGS__);                                       \
    if (!tried) return tl::make_unexpected(std::move(tried.error())); \
    ::tarnwick::detail::take_value(tried);                            \
  })
