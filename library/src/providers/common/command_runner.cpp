#include "providers/common/command_runner.h"

#include "os/environment.h"
#include "os/process.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace tarnwick::providers {

Result<std::string> run_with_timeout(const std::string& program, const Argv& args,
                                     std::chrono::nanoseconds timeout) {
  std::string output = TRY(capture_output({program, args, home_dir(), timeout}));
  if (!is_valid_utf8(output)) output.clear();
  return output;
}

std::optional<std::string_view> json_from(char bracket, std::string_view output) {
  const std::size_t begin = output.find(bracket);
  if (begin == std::string_view::npos) return std::nullopt;
  return trim(output.substr(begin));
}

Result<void> check_id_argument(std::string_view session_id) {
  const bool has_nul = session_id.find('\0') != std::string_view::npos;
  if (session_id.empty() || session_id.starts_with('-') || has_nul) {
    return failure(kSessionNotFound);
  }
  return {};
}

}  // namespace tarnwick::providers
