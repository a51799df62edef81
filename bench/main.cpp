// Measures the program against its targets, and prints a Markdown table. See scripts/bench.
#include <unistd.h>

#include <cstdio>

#include "inputs.h"
#include "measure.h"

namespace tarnwick::bench {
namespace {

constexpr std::uint64_t kMegabyte = 1'000'000;

struct Scale {
  std::size_t logs;
  std::uint64_t store_megabytes;
  std::uint64_t huge_megabytes;
  std::size_t sessions;
  std::size_t rounds;
};

constexpr Scale kFull = {1000, 800, 1000, 1000, 21};
constexpr Scale kTiny = {10, 2, 1, 5, 1};

void print_row(std::string_view work, std::string_view measured, std::string_view target) {
  fmt::print("| {} | {} | {} |\n", work, measured, target);
  std::fflush(stdout);
}

class Benchmark {
 public:
  Benchmark(std::string program, Path scratch, Scale scale)
      : program_(std::move(program)), scratch_(std::move(scratch)), scale_(scale) {}

  Result<void> run() const {
    fmt::print("| Work | Measured | Target |\n|---|---|---|\n");
    TRY(scan_many_logs());
    TRY(read_huge_logs());
    for (const std::string_view agent : file_based_agents()) TRY(search(agent));
    return {};
  }

 private:
  Result<void> scan_many_logs() const {
    const Run scan = {scratch_ / "many", {program_, "scan"}};
    Run count = {scan.home,
                 write_claude_store(scan.home, scale_.logs, scale_.store_megabytes * kMegabyte)};
    count.argv.insert(count.argv.begin(), {"wc", "-l"});
    TRY(report_ratio(fmt::format("`scan` of {} Claude Code logs, {} MB, against `wc -l`",
                                 scale_.logs, scale_.store_megabytes),
                     scan, count, "1 at most; aim for 0.5"));
    return report_memory("peak memory of that scan", scan);
  }

  Result<void> read_huge_logs() const {
    const Path home = scratch_ / "huge";
    const std::uint64_t size = scale_.huge_megabytes;
    write_huge_logs(home, size * kMegabyte);
    TRY(report_memory(
        fmt::format("peak memory of `scan`, a Claude Code log and a Codex rollout of {} MB each",
                    size),
        {home, {program_, "scan"}}));
    return report_ratio(fmt::format("`preview` of a {} MB log, against `new-argv claude`", size),
                        {home, {program_, "preview", "claude", kHugeSession}},
                        {home, {program_, "new-argv", "claude"}}, "5 at most");
  }

  Result<void> search(std::string_view agent) const {
    const auto search_among = [&](std::size_t sessions) {
      const Path home = scratch_ / fmt::format("{}-{}", agent, sessions);
      write_small_sessions(home, agent, sessions);
      return Run{home, {program_, "search-content", "found nowhere"}};
    };
    const std::size_t few = scale_.sessions;
    return report_ratio(
        fmt::format("`search-content` with no hit, {} {} sessions against {}", 4 * few, agent, few),
        search_among(4 * few), search_among(few), "5 at most");
  }

  Result<void> report_ratio(std::string_view work, const Run& subject, const Run& baseline,
                            std::string_view target) const {
    // So that the kernel does not write the fresh input out while we measure.
    sync();
    const auto [subject_ms, baseline_ms] = TRY(compare(subject, baseline, scale_.rounds));
    print_row(work,
              fmt::format("{:.2f} ({:.1f} ms / {:.1f} ms)", subject_ms / baseline_ms, subject_ms,
                          baseline_ms),
              target);
    return {};
  }

  static Result<void> report_memory(std::string_view work, const Run& run) {
    print_row(work, fmt::format("{:.0f} MB", TRY(peak_megabytes(run))), "64 MB at most");
    return {};
  }

  std::string program_;
  Path scratch_;
  Scale scale_;
};

Result<void> run(const std::vector<std::string>& args) {
  const bool tiny = args.size() == 3 && args[2] == "--tiny";
  if (args.size() != 2 && !tiny)
    return failure("usage: tarnwick-bench <program> <scratch> [--tiny]");
  return Benchmark(args[0], args[1], tiny ? kTiny : kFull).run();
}

}  // namespace
}  // namespace tarnwick::bench

int main(int argc, char** argv) {
  const auto outcome = tarnwick::bench::run({argv + 1, argv + argc});
  if (!outcome) fmt::print(stderr, "{}\n", outcome.error());
  return outcome ? 0 : 1;
}
