/*
 * Lists running sessions by reading each `.json` file in the registry folder and checking its
 * entry against the system. An entry counts when it names a session and a process, that process
 * exists, and its start time does not show that the number now belongs to another one. An entry
 * that fails a test is left out without an error.
 */
#include "live.h"

#include "fs/files.h"
#include "json/record.h"
#include "os/process.h"
#include "text/unicode.h"

namespace tarnwick::live {
namespace {

struct ClaudeRegistryEntry {
  std::optional<std::uint32_t> pid;
  std::optional<std::string> sessionId;
  std::optional<std::string> procStart;
  std::optional<std::string> status;
};

Result<void> read_json(JsonReader& reader, ClaudeRegistryEntry& entry) {
  return read_record(reader, "ClaudeRegistryEntry",
                     {nullable("pid", entry.pid), nullable("sessionId", entry.sessionId),
                      nullable("procStart", entry.procStart), nullable("status", entry.status)});
}

/// In doubt it is not: a session wrongly thought dead could be deleted under its agent.
bool is_pid_reused(std::uint32_t pid, std::string_view recorded_start) {
  const auto stat = read_text_file(fmt::format("/proc/{}/stat", pid));
  const auto start = stat ? parse_stat_starttime(*stat) : std::nullopt;
  // The times are compared as text. If the stat can't be read or parsed there is no start to
  // compare, and the session stays listed.
  return start && *start != recorded_start;
}

std::optional<LiveAgentSession> read_live_session(const Path& registry_file) {
  const auto entry = read_text_file(registry_file).and_then(parse_json_as<ClaudeRegistryEntry>);
  if (!entry || !entry->sessionId || !entry->pid) return std::nullopt;
  if (!process_exists(*entry->pid)) return std::nullopt;
  // An entry without a recorded start rests on the process number alone.
  if (entry->procStart && is_pid_reused(*entry->pid, *entry->procStart)) return std::nullopt;
  return LiveAgentSession{"claude", *entry->sessionId, *entry->pid, entry->status};
}

}  // namespace

std::vector<LiveAgentSession> claude_live_sessions(const Path& root) {
  std::vector<LiveAgentSession> sessions;
  for (const Path& file : entries_of(root / "sessions")) {
    if (!has_extension(file, ".json")) continue;
    if (auto session = read_live_session(file)) sessions.push_back(std::move(*session));
  }
  return sessions;
}

// The result points into `stat`, so that text must outlive it.
std::optional<std::string_view> parse_stat_starttime(std::string_view stat) {
  // The command name before the fields may itself hold blanks and parentheses.
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string_view::npos) return std::nullopt;
  stat.remove_prefix(name_end + 1);

  // The start time is field 22 of the stat line. The first word after the name is field 3, so
  // fields 3 to 21 are dropped, which makes 19.
  constexpr int kFieldsBeforeStartTime = 19;
  for (int i = 0; i < kFieldsBeforeStartTime; ++i) pop_word(stat);
  const std::string_view start = pop_word(stat);
  if (start.empty()) return std::nullopt;
  return start;
}

}  // namespace tarnwick::live
