// The pieces that adapters share for walking a store of log files and reading what is in it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fs/path.h"
#include "json/line_value.h"
#include "types.h"

namespace tarnwick::providers {

/// The entries of all these folders, in order. What can't be listed has none.
std::vector<Path> entries_of_all(const std::vector<Path>& folders);

/// The path `name` below each entry of `folder`.
std::vector<Path> subfolders_named(const Path& folder, std::string_view name);

/// The entries `<prefix>*.jsonl` of these folders.
std::vector<Path> logs_in(const std::vector<Path>& folders, std::string_view prefix = "");

/// The folder `<id>` that an agent may keep beside the log `<id>.jsonl`.
Path side_folder_of(const Path& log);

/// A session with what the file system tells of its log. Its id is the stem of the file name.
std::optional<AgentSession> session_from_file(std::string provider, const Path& log);

/// The value on a log's first line; missing when there is none.
LineValue read_header(const Path& log);

std::optional<std::string> non_empty_string(const LineValue& value);

/// Token counts come from outside, and must not wrap round.
std::uint64_t saturating_add(std::uint64_t left, std::uint64_t right);

}  // namespace tarnwick::providers
