#pragma once

#include "result.h"

struct zip_error;

namespace tarnwick {

/// Puts an error of libzip into one of the five forms that callers of the program know.
Failure zip_failure(zip_error* error);
Failure zip_failure(int error_code);

}  // namespace tarnwick
