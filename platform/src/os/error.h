// Turns the outcome of a system call into a `Result`.
#pragma once

#include <cerrno>

#include "result.h"

namespace tarnwick {

/// Reads like "Permission denied (os error 13)".
Failure os_failure(int error_number = errno);

/// For calls that answer 0, or -1 with `errno` set.
Result<void> check_os_call(int status);

/// Makes a system call, again and again while a signal interrupts it.
template <typename Call>
auto retry_interrupted(Call call) {
  while (true) {
    const auto outcome = call();
    if (outcome >= 0 || errno != EINTR) return outcome;
  }
}

}  // namespace tarnwick
