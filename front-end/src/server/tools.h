#pragma once

#include "json/view.h"

namespace tarnwick::server {

/// The whole reply to a "tools/call". The tools only read, each call with fresh adapters.
Json handle_tool_call(JsonView id, JsonView params);

}  // namespace tarnwick::server
