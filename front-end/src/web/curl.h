#pragma once

#include "os/process.h"

namespace tarnwick {

/// What `curl` prints. An answer over 1 MiB is a failure: parsed, it takes thirty times its size.
inline Result<std::string> run_curl(std::vector<std::string> args) {
  constexpr std::size_t kMaxAnswerBytes = std::size_t{1} << 20;
  return capture_output(
      {.program = "curl", .args = std::move(args), .max_output = kMaxAnswerBytes});
}

}  // namespace tarnwick
