#include <algorithm>

#include "catalogue.h"
#include "commands/commands.h"
#include "providers/registry.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace tarnwick::commands {
namespace {

constexpr std::size_t kMaxHits = 50;
constexpr std::size_t kBytesBefore = 60;
constexpr std::size_t kBytesAfter = 100;

std::string snippet_around(std::string_view text, ByteRange match) {
  const auto begin = floor_char_boundary(text, match.begin - std::min(match.begin, kBytesBefore));
  const auto end = ceil_char_boundary(text, match.end + kBytesAfter);
  std::string snippet(text.substr(begin, end - begin));
  std::ranges::replace(snippet, '\n', ' ');
  return snippet;
}

std::optional<Json> find_hit(const AgentProvider& provider, const AgentSession& session,
                             std::string_view lower_case_query) {
  const std::optional<std::string> text = provider.fts_content(session.id);
  const auto match = text ? find_ignoring_case(*text, lower_case_query) : std::nullopt;
  if (!match) return std::nullopt;
  return json_object({
      {"cwd", session.cwd},
      {"id", session.id},
      {"lastActivity", session.lastActivity},
      {"provider", session.provider},
      {"snippet", snippet_around(*text, *match)},
      {"title", session.title},
  });
}

}  // namespace

Result<Json> search_content_cmd(Args args) {
  if (args.empty()) return failure("uso: search-content <query>");
  const std::string query = to_lower(args[0]);
  Json hits = Json::array();
  if (query.empty()) return hits;
  for (const auto& provider : providers::all_providers()) {
    for (const AgentSession& session : sessions_or_none(*provider)) {
      if (auto hit = find_hit(*provider, session, query)) hits.push_back(std::move(*hit));
      if (hits.size() == kMaxHits) return hits;
    }
  }
  return hits;
}

}  // namespace tarnwick::commands
