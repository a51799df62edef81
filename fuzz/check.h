#pragma once

#include <cstdio>
#include <cstdlib>

namespace tarnwick {

/// libFuzzer takes an abort for a finding, and keeps the input.
inline void check(bool holds, const char* claim) {
  if (holds) return;
  std::fprintf(stderr, "does not hold: %s\n", claim);
  std::abort();
}

}  // namespace tarnwick
