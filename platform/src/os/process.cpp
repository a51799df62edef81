#include "os/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <limits>

#include "fs/file.h"
#include "os/child.h"
#include "os/error.h"

namespace tarnwick {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// How long a descendant that inherited the pipe, such as a wrapper's `tee`, may go on writing
/// after the child itself has ended. A daemon would keep it open for ever.
constexpr milliseconds kDescendantGrace{1000};

/// How often to look for the child's end when the kernel can't announce it.
constexpr milliseconds kBlindWait{2};

/// The read end of a child's standard output, and what has come through it.
class OutputCollector {
 public:
  OutputCollector(File pipe, std::optional<std::size_t> limit)
      : pipe_(std::move(pipe)), limit_(limit) {}

  /// Blocks until there is output to collect, `other` turns readable or the time is up.
  Result<void> collect(Clock::time_point until, int other = -1) {
    const auto left = std::chrono::ceil<milliseconds>(until - Clock::now()).count();
    const auto wait = std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max());
    std::array<pollfd, 2> watched = {{{pipe_.descriptor(), POLLIN, 0}, {other, POLLIN, 0}}};
    poll(watched.data(), watched.size(), static_cast<int>(wait));
    if (watched[0].revents != 0) read_block();
    if (limit_ && received_ > *limit_) return failure("output too large");
    return {};
  }

  /// Collects until the pipe ends or the time is up. What is in it already is taken in any case.
  Result<std::string> finish(Clock::time_point deadline) {
    while (pipe_.is_open()) {
      TRY(collect(deadline));
      if (Clock::now() >= deadline) break;
    }
    return std::move(output_);
  }

 private:
  void read_block() {
    std::array<char, kCopyBlockSize> block;
    const std::size_t size = pipe_.read(block).value_or(0);
    if (size == 0) pipe_ = File();
    received_ += size;
    if (received_ <= kMaxBytesInMemory) {
      output_.append(block.data(), size);
    } else {
      output_.clear();
    }
  }

  File pipe_;
  std::optional<std::size_t> limit_;
  std::string output_;
  std::size_t received_ = 0;
};

struct Running {
  Child child;
  OutputCollector output;
};

Result<Running> start(const Invocation& invocation) {
  std::array<int, 2> ends{};
  TRY(check_os_call(pipe2(ends.data(), O_CLOEXEC)));
  File read_end(ends[0]);
  const File write_end(ends[1]);
  Child child = TRY(Child::spawn(invocation, write_end));
  return Running{std::move(child), OutputCollector(std::move(read_end), invocation.max_output)};
}

/// The wait status, or nothing when the deadline came first.
Result<std::optional<int>> wait_for_exit(Running& running, Clock::time_point deadline) {
  const int exit_descriptor = running.child.exit_descriptor();
  while (true) {
    const std::optional<int> status = TRY(running.child.try_wait());
    if (status || Clock::now() >= deadline) return status;
    TRY(running.output.collect(exit_descriptor < 0 ? Clock::now() + kBlindWait : deadline,
                               exit_descriptor));
  }
}

std::string describe(int status) {
  if (WIFEXITED(status)) return fmt::format("exit status: {}", WEXITSTATUS(status));
  std::string text = fmt::format("signal: {}", WTERMSIG(status));
  if (const char* name = sigabbrev_np(WTERMSIG(status))) text += fmt::format(" (SIG{})", name);
  if (WCOREDUMP(status)) text += " (core dumped)";
  return text;
}

}  // namespace

Result<std::string> capture_output(const Invocation& invocation) {
  const auto& [program, args, folder, timeout, max_output] = invocation;
  auto running = start(invocation);
  if (!running) return failure("{}: {}", program, running.error());

  const auto deadline = timeout ? Clock::now() + *timeout : Clock::time_point::max();
  const std::optional<int> status = TRY(wait_for_exit(*running, deadline));
  if (!status) {
    const std::chrono::duration<double> seconds = *timeout;
    return failure("{} timed out after {}s", program, seconds.count());
  }
  if (*status != 0) return failure("{} exited with {}", program, describe(*status));
  return running->output.finish(std::min(deadline, Clock::now() + kDescendantGrace));
}

bool process_exists(std::uint32_t pid) {
  // To kill(), zero and what would turn negative mean whole groups of processes.
  if (pid == 0 || pid > std::numeric_limits<pid_t>::max()) return false;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace tarnwick
