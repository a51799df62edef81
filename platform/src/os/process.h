// Other processes. Any thread may call these.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fs/path.h"
#include "result.h"

namespace tarnwick {

struct Invocation {
  /// Looked up on `PATH`; no shell is involved.
  std::string program;
  std::vector<std::string> args;
  /// The child's working directory, when it is not to be ours.
  std::optional<Path> folder;
  /// After this long the child is killed.
  std::optional<std::chrono::nanoseconds> timeout;
  /// When it prints more bytes than this, the reading stops and the child is killed.
  std::optional<std::size_t> max_output;
};

/// Runs a program and gives its standard output, provided that it exits with status 0.
///
/// The child gets our environment, default signal handling, the null device for standard input
/// and standard error, and no other descriptor. It is always reaped. Output too large to hold in
/// memory is dropped whole.
Result<std::string> capture_output(const Invocation& invocation);

/// Whether a process of this id exists, whoever owns it.
bool process_exists(std::uint32_t pid);

}  // namespace tarnwick
