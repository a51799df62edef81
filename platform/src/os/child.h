#pragma once

#include <sys/types.h>

#include <optional>

#include "fs/file.h"
#include "os/process.h"

namespace tarnwick {

/// A started process. One that is still running at destruction is killed and reaped.
class Child {
 public:
  /// Starts the program with `output` for its standard output.
  static Result<Child> spawn(const Invocation& invocation, const File& output);

  Child(Child&& other) noexcept;
  Child& operator=(Child&&) = delete;
  ~Child();

  /// The wait status, once the process has ended. Does not block.
  Result<std::optional<int>> try_wait();

  /// A descriptor that turns readable when the process ends; negative where the kernel has none.
  int exit_descriptor() const { return exit_notice_.descriptor(); }

 private:
  explicit Child(pid_t pid);

  std::optional<pid_t> unreaped_;
  File exit_notice_;
};

}  // namespace tarnwick
