// Drives the real program in a temporary home.
#pragma once

#include <map>
#include <ostream>

#include "json/json.h"
#include "sandbox.h"

namespace tarnwick {

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;

  bool operator==(const Outcome&) const = default;
  /// Standard output, which must be JSON and come from a success.
  Json json() const;
};

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome);

inline Outcome prints(const std::string& json) { return {0, json + '\n', ""}; }
inline Outcome fails(const std::string& message) { return {1, "", message + '\n'}; }

class Cli : public Sandbox {
 protected:
  static Outcome run(const Strings& args, std::string_view input = "");

  /// Runs a shell script in which `$cli` is the program.
  static Outcome shell(const std::string& script, const Strings& args = {},
                       std::string_view input = "");

  /// Runs the program where no file can grow beyond 512 bytes.
  static Outcome run_on_full_disk(const Strings& args, std::string_view input = "");
};

inline const Path kConfig = ".config/ovrel";
inline const Path kProjects = ".claude/projects";

/// Writes a Claude Code log of the project `/w` in which the user says these things.
Path write_claude_session(const std::string& id, const Strings& prompts);
/// Registers the test's own process as the one that runs this session.
void mark_running(std::string_view id);

using ZipEntries = std::vector<std::pair<std::string, std::string>>;
Path write_zip(const Path& path, const ZipEntries& entries);

/// Text that deflate can't shrink much.
std::string noise(std::size_t size);

/// One member of each object in an array.
Strings column(const Json& array, const std::string& key);

/// The content of every file below a folder, by its path from there.
std::map<std::string, std::string> snapshot(const Path& folder);

}  // namespace tarnwick
