// JSON-RPC 2.0 replies. `id` is the request's own; a missing one becomes null.
#pragma once

#include <string>

#include "json/view.h"

namespace tarnwick::server {

Json rpc_ok(JsonView id, Json result);

/// The only error this server sends is "method not found", which also serves for a tool.
Json rpc_err(JsonView id, std::string message);

}  // namespace tarnwick::server
