#pragma once

#include <string>
#include <vector>

#include "fs/path.h"
#include "result.h"

namespace tarnwick::bench {

/// A command line, run with nothing in its environment but this home and a `PATH` of no use.
struct Run {
  Path home;
  std::vector<std::string> argv;
};

struct Comparison {
  double subject_ms = 0;
  double baseline_ms = 0;
};

/// The median wall times of two commands that take turns, after a round that warms the cache.
Result<Comparison> compare(const Run& subject, const Run& baseline, std::size_t rounds);

Result<double> peak_megabytes(const Run& run);

}  // namespace tarnwick::bench
