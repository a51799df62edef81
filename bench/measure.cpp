#include "measure.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "os/error.h"

namespace tarnwick::bench {
namespace {

struct Cost {
  double milliseconds = 0;
  double megabytes = 0;
};

[[noreturn]] void become(Run run) {
  std::string home = "HOME=" + run.home.native();
  std::string path = "PATH=" + (run.home / "nothing").native();
  const std::array<char*, 3> environment = {home.data(), path.data(), nullptr};
  std::vector<char*> argv;
  for (std::string& word : run.argv) argv.push_back(word.data());
  argv.push_back(nullptr);
  dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
  execvpe(argv[0], argv.data(), environment.data());
  _exit(127);
}

Result<Cost> measure(const Run& run) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) become(run);
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) < 0) return os_failure();
  const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
  if (status != 0) return failure("{} {} failed", run.argv[0], run.argv[1]);
  return Cost{time.count(), static_cast<double>(usage.ru_maxrss) * 1024 / 1e6};
}

double median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

}  // namespace

Result<Comparison> compare(const Run& subject, const Run& baseline, std::size_t rounds) {
  TRY(measure(subject));
  TRY(measure(baseline));
  std::vector<double> subject_ms(rounds);
  std::vector<double> baseline_ms(rounds);
  for (std::size_t round = 0; round < rounds; ++round) {
    subject_ms[round] = TRY(measure(subject)).milliseconds;
    baseline_ms[round] = TRY(measure(baseline)).milliseconds;
  }
  return Comparison{median(subject_ms), median(baseline_ms)};
}

Result<double> peak_megabytes(const Run& run) { return TRY(measure(run)).megabytes; }

}  // namespace tarnwick::bench
