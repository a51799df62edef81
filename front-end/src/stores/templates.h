#pragma once

#include <optional>
#include <string>
#include <vector>

#include "json/stored_file.h"

namespace tarnwick {

/// How to start a new session. It is only kept for the caller; nothing is started here.
struct LaunchTemplate {
  std::string id;
  std::string name;
  std::string provider;
  std::optional<std::string> prompt;
  std::optional<std::string> cwd;
  std::vector<std::string> tags;

  /// Leaves out what is absent, and `tags` when there are none.
  OrderedJson serialize() const;
};

struct TemplateStore : StoredFile<TemplateStore> {
  std::vector<LaunchTemplate> templates;

  /// Replaces the first template of the same id, or else appends.
  void put(const LaunchTemplate& launch);
  /// Removes every template of this id.
  void remove(std::string_view id);

  OrderedJson to_value() const;
};

Result<void> read_json(JsonReader& reader, LaunchTemplate& launch);
Result<void> read_json(JsonReader& reader, TemplateStore& store);

}  // namespace tarnwick
