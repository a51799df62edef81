// Reads what the caller gives a command: arguments and standard input.
#pragma once

#include <memory>

#include "commands/commands.h"
#include "provider/provider.h"

namespace tarnwick::commands {

/// The adapter that the first argument names. Fails with `message` when there is no such
/// adapter, or there are fewer than `needed` arguments.
Result<std::unique_ptr<AgentProvider>> provider_argument(Args args, std::size_t needed,
                                                         const char* message);

Result<std::string> read_stdin();

/// The JSON value on standard input, where blank input stands for `{}`.
Result<Json> read_patch();

}  // namespace tarnwick::commands
