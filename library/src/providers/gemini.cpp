/*
 * Lists, locates and deletes sessions whose id is taken from the first line of the log, not from
 * its file name. Each listing reads projects.json anew to find a log's working directory, then
 * builds a session per log. The override of find_logs drops the empty twins from what the base
 * class finds, so locate sees none of them, while remove_log asks the base class directly because
 * it has to delete them. Both rest on empty_twins_among, which groups logs by id and tests them
 * with gemini_turn.
 */
#include "providers/gemini.h"

#include <algorithm>
#include <map>
#include <set>

#include "extract/content.h"
#include "fs/files.h"
#include "json/reader.h"
#include "json/view.h"
#include "os/parallel.h"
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
      // The file maps a path to a folder name, and the lookup needs the reverse. When two paths
      // share a folder name, the later one stays.
      if (const auto name = JsonView(folder).string()) path_by_folder_[*name] = path;
    }
  }

  std::optional<std::string> project_of(const Path& log) const {
    // Two levels up: for `tmp/demo/chats/session-1.jsonl` the key is `demo`.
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

std::optional<std::string> header_id(const Path& log) {
  return read_header(log)["sessionId"].string();
}

/// Reads backwards, where a damaged line hides no turn: a log found empty may get deleted.
bool has_turn(const Path& log) {
  auto lines = extract::tail_lines(log, LineReader::kAllLines);
  while (const auto line = lines.next()) {
    if (gemini_turn(LineValue::parse(*line))) return true;
  }
  return false;
}

std::set<Path> empty_twins_among(const std::vector<Path>& logs) {
  const auto ids = parallel_map(logs, header_id);
  std::map<std::string_view, std::vector<Path>> logs_by_id;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    // The keys are views into `ids`, which therefore has to outlive the map.
    if (ids[i]) logs_by_id[*ids[i]].push_back(logs[i]);
  }
  std::set<Path> twins;
  for (auto& [id, of_id] : logs_by_id) {
    if (of_id.size() == 1) continue;
    // Twins exist only where some log of the id has a turn. Of three logs with one in use, the
    // other two are twins; if none has a turn, all three stay listed.
    if (std::erase_if(of_id, has_turn) > 0) twins.insert(of_id.begin(), of_id.end());
  }
  return twins;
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

std::vector<Path> GeminiProvider::find_logs() const {
  std::vector<Path> logs = FileProvider::find_logs();
  const std::set<Path> twins = empty_twins_among(logs);
  std::erase_if(logs, [&](const Path& log) { return twins.contains(log); });
  return logs;
}

std::optional<std::string> GeminiProvider::locatable_id(const Path& log) const {
  return header_id(log);
}

Result<void> GeminiProvider::remove_log(const Path& log) const {
  const auto id = header_id(log);
  for (const Path& twin : empty_twins_among(FileProvider::find_logs())) {
    // Twins go first: when one can't be removed, the log remains and the session can still be
    // found for another try.
    if (header_id(twin) == id) TRY(remove_file(twin));
  }
  return remove_file(log);
}

std::optional<AgentSession> build_session(const Path& log, std::optional<std::string> cwd) {
  auto session = session_from_file("gemini", log);
  LineReader lines(log);
  const auto id = next_value(lines).value_or(LineValue())["sessionId"].text();
  if (!session || !id) return std::nullopt;

  session->id = *id;
  session->cwd = std::move(cwd);
  if (const auto count = lines.count_lines()) {
    // The header is no message: 7 lines give 6. The lower bound of 1 keeps a count of 0 from
    // wrapping round.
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
