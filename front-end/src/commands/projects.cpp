#include "commands/commands.h"
#include "commands/input.h"
#include "json/view.h"
#include "paths.h"
#include "stores/project_names.h"
#include "text/unicode.h"

namespace tarnwick::commands {
namespace {

template <typename Edit>
Result<ProjectNames> change_projects(Edit edit) {
  return with_context("no se pudo guardar proyectos: {}",
                      ProjectNames::change(projects_path(), edit));
}

void patch_entry(ProjectNames::ByFolder& texts, const std::string& folder, JsonView given) {
  if (!given.exists()) return;
  texts.erase(folder);
  const std::string_view text = trim(given.text().value_or(""));
  if (!text.empty()) texts.emplace(folder, text);
}

Json entry_of(const ProjectNames::ByFolder& texts, const std::string& folder) {
  return texts.contains(folder) ? Json(texts.at(folder)) : Json();
}

}  // namespace

Result<Json> projects_get(Args /*args*/) {
  return Json(ProjectNames::load(projects_path()).to_value());
}

Result<Json> projects_set(Args args) {
  if (args.empty()) return failure("uso: projects-set <ruta>  (JSON por stdin)");
  const std::string& folder = args[0];
  const Json patch = TRY(read_patch());
  const ProjectNames saved = TRY(change_projects([&](ProjectNames& projects) {
    patch_entry(projects.names, folder, JsonView(patch)["name"]);
    patch_entry(projects.colors, folder, JsonView(patch)["color"]);
  }));
  return json_object(
      {{"color", entry_of(saved.colors, folder)}, {"name", entry_of(saved.names, folder)}});
}

Result<Json> projects_clear(Args args) {
  if (args.empty()) return failure("uso: projects-clear <ruta>");
  TRY(change_projects([&](ProjectNames& projects) {
    projects.names.erase(args[0]);
    projects.colors.erase(args[0]);
  }));
  return nullptr;
}

}  // namespace tarnwick::commands
