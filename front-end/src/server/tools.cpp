#include "server/tools.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "catalogue.h"
#include "json/writer.h"
#include "metadata.h"
#include "paths.h"
#include "providers/registry.h"
#include "server/rpc.h"
#include "server/tool_list.h"
#include "text/strings.h"
#include "text/unicode.h"

namespace tarnwick::server {
namespace {

Result<std::string> required_text(JsonView arguments, std::string_view name) {
  if (auto text = arguments[name].string()) return std::move(*text);
  return failure("`{}` es obligatorio", name);
}

/// The newest sessions that pass `keep`, of one agent or of all.
template <typename Test>
Sessions newest_sessions(std::optional<std::string_view> provider_id, std::size_t limit,
                         Test keep) {
  Sessions kept;
  for (const auto& provider : providers::all_providers()) {
    if (provider_id && provider->id() != *provider_id) continue;
    for (AgentSession& session : sessions_or_none(*provider)) {
      if (keep(session)) kept.push_back(std::move(session));
    }
  }
  sort_newest_first(kept);
  kept.resize(std::min(kept.size(), limit));
  return kept;
}

Result<Json> list_sessions(JsonView arguments, std::size_t limit) {
  const std::string_view cwd = arguments["cwd"].text().value_or("");
  return newest_sessions(arguments["provider"].text(), limit, [&](const AgentSession& session) {
    return contains(session.cwd.value_or(""), cwd);
  });
}

std::string search_text(const AgentSession& session, const MetadataStore& metadata) {
  const SessionMetadata* const found = metadata.get(session.provider, session.id);
  const SessionMetadata record = found != nullptr ? *found : SessionMetadata();
  return fmt::format("{}\n{}\n{}\n{}\n{}", session.title.value_or(""), record.name.value_or(""),
                     session.cwd.value_or(""), session.branch.value_or(""),
                     fmt::join(record.tags, " "));
}

Result<Json> search_sessions(JsonView arguments, std::size_t limit) {
  const std::string query = to_lower(TRY(required_text(arguments, "query")));
  const MetadataStore metadata = MetadataStore::load(metadata_path());
  return newest_sessions(std::nullopt, limit, [&](const AgentSession& session) {
    return contains(to_lower(search_text(session, metadata)), query);
  });
}

Result<Json> get_session_turns(JsonView arguments, std::size_t limit) {
  const std::string provider_id = TRY(required_text(arguments, "provider"));
  const std::string session_id = TRY(required_text(arguments, "id"));
  const auto provider = find_provider(provider_id);
  if (!provider) return failure("provider desconocido: {}", provider_id);
  Turns turns = TRY(with_context("preview falló: {}", provider->preview(session_id)));
  keep_last(turns, limit);
  return turns;
}

struct Tool {
  ToolInfo info;
  Result<Json> (*run)(JsonView arguments, std::size_t limit);
};

constexpr std::array kTools = {
    Tool{kListSessions, list_sessions},
    Tool{kGetSessionTurns, get_session_turns},
    Tool{kSearchSessions, search_sessions},
};

/// A tool's own error is still a successful call, for the model to read.
Json call(const Tool& tool, JsonView arguments) {
  const std::uint64_t asked = arguments["limit"].u64().value_or(tool.info.default_limit);
  const Result<Json> result = tool.run(arguments, std::min(asked, tool.info.max_limit));
  const Json content =
      json_object({{"type", "text"}, {"text", result ? to_pretty_json(*result) : result.error()}});
  return json_object({{"content", Json::array({content})}, {"isError", !result}});
}

}  // namespace

Json handle_tool_call(JsonView id, JsonView params) {
  const std::string_view name = params["name"].text().value_or("");
  for (const Tool& tool : kTools) {
    if (tool.info.name == name) return rpc_ok(id, call(tool, params["arguments"]));
  }
  return rpc_err(id, fmt::format("tool desconocida: {}", name));
}

}  // namespace tarnwick::server
