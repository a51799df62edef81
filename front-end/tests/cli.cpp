#include "cli.h"

#include <random>

#include "fs/files.h"
#include "json/reader.h"
#include "json/writer.h"
#include "os/environment.h"
#include "os/process.h"
#include "zip/writer.h"

namespace tarnwick {

Json Outcome::json() const {
  EXPECT_TRUE(status == 0 && err.empty()) << *this;
  return parse_json(out).value();
}

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
  return stream << "status " << outcome.status << ", out: " << outcome.out
                << ", err: " << outcome.err;
}

Outcome Cli::run(const Strings& args, std::string_view input) {
  return shell(R"("$cli" "$@")", args, input);
}

Outcome Cli::shell(const std::string& script, const Strings& args, std::string_view input) {
  write(".io/in", input);
  Strings words = {"-c", "cli=$0; (" + script + ") <.io/in >.io/out 2>.io/err; echo $?",
                   TARNWICK_CLI};
  words.insert(words.end(), args.begin(), args.end());
  const int status = std::stoi(capture_output({"/bin/sh", words}).value());
  return {status, read(".io/out"), read(".io/err")};
}

Outcome Cli::run_on_full_disk(const Strings& args, std::string_view input) {
  return shell(R"(ulimit -f 1; "$cli" "$@")", args, input);
}

Path write_claude_session(const std::string& id, const Strings& prompts) {
  Strings lines;
  for (const std::string& prompt : prompts) {
    const Json message = json_object({{"role", "user"}, {"content", prompt}});
    lines.push_back(
        to_compact_json(json_object({{"type", "user"}, {"cwd", "/w"}, {"message", message}})));
  }
  return write_lines(kProjects / "-w" / (id + ".jsonl"), lines);
}

void mark_running(std::string_view id) {
  write(".claude/sessions/1.json",
        fmt::format(R"({{"pid":{},"sessionId":"{}"}})", process_id(), id));
}

Path write_zip(const Path& path, const ZipEntries& entries) {
  ZipWriter writer;
  for (const auto& [name, bytes] : entries) writer.add_bytes(name, bytes);
  EXPECT_TRUE(create_folders(path.parent_path()));
  EXPECT_TRUE(writer.write_to(path));
  return path;
}

std::string noise(std::size_t size) {
  std::minstd_rand random;
  std::string text;
  while (text.size() < size) text += static_cast<char>('a' + random() % 26);
  return text;
}

Strings column(const Json& array, const std::string& key) {
  Strings values;
  for (const Json& element : array) values.push_back(element.at(key).get<std::string>());
  return values;
}

std::map<std::string, std::string> snapshot(const Path& folder) {
  std::map<std::string, std::string> files;
  if (!is_folder(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) files[entry.path().lexically_relative(folder)] = read(entry);
  }
  return files;
}

}  // namespace tarnwick
