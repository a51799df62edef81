// What the user has noted about sessions, kept in a file of our own.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "json/stored_file.h"

namespace tarnwick {

struct SessionMetadata {
  std::optional<std::string> name;
  std::vector<std::string> tags;
  std::optional<std::string> color;
  std::optional<std::string> notes;
  bool favorite = false;
  /// A copy of the session lies in the archive folder.
  bool persisted = false;

  bool operator==(const SessionMetadata&) const = default;

  /// Holds only the fields that differ from their default.
  OrderedJson serialize() const;
};

struct MetadataStore : StoredFile<MetadataStore> {
  /// By "<provider>:<session id>".
  std::map<std::string, SessionMetadata> entries;

  /// Null when the session has no record.
  const SessionMetadata* get(std::string_view provider, std::string_view session_id) const;

  /// Edits the session's record, which is created when missing and dropped when it ends empty.
  void update(std::string_view provider, std::string_view session_id,
              const std::function<void(SessionMetadata&)>& edit);

  OrderedJson to_value() const;
};

Result<void> read_json(JsonReader& reader, SessionMetadata& record);
Result<void> read_json(JsonReader& reader, MetadataStore& store);

}  // namespace tarnwick
