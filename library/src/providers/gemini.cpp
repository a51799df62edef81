#include "providers/gemini.h"

#include <algorithm>
#include <map>

#include "extract/content.h"
#include "json/reader.h"
#include "json/view.h"
#include "providers/common/log_store.h"

namespace tarnwick::providers::gemini {
namespace {

/// Tells the project that a folder of the store belongs to.
class ProjectsMap {
 public:
  explicit ProjectsMap(const Path& projects_json) {
    const Json document = read_json_file(projects_json);
    const Json& projects = JsonView(document)["projects"].value();
    if (!projects.is_object()) return;
    for (const auto& [path, folder] : projects.items()) {
      if (const auto name = JsonView(folder).string()) path_by_folder_[*name] = path;
    }
  }

  std::optional<std::string> project_of(const Path& log) const {
    const auto found = path_by_folder_.find(file_name_text(log.parent_path().parent_path()));
    if (found == path_by_folder_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, std::string> path_by_folder_;
};

std::optional<std::string_view> role_of(const LineValue& line) {
  const LineValue word = line["role"].exists() ? line["role"] : line["type"];
  if (word.text() == "model" || word.text() == "gemini") return kAssistant;
  return extract::plain_role(word);
}

}  // namespace

GeminiProvider::GeminiProvider()
    : FileProvider({.root = ".gemini", .store = "tmp", .log_prefix = "session-"}, gemini_turn) {}

Result<Sessions> GeminiProvider::list_sessions() const {
  const ProjectsMap projects(root() / "projects.json");
  return sessions_of(
      build_logs([&](const Path& log) { return build_session(log, projects.project_of(log)); }));
}

std::optional<Path> GeminiProvider::locate(const std::string& session_id) const {
  return locate_among(find_logs(), session_id);
}

std::vector<Path> GeminiProvider::log_folders() const { return subfolders_named(store(), "chats"); }

std::optional<std::string> GeminiProvider::locatable_id(const Path& log) const {
  return read_header(log)["sessionId"].string();
}

std::optional<AgentSession> build_session(const Path& log, std::optional<std::string> cwd) {
  auto session = session_from_file("gemini", log);
  LineReader lines(log);
  const auto id = next_value(lines).value_or(LineValue())["sessionId"].text();
  if (!session || !id) return std::nullopt;

  session->id = *id;
  session->cwd = std::move(cwd);
  if (const auto count = lines.count_lines()) {
    const std::uint64_t after_header = std::max<std::uint64_t>(*count, 1) - 1;
    session->messageCount = static_cast<std::uint32_t>(after_header);
  }
  return session;
}

std::optional<PreviewTurn> gemini_turn(const LineValue& line) {
  const bool is_header = line["sessionId"].exists();
  if (is_header) return std::nullopt;
  return extract::make_turn(role_of(line),
                            extract::content_text(line["content"], extract::Parts::AnyText));
}

}  // namespace tarnwick::providers::gemini
