/*
 * Judges and converts paths by their bytes alone.
 */
#include "fs/path.h"

#include "text/utf8.h"

namespace tarnwick {

bool is_plain_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool has_extension(const Path& path, std::string_view extension) {
  return path.extension().native() == extension;
}

Path with_extension(Path path, std::string_view extension) {
  // Only the last extension goes: `a.tar.gz` with `.zip` becomes `a.tar.zip`, and an empty
  // `extension` just removes it.
  path.replace_extension(extension);
  return path;
}

std::string file_name_text(const Path& path) { return to_valid_utf8(path.filename().native()); }

std::string file_stem_text(const Path& path) { return to_valid_utf8(path.stem().native()); }

Result<const char*> to_c_path(const Path& path) {
  // The pointer belongs to `path`, so the caller must keep that path alive and unchanged.
  if (path.native().find('\0') == std::string::npos) return path.c_str();
  return failure("file name contained an unexpected NUL byte");
}

}  // namespace tarnwick
