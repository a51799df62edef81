/*
 * Finds a command by building one list of folders and searching it for the name. The folders of
 * `PATH` lead the list, followed by fixed folders under the home directory and then the command
 * folder of each installed Node.js version.
 */
#include "provider/resolve_binary.h"

#include <array>
#include <vector>

#include "fs/files.h"
#include "os/environment.h"
#include "text/strings.h"

namespace tarnwick::provider {
namespace {

constexpr std::array kHomeFolders = {
    ".local/bin",      ".bun/bin",    ".cargo/bin",
    ".volta/bin",      ".asdf/shims", ".local/share/mise/shims",
    ".npm-global/bin",
};

/// A folder with one entry per installed Node.js, and where each of those keeps its commands.
struct VersionRoot {
  // Relative to the home directory.
  const char* versions;
  // Relative to each entry of `versions`.
  const char* commands;
};

constexpr std::array kVersionRoots = {
    VersionRoot{".nvm/versions/node", "bin"},
    VersionRoot{".config/nvm/versions/node", "bin"},
    VersionRoot{".local/share/fnm/node-versions", "installation/bin"},
};

std::vector<Path> search_folders() {
  std::vector<Path> folders;
  if (const auto search_path = environment_variable("PATH")) {
    for (const std::string_view folder : split(*search_path, ':')) folders.emplace_back(folder);
  }
  const std::optional<Path> home = home_dir();
  // All further folders lie under the home directory, so without one `PATH` must do.
  if (!home) return folders;
  for (const char* folder : kHomeFolders) folders.push_back(*home / folder);
  for (const auto& [versions, commands] : kVersionRoots) {
    // An entry `v20` of `.nvm/versions/node` adds `.nvm/versions/node/v20/bin`.
    for (const Path& version : entries_of(*home / versions)) folders.push_back(version / commands);
  }
  return folders;
}

}  // namespace

std::optional<Path> resolve_binary(std::string_view name) {
  return first_file_named(name, search_folders());
}

}  // namespace tarnwick::provider
