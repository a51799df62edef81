/*
 * Gives each test a private folder and environment, plus helpers that make files, FIFOs and fake
 * commands in it. The constructor changes the working directory and the environment of the whole
 * process, so two sandboxes must not be alive at once. The helpers take relative paths and count
 * on that directory.
 */
#include "sandbox.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "fs/files.h"

namespace tarnwick {
namespace {

Path make_temporary_folder() {
  // `mkdtemp` replaces the X's in place, so the name must be a writable string.
  std::string name = "/tmp/tarnwick-test-XXXXXX";
  if (mkdtemp(name.data()) == nullptr) std::abort();
  // Resolves links, in case `/tmp` is one, so that the path matches what the system reports as the
  // working directory.
  return std::filesystem::canonical(name);
}

}  // namespace

Sandbox::Sandbox() : home_(make_temporary_folder()) {
  std::filesystem::current_path(home_);
  clearenv();
  setenv("HOME", home_.c_str(), 1);
  setenv("TMPDIR", home_.c_str(), 1);
  setenv("PATH", (home_ / "bin").c_str(), 1);
}

Sandbox::~Sandbox() {
  // Leaves the folder first, so that the process is not left in a deleted directory.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(home_);
}

Path write(const Path& path, std::string_view bytes) {
  EXPECT_TRUE(create_folders(path.parent_path()));
  EXPECT_TRUE(std::ofstream(path) << bytes) << path;
  return path;
}

Path write_lines(const Path& path, const Strings& lines) { return write(path, as_lines(lines)); }

std::string read(const Path& path) { return read_file(path).value_or("<unreadable>"); }

Strings names_in(const Path& folder) {
  Strings names;
  for (const Path& entry : entries_of(folder)) names.push_back(entry.filename());
  return names;
}

void set_mtime(const Path& path, double seconds) {
  // Rounds down, not towards zero, because the nanoseconds must not be negative: -0.5 becomes -1 s
  // and 500000000 ns.
  const double whole = std::floor(seconds);
  const timespec time = {static_cast<time_t>(whole), std::lround((seconds - whole) * 1e9)};
  const std::array times = {time, time};
  EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times.data(), 0), 0) << path;
}

void make_fifo(const Path& path) {
  EXPECT_TRUE(create_folders(path.parent_path()));
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

void install_command(const std::string& name, std::string_view script) {
  // The sandbox's `PATH` holds just its own `bin`, so the script sets the usual one to find
  // programs such as `sleep`.
  const std::string prelude = "#!/bin/sh\nPATH=/usr/bin:/bin\n";
  const std::string text =
      fmt::format("{}echo \"$*\" >> \"$HOME/{}.calls\"\n{}\n", prelude, name, script);
  // The call is recorded before the script's own lines run, so it counts even when they exit
  // early.
  std::filesystem::permissions(write(Path("bin") / name, text), std::filesystem::perms::owner_all);
}

std::string as_lines(const Strings& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

std::string repeat(std::string_view text, std::size_t count) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

}  // namespace tarnwick
