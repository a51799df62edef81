// Paths as names. Nothing here touches the disk.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "result.h"

namespace tarnwick {

using Path = std::filesystem::path;

/// Whether joining `name` to a folder can only name an entry of that very folder.
bool is_plain_name(std::string_view name);

/// `extension` includes its dot. A name whose only dot comes first, like ".zip", has none.
bool has_extension(const Path& path, std::string_view extension);

Path with_extension(Path path, std::string_view extension);

/// The last component as valid UTF-8.
std::string file_name_text(const Path& path);

/// The last component without its extension, as valid UTF-8.
std::string file_stem_text(const Path& path);

/// The path as system calls take it. Fails when a NUL would cut it short.
Result<const char*> to_c_path(const Path& path);

}  // namespace tarnwick
