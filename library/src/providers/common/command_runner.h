#pragma once

#include <chrono>
#include <string>

#include "result.h"
#include "types.h"

namespace tarnwick::providers {

/// Runs an agent's own command in the home directory and gives what it printed. Output that is
/// not valid UTF-8 counts as none.
Result<std::string> run_with_timeout(const std::string& program, const Argv& args,
                                     std::chrono::nanoseconds timeout);

/// The trimmed output from the first `bracket` on, since agents print notices before their JSON.
std::optional<std::string_view> json_from(char bracket, std::string_view output);

/// Fails for an id that an agent's command would not take for one, such as "--help".
Result<void> check_id_argument(std::string_view session_id);

}  // namespace tarnwick::providers
