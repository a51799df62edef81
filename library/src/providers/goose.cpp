/*
 * Reads sessions out of the JSON that the agent's own command prints, instead of from its
 * database. For a listing, parse_sessions decodes rows as GooseRow, whose to_session gives the
 * common form. For a conversation, export_turns checks the id, runs the export, takes the JSON
 * from the output and turns its messages into turns. transcript returns these as they are, while
 * preview keeps the last few and cuts them to preview length.
 */
#include "providers/goose.h"

#include "calendar.h"
#include "extract/content.h"
#include "extract/message_text.h"
#include "extract/turns.h"
#include "fs/files.h"
#include "json/view.h"
#include "provider/resolve_binary.h"
#include "providers/common/command_runner.h"

namespace tarnwick::providers::goose {
namespace {

constexpr std::chrono::seconds kExportTimeout{15};

std::optional<double> seconds_of(const std::optional<std::string>& time) {
  return time ? parse_iso_seconds(*time) : std::nullopt;
}

// Only `id` is required; the rest is optional, so a row with gaps still becomes a session.
struct GooseRow {
  std::string id;
  std::optional<std::string> name;
  std::optional<std::string> working_dir;
  std::optional<std::string> created_at;
  std::optional<std::string> updated_at;
  std::optional<std::uint32_t> message_count;
  std::optional<std::uint64_t> total_tokens;
  std::optional<double> accumulated_cost;
  std::optional<std::string> provider_name;
  std::optional<Json> model_config;

  // Tries `model`, then `model_name`, and falls back on the provider's name when neither holds a
  // string. Without a config an empty view is searched in the same way.
  std::optional<std::string> model() const {
    const JsonView config = model_config ? JsonView(*model_config) : JsonView();
    for (const char* key : {"model", "model_name"}) {
      if (auto given = config[key].string()) return given;
    }
    return provider_name;
  }

  // An empty name and the name `CLI Session` count as no title. `created_at` stands in for the
  // last activity only when `updated_at` is absent, and 0 stands for a time that is missing or
  // can't be parsed.
  AgentSession to_session() const {
    return {.provider = "goose",
            .id = id,
            .title = name == "" || name == "CLI Session" ? std::nullopt : name,
            .cwd = working_dir,
            .messageCount = message_count,
            .lastActivity = seconds_of(updated_at ? updated_at : created_at).value_or(0.0),
            .contextTokens = total_tokens,
            .model = model(),
            .startedAt = seconds_of(created_at),
            .costUsd = accumulated_cost};
  }
};

Result<void> read_json(JsonReader& reader, GooseRow& row) {
  return read_record(reader, "GooseRow",
                     {
                         required("id", row.id),
                         nullable("name", row.name),
                         nullable("working_dir", row.working_dir),
                         nullable("created_at", row.created_at),
                         nullable("updated_at", row.updated_at),
                         nullable("message_count", row.message_count),
                         nullable("total_tokens", row.total_tokens),
                         nullable("accumulated_cost", row.accumulated_cost),
                         nullable("provider_name", row.provider_name),
                         nullable("model_config", row.model_config),
                     });
}

std::optional<PreviewTurn> turn_from_message(JsonView message) {
  return extract::make_turn(
      extract::plain_role(message["role"]),
      extract::content_text(message["content"], extract::Parts::AnyTextOrString));
}

Turns turns_of(JsonView exported) {
  Turns turns;
  for (const JsonView message : exported["conversation"].elements()) {
    const auto turn = turn_from_message(message);
    if (!turn) continue;
    std::string text = extract::cap_text(turn->text, extract::kTranscriptChars);
    // Turns without text are dropped here, so the last few that preview keeps all have some.
    if (!text.empty()) turns.push_back({turn->role, std::move(text)});
  }
  return turns;
}

}  // namespace

bool GooseProvider::detect() const {
  // The command is needed as well as the database, since export and deletion go through it.
  return is_file(database()) && provider::resolve_binary(binary());
}

Argv GooseProvider::resume_argv(const std::string& session_id) const {
  return {binary(), "session", "--resume", "--session-id", session_id};
}

Result<Turns> GooseProvider::preview(const std::string& session_id) const {
  Turns turns = TRY(export_turns(session_id));
  // Dropping the earlier turns first saves cutting texts that are not returned.
  keep_last(turns, extract::kPreviewTurns);
  for (PreviewTurn& turn : turns) turn.text = extract::cap_text(turn.text, extract::kPreviewChars);
  return turns;
}

Result<Turns> GooseProvider::transcript(const std::string& session_id) const {
  return export_turns(session_id);
}

Result<Sessions> GooseProvider::parse_sessions(std::string_view json) const {
  return parse_rows<GooseRow>(json);
}

Argv GooseProvider::delete_args(const std::string& session_id) const {
  return {"session", "remove", "--session-id", session_id};
}

Result<Turns> GooseProvider::export_turns(const std::string& session_id) const {
  // The id becomes an argument of a command, so it is checked before anything is run.
  TRY(check_id_argument(session_id));
  const Argv args = {"session", "export", "--session-id", session_id, "--format", "json"};
  const std::string output = TRY(run_with_timeout(binary(), args, kExportTimeout));
  const auto json = json_from('{', output);
  if (!json) return failure("unexpected goose export output");
  const Json exported = TRY(parse_json(*json));
  return turns_of(exported);
}

}  // namespace tarnwick::providers::goose
