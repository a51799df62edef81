// The two ways in which a command ends.
#pragma once

#include <string_view>

#include "json/json.h"
#include "result.h"

namespace tarnwick {

/// Prints a value on standard output as one line.
Result<void> emit(const Json& value);

/// Prints a message on standard error, and gives the exit status that goes with it.
[[nodiscard]] int fail(std::string_view message);

}  // namespace tarnwick
