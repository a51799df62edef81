#pragma once

#include <string>
#include <string_view>

namespace tarnwick::providers::claude {

/// The name of the folder in which Claude Code files the sessions of a working directory: every
/// character but an ASCII letter or digit becomes "-".
std::string encode_project_dir(std::string_view cwd);

}  // namespace tarnwick::providers::claude
