#include "commands/input.h"

#include "catalogue.h"
#include "fs/file.h"
#include "json/reader.h"
#include "text/unicode.h"

namespace tarnwick::commands {

Result<std::unique_ptr<AgentProvider>> provider_argument(Args args, std::size_t needed,
                                                         const char* message) {
  auto provider = args.size() < needed ? nullptr : find_provider(args[0]);
  if (!provider) return failure(message);
  return provider;
}

Result<std::string> read_stdin() {
  auto text = File::standard_input().read_to_end().and_then(require_utf8);
  if (!text) return failure("no se pudo leer stdin");
  return text;
}

Result<Json> read_patch() {
  const std::string text = TRY(read_stdin());
  if (is_blank(text)) return Json::object();
  return with_context("JSON inválido en stdin: {}", parse_json(text));
}

}  // namespace tarnwick::commands
