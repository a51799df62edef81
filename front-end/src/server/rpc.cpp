#include "server/rpc.h"

namespace tarnwick::server {
namespace {

constexpr int kMethodNotFound = -32601;

}  // namespace

Json rpc_ok(JsonView id, Json result) {
  return json_object({{"id", id.value()}, {"jsonrpc", "2.0"}, {"result", std::move(result)}});
}

Json rpc_err(JsonView id, std::string message) {
  Json error = json_object({{"code", kMethodNotFound}, {"message", std::move(message)}});
  return json_object({{"error", std::move(error)}, {"id", id.value()}, {"jsonrpc", "2.0"}});
}

}  // namespace tarnwick::server
