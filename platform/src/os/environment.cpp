/*
 * Asks the system afresh on each call and keeps nothing between calls.
 */
#include "os/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace tarnwick {
namespace {

std::optional<Path> home_in_password_database() {
  std::array<char, 16384> strings{};
  passwd storage{};
  passwd* entry = nullptr;
  getpwuid_r(getuid(), &storage, strings.data(), strings.size(), &entry);
  // A failed lookup and a user without an entry both leave `entry` null, so this one test covers
  // both.
  if (entry == nullptr || entry->pw_dir == nullptr || *entry->pw_dir == '\0') return std::nullopt;
  return entry->pw_dir;
}

}  // namespace

std::optional<std::string> environment_variable(const char* name) {
  const char* const value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return value;
}

std::optional<Path> home_dir() {
  const auto home = environment_variable("HOME");
  // A `HOME` that is set but empty counts as missing here, which keeps the promise never to give
  // an empty path.
  if (home && !home->empty()) return *home;
  return home_in_password_database();
}

Path temp_dir() { return environment_variable("TMPDIR").value_or("/tmp"); }

int process_id() { return getpid(); }

}  // namespace tarnwick
