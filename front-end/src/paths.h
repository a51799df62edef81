// Where the front end's files are. When no home directory is known, "/" stands in for it.
#pragma once

#include "fs/path.h"

namespace tarnwick {

/// The folder of the program's own files.
Path config_dir();

Path metadata_path();
Path projects_path();
Path templates_path();
Path usage_cache_path();

/// Holds `<provider>/<session id>.zip`.
Path archive_dir();

/// Where imported and moved sessions go.
Path claude_projects_dir();
Path claude_credentials_path();

}  // namespace tarnwick
