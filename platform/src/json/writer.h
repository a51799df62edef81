// Writes JSON in the exact form that callers and stored files rely on. A double has the shortest
// digits that read back the same and always looks like one (1.0, 0.00001, 1e+16); one that is not
// finite is null. Only quotes, backslashes and control characters are escaped.
#pragma once

#include <string>

#include "json/json.h"

namespace tarnwick {

/// On one line, without blanks.
std::string to_compact_json(const Json& value);

/// Indented by two spaces, with no line feed at the end.
std::string to_pretty_json(const Json& value);
std::string to_pretty_json(const OrderedJson& value);

/// Stands for `value` inside a larger one that is only to be written compactly. It holds the
/// finished text, which takes a fraction of the memory and can be made on any thread.
Json prewritten(const Json& value);

}  // namespace tarnwick
