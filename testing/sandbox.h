// What the tests of all layers share.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fs/path.h"
#include "result.h"

namespace tarnwick {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

using Strings = std::vector<std::string>;

/// Gives a test an empty temporary folder as its `HOME`, `TMPDIR` and working directory, and an
/// environment with nothing else in it. `PATH` holds only the commands that the test installs,
/// so it can reach neither a real agent nor the network.
class Sandbox : public ::testing::Test {
 protected:
  Sandbox();
  ~Sandbox() override;

  const Path& home() const { return home_; }

 private:
  Path home_;
};

/// Creates the file's folders too, and gives its path back.
Path write(const Path& path, std::string_view bytes);
Path write_lines(const Path& path, const Strings& lines);
/// "<unreadable>" when it is.
std::string read(const Path& path);
Strings names_in(const Path& folder);
void set_mtime(const Path& path, double seconds);
void make_fifo(const Path& path);

/// Puts a shell script on `PATH`. It appends its arguments to the file `<name>.calls` in `HOME`.
void install_command(const std::string& name, std::string_view script);

std::string as_lines(const Strings& lines);
std::string repeat(std::string_view text, std::size_t count);

template <typename T>
std::string error_of(const Result<T>& result) {
  return result ? "<no error>" : result.error();
}

}  // namespace tarnwick
