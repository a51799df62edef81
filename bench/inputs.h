// Generates the stores that the benchmark runs on, the same bytes every time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fs/path.h"

namespace tarnwick::bench {

/// Claude Code logs of heavy-tailed sizes that add up to `bytes`, in 40 project folders. Two
/// thirds of the bytes are tool output, and all text has escapes and words that are not ASCII.
/// Gives their paths.
std::vector<std::string> write_claude_store(const Path& home, std::size_t logs,
                                            std::uint64_t bytes);

inline constexpr const char* kHugeSession = "huge";

/// One Claude Code log and one Codex rollout, each of `bytes`.
void write_huge_logs(const Path& home, std::uint64_t bytes);

/// Short sessions of one agent, four to a folder.
void write_small_sessions(const Path& home, std::string_view agent, std::size_t count);

std::vector<std::string_view> file_based_agents();

}  // namespace tarnwick::bench
