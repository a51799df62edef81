/*
 * Runs small shell scripts as child processes and checks the captured output, the failure texts,
 * the timeouts and what a child inherits. `run` installs a script as `tool` and calls it with two
 * fixed arguments.
 */
#include "os/process.h"

#include <fcntl.h>
#include <sys/wait.h>

#include "fs/file.h"
#include "os/signals.h"
#include "sandbox.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class Process : public Sandbox {
 protected:
  // `waitpid` gives -1 when no child is left; 0 or a process number would mean one that was not
  // waited for.
  ~Process() override { EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is unreaped"; }

  static Result<std::string> run(std::string_view script, std::chrono::nanoseconds timeout = 30s) {
    install_command("tool", script);
    return capture_output({.program = "tool", .args = {"a b", "$c"}, .timeout = timeout});
  }
};

TEST_F(Process, GivesAllOfStandardOutputOnly) {
  EXPECT_EQ(run(R"(printf '%s|' "$@"; cat; echo noise >&2)"), "a b|$c|");
  // More than a pipe holds by default (64 KiB), so the output must be drained while the child
  // runs.
  EXPECT_EQ(run("head -c 700000 /dev/zero")->size(), 700000U);
  // Output that comes shortly after the shell has exited is still collected.
  EXPECT_EQ(run("(sleep 0.1; echo late) & echo early"), "early\nlate\n");
}

TEST_F(Process, FailuresHaveTheirTexts) {
  EXPECT_EQ(error_of(capture_output({"absent"})), "absent: No such file or directory (os error 2)");
  EXPECT_EQ(error_of(run("echo fine; exit 3")), "tool exited with exit status: 3");
  EXPECT_EQ(error_of(run("kill $$")), "tool exited with signal: 15 (SIGTERM)");
  EXPECT_EQ(error_of(run("exec sleep 20", 250ms)), "tool timed out after 0.25s");
  // The script closes its standard output, so the end of the output must not be taken for the end
  // of the process.
  EXPECT_EQ(error_of(run("exec sleep 20 >&-", 1s)), "tool timed out after 1s");
}

TEST_F(Process, ADescendantHoldingThePipeDoesNotHoldTheCall) {
  const auto start = Clock::now();
  EXPECT_EQ(run("sleep 15 & echo done"), "done\n");
  // Ending the shell leaves `sleep` with the pipe open, and the call must return all the same.
  EXPECT_EQ(error_of(run("sleep 15; true", 200ms)), "tool timed out after 0.2s");
  EXPECT_LT(Clock::now() - start, 10s);
}

TEST_F(Process, AChildInheritsNoDescriptorsAndNoIgnoredSignals) {
  prepare_signals();
  // `F_DUPFD` gives a descriptor of 77 or above without close-on-exec, so a plain exec would pass
  // it on.
  const File inheritable(fcntl(File::open(".")->descriptor(), F_DUPFD, 77));
  EXPECT_EQ(run("test -e /proc/$$/fd/77 || echo closed"), "closed\n");
  // An ignored signal stays ignored across exec; the script would then survive and exit normally.
  EXPECT_EQ(error_of(run("kill -PIPE $$")), "tool exited with signal: 13 (SIGPIPE)");
}

}  // namespace
}  // namespace tarnwick
