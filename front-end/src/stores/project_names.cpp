#include "stores/project_names.h"

namespace tarnwick {

OrderedJson ProjectNames::to_value() const {
  return OrderedJson::object({{"names", names}, {"colors", colors}});
}

Result<void> read_json(JsonReader& reader, ProjectNames& projects) {
  return read_record(reader, "ProjectNames",
                     {defaulted("names", projects.names), defaulted("colors", projects.colors)});
}

}  // namespace tarnwick
