/*
 * Starts a program with its output sent to a given file and follows it until it is reaped.
 * SpawnSettings gathers the file actions and signal settings, and Child then holds the pid and a
 * pidfd for it. unreaped_ has a pid only while a wait is still due, which keeps try_wait and the
 * destructor from acting on a number that the system may have given to another process.
 */
#include "os/child.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "os/error.h"

namespace tarnwick {
namespace {

/// What the child inherits. Setting it up can fail only for lack of memory.
class SpawnSettings {
 public:
  SpawnSettings(const File& output, const std::optional<Path>& folder) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_adddup2(&actions_, output.descriptor(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Actions run in the order they were added, so this must follow the dup2, whose source
    // descriptor it may close.
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
    if (folder) posix_spawn_file_actions_addchdir_np(&actions_, folder->c_str());
    reset_signals();
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }

  Result<pid_t> spawn(char* const* argv) const {
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions_, &attributes_, argv, environ);
    if (error != 0) return os_failure(error);
    return pid;
  }

 private:
  void reset_signals() {
    posix_spawnattr_init(&attributes_);
    sigset_t signals;
    sigfillset(&signals);
    // Ignored signals and the signal mask would otherwise pass through exec to the new program.
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes_, &signals);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }

  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
};

}  // namespace

Result<Child> Child::spawn(const Invocation& invocation, const File& output) {
  std::vector<char*> argv = {const_cast<char*>(invocation.program.c_str())};
  for (const std::string& arg : invocation.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return Child(TRY(SpawnSettings(output, invocation.folder).spawn(argv.data())));
}

Child::Child(pid_t pid)
    : unreaped_(pid), exit_notice_(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))) {}

Child::Child(Child&& other) noexcept
    : unreaped_(std::exchange(other.unreaped_, std::nullopt)),
      exit_notice_(std::move(other.exit_notice_)) {}

Child::~Child() {
  if (!unreaped_) return;
  // Killed first, so that the wait, which clears the zombie, does not last until the program ends
  // by itself.
  kill(*unreaped_, SIGKILL);
  retry_interrupted([&] { return waitpid(*unreaped_, nullptr, 0); });
}

Result<std::optional<int>> Child::try_wait() {
  if (!unreaped_) return os_failure(ECHILD);
  int status = 0;
  const pid_t ended = waitpid(*unreaped_, &status, WNOHANG);
  if (ended == 0) return std::nullopt;
  // Cleared on failure too, so later calls give ECHILD. The status is in waitpid's encoding: exit
  // code 3 arrives as 768.
  unreaped_.reset();
  if (ended < 0) return os_failure();
  return status;
}

}  // namespace tarnwick
