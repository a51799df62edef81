#include "server/serve.h"

#include "build_settings.h"
#include "fs/line_reader.h"
#include "json/writer.h"
#include "server/request.h"
#include "server/rpc.h"
#include "server/tool_list.h"
#include "server/tools.h"

namespace tarnwick::server {
namespace {

Json server_description() {
  return json_object({
      {"capabilities", json_object({{"tools", Json::object()}})},
      {"protocolVersion", "2024-11-05"},
      {"serverInfo", json_object({{"name", "tarnwick"}, {"version", kVersion}})},
  });
}

std::optional<Json> reply_to(JsonView request) {
  const JsonView id = request["id"];
  const std::string_view method = request["method"].text().value_or("");
  if (method == "initialize") return rpc_ok(id, server_description());
  if (method == "ping") return rpc_ok(id, Json::object());
  if (method == "tools/list") return rpc_ok(id, tools_list());
  if (method == "tools/call") return handle_tool_call(id, request["params"]);

  const bool is_notification = method == "initialized" || method == "notifications/initialized";
  if (is_notification || !id.exists()) return std::nullopt;
  return rpc_err(id, fmt::format("método no soportado: {}", method));
}

}  // namespace

void serve() {
  LineReader input(File::standard_input());
  const File output = File::standard_output();
  while (const auto line = input.next()) {
    const auto request = parse_request(line->text());
    if (!request) continue;
    if (const auto reply = reply_to(*request)) {
      ignore_failure(output.write(to_compact_json(*reply) + '\n'));
    }
  }
}

}  // namespace tarnwick::server
