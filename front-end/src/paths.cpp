#include "paths.h"

#include "os/environment.h"
#include "text/utf8.h"

namespace tarnwick {
namespace {

Path home() { return home_dir().value_or("/"); }

}  // namespace

Path config_dir() { return home() / ".config/ovrel"; }

Path metadata_path() { return config_dir() / "session-metadata.json"; }

Path projects_path() { return config_dir() / "project-names.json"; }

Path templates_path() { return config_dir() / "templates.json"; }

Path usage_cache_path() { return config_dir() / "usage-cache.json"; }

Path archive_dir() { return config_dir() / "archive"; }

Path claude_projects_dir() { return home() / ".claude/projects"; }

Path claude_credentials_path() {
  const auto configured = environment_variable("CLAUDE_CONFIG_DIR");
  const bool is_usable = configured && is_valid_utf8(*configured);
  return (is_usable ? Path(*configured) : home() / ".claude") / ".credentials.json";
}

}  // namespace tarnwick
