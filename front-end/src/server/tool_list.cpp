#include "server/tool_list.h"

#include <vector>

namespace tarnwick::server {
namespace {

Json provider_property() {
  return json_object(
      {{"type", "string"}, {"enum", Json::array({"claude", "codex", "opencode", "gemini"})}});
}

Json text_property(std::string_view description) {
  return json_object({{"type", "string"}, {"description", description}});
}

Json describe(const ToolInfo& tool, std::string_view description, Json properties,
              const std::vector<std::string>& required) {
  properties["limit"] = json_object({
      {"type", "integer"},
      {"minimum", 1},
      {"maximum", tool.max_limit},
      {"default", tool.default_limit},
  });
  Json schema = json_object({{"type", "object"}, {"properties", std::move(properties)}});
  if (!required.empty()) schema["required"] = required;
  return json_object(
      {{"name", tool.name}, {"description", description}, {"inputSchema", std::move(schema)}});
}

Json describe_list_sessions() {
  const Json cwd = text_property("Filtra a sesiones cuyo working directory contiene esta ruta.");
  return describe(kListSessions,
                  "Lista las sesiones del usuario (Claude Code, Codex, OpenCode, Gemini). "
                  "Devuelve título, cwd, branch, modelo, última actividad. "
                  "Filtra por proveedor o por cwd si se indica.",
                  json_object({{"provider", provider_property()}, {"cwd", cwd}}), {});
}

Json describe_get_session_turns() {
  const Json id = text_property("Session id del proveedor.");
  return describe(
      kGetSessionTurns,
      "Devuelve los turnos (user/assistant) de una sesión concreta, en orden cronológico.",
      json_object({{"provider", provider_property()}, {"id", id}}), {"provider", "id"});
}

Json describe_search_sessions() {
  return describe(
      kSearchSessions,
      "Busca sesiones cuyo título/cwd/branch/tags coincidan con la consulta (case-insensitive).",
      json_object({{"query", json_object({{"type", "string"}})}}), {"query"});
}

}  // namespace

Json tools_list() {
  const Json tools = Json::array(
      {describe_list_sessions(), describe_get_session_turns(), describe_search_sessions()});
  return json_object({{"tools", tools}});
}

}  // namespace tarnwick::server
