#include "commands/commands.h"
#include "commands/input.h"
#include "providers/registry.h"

namespace tarnwick::commands {
namespace {

constexpr const char* kProviderRequired = "proveedor requerido";

}  // namespace

Result<Json> preview(Args args) {
  const auto provider = TRY(provider_argument(args, 2, "uso: preview <provider> <session-id>"));
  return with_context("preview no disponible: {}", provider->preview(args[1]));
}

Result<Json> transcript(Args args) {
  const auto provider = TRY(provider_argument(args, 2, "uso: transcript <provider> <session-id>"));
  return with_context("transcript no disponible: {}", provider->transcript(args[1]));
}

Result<Json> resume_argv(Args args) {
  const auto provider = TRY(provider_argument(args, 1, kProviderRequired));
  if (args.size() < 2) return failure("uso: resume-argv <provider> <session-id>");
  return provider->resume_argv(args[1]);
}

Result<Json> new_argv(Args args) {
  const auto provider = TRY(provider_argument(args, 1, kProviderRequired));
  return provider->new_session_argv();
}

Result<Json> compact_argv(Args args) {
  const auto provider = TRY(provider_argument(args, 1, kProviderRequired));
  if (args.size() < 2) return failure("uso: compact-argv <provider> <session-id>");
  return provider->compact_argv(args[1]);
}

Result<Json> delete_cmd(Args args) {
  const auto provider =
      TRY(provider_argument(args, 2, "uso: delete <provider> <session-id> [--force]"));
  const bool force = args.size() > 2 && (args[2] == "--force" || args[2] == "-f");
  const DeleteResult deleted = provider->delete_session(args[1], force);
  if (deleted) return ok();
  const DeleteError& error = deleted.error();
  // Callers look for the bare word, to offer a forced delete.
  if (error.kind == DeleteError::Active) return failure(error.to_user_string());
  return failure("delete falló: {}", error.to_user_string());
}

Result<Json> live_cmd(Args /*args*/) {
  Json running = Json::array();
  for (const auto& provider : providers::all_providers()) {
    for (const LiveAgentSession& session : provider->live_sessions()) running.push_back(session);
  }
  return running;
}

}  // namespace tarnwick::commands
