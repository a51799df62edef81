// Every command takes the arguments after its word, ignores those it has no use for, and gives
// the JSON value to print or the message to fail with.
#pragma once

#include <span>
#include <string>

#include "json/json.h"
#include "result.h"

namespace tarnwick {

/// Each is valid UTF-8.
using Args = std::span<const std::string>;

namespace commands {

// scan.cpp
Result<Json> scan(Args args);
Result<Json> providers_cmd(Args args);

// sessions.cpp
Result<Json> preview(Args args);
Result<Json> transcript(Args args);
Result<Json> resume_argv(Args args);
Result<Json> new_argv(Args args);
Result<Json> compact_argv(Args args);
Result<Json> delete_cmd(Args args);
Result<Json> live_cmd(Args args);

// search.cpp
Result<Json> search_content_cmd(Args args);

// metadata.cpp
Result<Json> metadata_get(Args args);
Result<Json> metadata_set(Args args);
Result<Json> metadata_clear(Args args);

// projects.cpp
Result<Json> projects_get(Args args);
Result<Json> projects_set(Args args);
Result<Json> projects_clear(Args args);

// templates.cpp
Result<Json> templates_get(Args args);
Result<Json> templates_set(Args args);
Result<Json> templates_delete(Args args);

// transfer.cpp
Result<Json> export_cmd(Args args);
Result<Json> import_cmd(Args args);
Result<Json> move_cmd(Args args);

// archive.cpp
Result<Json> archive_cmd(Args args);
Result<Json> unarchive(Args args);
Result<Json> archive_restore(Args args);

// backup.cpp
Result<Json> backup(Args args);
Result<Json> restore(Args args);

// status.cpp
Result<Json> service_status_cmd(Args args);

/// The answer of a command that has nothing else to tell.
inline Json ok() { return json_object({{"ok", true}}); }

}  // namespace commands
}  // namespace tarnwick
