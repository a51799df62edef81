// What the process inherits from its surroundings.
#pragma once

#include <optional>
#include <string>

#include "fs/path.h"

namespace tarnwick {

/// The value of a variable that is set, even to the empty text.
std::optional<std::string> environment_variable(const char* name);

/// `HOME`, or else the user's entry in the password database; never empty.
std::optional<Path> home_dir();

/// `TMPDIR` when set, else /tmp.
Path temp_dir();

int process_id();

}  // namespace tarnwick
