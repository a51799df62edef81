#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "commands/commands.h"
#include "os/signals.h"
#include "output.h"
#include "server/serve.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace tarnwick {
namespace {

struct Command {
  std::string_view word;
  Result<Json> (*run)(Args);
  /// Cleared for a command that does its own writing.
  bool emits = true;
};

Result<Json> serve_cmd(Args /*args*/) {
  server::serve();
  return nullptr;
}

/// In the order of the usage line.
constexpr std::array kCommands = {
    Command{"scan", commands::scan},
    Command{"providers", commands::providers_cmd},
    Command{"preview", commands::preview},
    Command{"transcript", commands::transcript},
    Command{"resume-argv", commands::resume_argv},
    Command{"new-argv", commands::new_argv},
    Command{"compact-argv", commands::compact_argv},
    Command{"metadata-get", commands::metadata_get},
    Command{"metadata-set", commands::metadata_set},
    Command{"metadata-clear", commands::metadata_clear},
    Command{"projects-get", commands::projects_get},
    Command{"projects-set", commands::projects_set},
    Command{"projects-clear", commands::projects_clear},
    Command{"export", commands::export_cmd},
    Command{"import", commands::import_cmd},
    Command{"archive", commands::archive_cmd},
    Command{"unarchive", commands::unarchive},
    Command{"archive-restore", commands::archive_restore},
    Command{"delete", commands::delete_cmd},
    Command{"move", commands::move_cmd},
    Command{"serve", serve_cmd, /*emits=*/false},
    Command{"backup", commands::backup},
    Command{"restore", commands::restore},
    Command{"service-status", commands::service_status_cmd},
    Command{"live", commands::live_cmd},
    Command{"search-content", commands::search_content_cmd},
    Command{"templates-get", commands::templates_get},
    Command{"templates-set", commands::templates_set},
    Command{"templates-delete", commands::templates_delete},
};

Failure unknown_command(std::string_view word) {
  std::array<std::string_view, kCommands.size()> words;
  std::ranges::transform(kCommands, words.begin(), &Command::word);
  return failure("comando desconocido: {}\nuso: tarnwick-cli <{}> [args]", debug_quoted(word),
                 fmt::to_string(fmt::join(words, "|")));
}

Result<void> run(std::vector<std::string> words) {
  if (words.empty()) words.emplace_back("scan");
  for (const std::string& word : words) {
    if (is_valid_utf8(word)) continue;
    return failure("el argumento no es UTF-8 válido: {}", debug_quoted(to_valid_utf8(word)));
  }
  const auto* const command = std::ranges::find(kCommands, words.front(), &Command::word);
  if (command == kCommands.end()) return unknown_command(words.front());
  const Json answer = TRY(command->run(Args(words).subspan(1)));
  return command->emits ? emit(answer) : Result<void>();
}

}  // namespace
}  // namespace tarnwick

int main(int argc, char** argv) {
  tarnwick::prepare_signals();
  try {
    const auto outcome = tarnwick::run({argv + std::min(argc, 1), argv + argc});
    return outcome ? 0 : tarnwick::fail(outcome.error());
  } catch (const std::exception& error) {
    // Out of memory. Caught so that destructors run, and remove what was half written.
    return tarnwick::fail(error.what());
  }
}
