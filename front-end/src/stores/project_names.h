#pragma once

#include <map>
#include <string>

#include "json/stored_file.h"

namespace tarnwick {

/// The names and colours that the user gave to project folders.
struct ProjectNames : StoredFile<ProjectNames> {
  /// A folder is whatever text the caller chose; it is never held against the disk.
  using ByFolder = std::map<std::string, std::string>;

  ByFolder names;
  ByFolder colors;

  OrderedJson to_value() const;
};

Result<void> read_json(JsonReader& reader, ProjectNames& projects);

}  // namespace tarnwick
