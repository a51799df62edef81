#include "stores/templates.h"

#include "commands/commands.h"
#include "commands/input.h"
#include "paths.h"
#include "text/unicode.h"

namespace tarnwick::commands {
namespace {

template <typename Edit>
Result<TemplateStore> change_templates(Edit edit) {
  return with_context("no se pudo guardar templates: {}",
                      TemplateStore::change(templates_path(), edit));
}

}  // namespace

Result<Json> templates_get(Args /*args*/) {
  return TemplateStore::load(templates_path()).templates;
}

Result<Json> templates_set(Args args) {
  if (args.empty()) return failure("uso: templates-set <id>  (JSON por stdin)");
  const std::string body = TRY(read_stdin());
  auto launch = TRY(with_context("JSON inválido: {}", parse_json_as<LaunchTemplate>(body)));
  launch.id = args[0];
  if (is_blank(launch.name)) return failure("`name` es obligatorio");
  if (is_blank(launch.provider)) return failure("`provider` es obligatorio");
  TRY(change_templates([&](TemplateStore& store) { store.put(launch); }));
  return launch;
}

Result<Json> templates_delete(Args args) {
  if (args.empty()) return failure("uso: templates-delete <id>");
  TRY(change_templates([&](TemplateStore& store) { store.remove(args[0]); }));
  return nullptr;
}

}  // namespace tarnwick::commands
