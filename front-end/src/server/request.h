#pragma once

#include <string_view>

#include "json/json.h"
#include "result.h"

namespace tarnwick::server {

/// Reads a request line as strictly as `parse_json`, but leaves every array outside the "id"
/// empty. No method reads one, and a long one would take thirty times its size in memory.
Result<Json> parse_request(std::string_view line);

}  // namespace tarnwick::server
