#include "stores/templates.h"

#include <algorithm>

namespace tarnwick {

OrderedJson LaunchTemplate::serialize() const {
  auto value = OrderedJson::object({{"id", id}, {"name", name}, {"provider", provider}});
  if (prompt) value["prompt"] = *prompt;
  if (cwd) value["cwd"] = *cwd;
  if (!tags.empty()) value["tags"] = tags;
  return value;
}

void TemplateStore::put(const LaunchTemplate& launch) {
  const auto existing = std::ranges::find(templates, launch.id, &LaunchTemplate::id);
  if (existing == templates.end()) {
    templates.push_back(launch);
  } else {
    *existing = launch;
  }
}

void TemplateStore::remove(std::string_view id) {
  std::erase_if(templates, [&](const LaunchTemplate& launch) { return launch.id == id; });
}

OrderedJson TemplateStore::to_value() const {
  return OrderedJson::object({{"templates", templates}});
}

Result<void> read_json(JsonReader& reader, LaunchTemplate& launch) {
  return read_record(reader, "LaunchTemplate",
                     {required("id", launch.id), required("name", launch.name),
                      required("provider", launch.provider), defaulted("prompt", launch.prompt),
                      defaulted("cwd", launch.cwd), defaulted("tags", launch.tags)});
}

Result<void> read_json(JsonReader& reader, TemplateStore& store) {
  return read_record(reader, "TemplateStore", {defaulted("templates", store.templates)});
}

}  // namespace tarnwick
