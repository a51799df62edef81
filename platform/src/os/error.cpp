/*
 * Builds failures from `errno` values; check_os_call reads `errno` itself, through a default
 * argument, after a negative status.
 */
#include "os/error.h"

#include <system_error>

namespace tarnwick {

Failure os_failure(int error_number) {
  return failure("{} (os error {})", std::generic_category().message(error_number), error_number);
}

Result<void> check_os_call(int status) {
  if (status < 0) return os_failure();
  return {};
}

}  // namespace tarnwick
