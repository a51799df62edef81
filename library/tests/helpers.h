#pragma once

#include "json/line_value.h"
#include "json/writer.h"
#include "provider/provider.h"
#include "sandbox.h"

namespace tarnwick {

inline void PrintTo(const PreviewTurn& turn, std::ostream* out) {
  *out << turn.role << ": " << turn.text;
}

inline Strings ids_of(const Sessions& sessions) {
  Strings ids;
  for (const AgentSession& session : sessions) ids.push_back(session.id);
  return ids;
}

/// What a session tells, as JSON, without the fields that are empty or come from the file system.
inline std::string summary_of(const AgentSession& session) {
  Json::object_t fields = session.serialize().get<Json::object_t>();
  std::erase_if(fields, [](const auto& field) { return field.second.empty(); });
  for (const char* key : {"provider", "isActive", "lastActivity", "sizeBytes"}) fields.erase(key);
  return to_compact_json(fields);
}

/// A log line and the turn in it, as "role: text", or empty for none.
using TurnCases = std::vector<std::pair<std::string, std::string>>;

template <typename TurnOf>
void expect_turns(TurnOf turn_of, const TurnCases& cases) {
  for (const auto& [line, expected] : cases) {
    LineReader reader(write("line", line));
    const auto turn = turn_of(next_value(reader).value());
    EXPECT_EQ(turn ? fmt::format("{}: {}", turn->role, turn->text) : "", expected) << line;
  }
}

inline std::string outcome_of(const DeleteResult& result) {
  return result ? "deleted" : result.error().to_user_string();
}

}  // namespace tarnwick
