/*
 * Adapts the agent's command to the common interface by giving the base class its argument lists
 * and a decoder for its listing. parse_sessions reads JSON rows as OpencodeSessionRow, and
 * to_session turns such a row into an AgentSession.
 */
#include "providers/opencode.h"

#include "fs/files.h"
#include "provider/resolve_binary.h"

namespace tarnwick::providers::opencode {
namespace {

struct OpencodeSessionRow {
  std::string id;
  std::optional<std::string> title;
  /// Milliseconds since the epoch, both.
  std::optional<double> updated;
  std::optional<double> created;
  std::optional<std::string> directory;

  // Times come in milliseconds and leave in seconds: `updated` 1500 gives 1.5. `created` is used
  // when `updated` is absent, and 0 when both are.
  AgentSession to_session() const {
    return {.provider = "opencode",
            .id = id,
            .title = title == "" ? std::nullopt : title,
            .cwd = directory,
            .lastActivity = updated.value_or(created.value_or(0.0)) / 1000.0};
  }
};

Result<void> read_json(JsonReader& reader, OpencodeSessionRow& row) {
  return read_record(
      reader, "OpencodeSessionRow",
      {required("id", row.id), nullable("title", row.title), nullable("updated", row.updated),
       nullable("created", row.created), nullable("directory", row.directory)});
}

}  // namespace

bool OpencodeProvider::detect() const {
  // Looks for the database's folder, not for the database file itself.
  return is_folder(database().parent_path()) && provider::resolve_binary(binary());
}

Argv OpencodeProvider::resume_argv(const std::string& session_id) const {
  return {binary(), "--session", session_id};
}

Result<Sessions> OpencodeProvider::parse_sessions(std::string_view json) const {
  return parse_rows<OpencodeSessionRow>(json);
}

Argv OpencodeProvider::delete_args(const std::string& session_id) const {
  return {"session", "delete", session_id};
}

}  // namespace tarnwick::providers::opencode
