#include "inputs.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <numeric>
#include <random>

#include "result.h"

namespace tarnwick::bench {
namespace {

using Random = std::mt19937_64;

/// In each pattern, {0} is the folder, {1} the session id and {2} a message text.
struct AgentFormat {
  std::string_view agent;
  std::string_view path;
  std::string_view header;
  std::string_view message;
};

constexpr std::array kFormats = {
    AgentFormat{"claude", ".claude/projects/{0}/{1}.jsonl", R"({{"cwd":"/{0}"}})",
                R"({{"type":"user","message":{{"role":"user","content":"{2}"}}}})"},
    AgentFormat{"codex", ".codex/sessions/2026/01/{0}/rollout-{1}.jsonl",
                R"({{"type":"session_meta","payload":{{"id":"{1}"}}}})",
                R"({{"type":"event_msg","payload":{{"type":"user_message","message":"{2}"}}}})"},
    AgentFormat{"gemini", ".gemini/tmp/{0}/chats/session-{1}.jsonl", R"({{"sessionId":"{1}"}})",
                R"({{"type":"user","content":"{2}"}})"},
    AgentFormat{"qwen", ".qwen/projects/{0}/chats/{1}.jsonl", R"({{"cwd":"/{0}"}})",
                R"({{"type":"user","message":{{"parts":[{{"text":"{2}"}}]}}}})"},
    AgentFormat{"factory", ".factory/sessions/{0}/{1}.jsonl", R"({{"type":"session_start"}})",
                R"({{"type":"message","message":{{"role":"user","content":"{2}"}}}})"},
};

std::ofstream create(const Path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path);
  file.exceptions(std::ios::failbit | std::ios::badbit);
  return file;
}

/// Prose mixed with code, already escaped for JSON.
std::string make_text(Random& random, std::size_t size) {
  static constexpr std::array kWords = {
      "the ",    "function ", "returns ", "a ",     "value ",   "when ", "file ",  "is ",
      "read, ",  "and ",      "test ",    "of ",    "change. ", "with ", "error ", "in ",
      "line\\n", "if (x) { ", "}\\n",     "const ", "to ",      "that ", "this ",  "\\\"key\\\": "};
  static constexpr std::array kForeignWords = {"déjà ", "日本語 ", "спасибо ", "→ "};
  std::string text;
  while (text.size() < size) {
    const bool foreign = random() % 8 == 0;
    text +=
        foreign ? kForeignWords[random() % kForeignWords.size()] : kWords[random() % kWords.size()];
  }
  return text;
}

/// Texts of exponentially distributed sizes, made once and then drawn at random.
class TextPool {
 public:
  TextPool(Random& random, double mean_size) : random_(random) {
    std::exponential_distribution<double> size(1 / mean_size);
    for (std::string& text : texts_) {
      text = make_text(random, static_cast<std::size_t>(size(random)));
    }
  }

  const std::string& draw() const { return texts_[random_() % texts_.size()]; }

 private:
  Random& random_;
  std::array<std::string, 1024> texts_;
};

std::string claude_prompt(std::string_view text) {
  return fmt::format(R"("type":"user","message":{{"role":"user","content":"{}"}})", text);
}

/// One part of an answer. Each has a line of its own, which repeats the answer's id and usage.
std::string claude_answer(std::uint64_t step, std::string_view part) {
  return fmt::format(
      R"("message":{{"id":"msg_{0:020}","type":"message","role":"assistant",)"
      R"("model":"claude-sonnet-4-5","content":[{{{1}}}],"stop_reason":"tool_use",)"
      R"("usage":{{"input_tokens":350,"cache_creation_input_tokens":1000,)"
      R"("cache_read_input_tokens":{2},"output_tokens":215,"service_tier":"standard",)"
      R"("server_tool_use":{{"web_search_requests":0,"web_fetch_requests":0}},)"
      R"("cache_creation":{{"ephemeral_1h_input_tokens":0,"ephemeral_5m_input_tokens":0}}}}}},)"
      R"("requestId":"req_{0:020}","type":"assistant")",
      step, part, 19000 + step);
}

std::string claude_tool_result(std::uint64_t step, std::string_view output) {
  return fmt::format(
      R"("type":"user","message":{{"role":"user","content":[{{"tool_use_id":"toolu_{0:020}",)"
      R"("type":"tool_result","content":"{1}","is_error":false}}]}},)"
      R"("toolUseResult":{{"stdout":"{1}","stderr":"","interrupted":false,"isImage":false}})",
      step, output);
}

class ClaudeLogWriter {
 public:
  void write(const Path& path, const std::string& cwd, std::uint64_t bytes) {
    std::ofstream log = create(path);
    for (std::uint64_t step = 0, written = 0; written < bytes; ++step) {
      for (const std::string& message : messages_of(step)) {
        const std::string line = fmt::format(
            R"({{"parentUuid":"{:036x}","isSidechain":false,{},"uuid":"{:036x}","cwd":"{}",)"
            R"("timestamp":"2026-01-02T03:04:05.678Z","userType":"external","version":"2.1.0",)"
            R"("sessionId":"{}","gitBranch":"main"}})",
            random_(), message, random_(), cwd, path.stem().native());
        log << line << '\n';
        written += line.size() + 1;
      }
    }
  }

 private:
  /// Now and then a prompt, then an answer that calls a tool, and that tool's output.
  std::vector<std::string> messages_of(std::uint64_t step) {
    std::vector<std::string> messages;
    if (step % 5 == 0) messages.push_back(claude_prompt(talk_.draw()));
    for (const char* type : {"thinking", "text"}) {
      if (random_() % 2 == 0) continue;
      messages.push_back(
          claude_answer(step, fmt::format(R"("type":"{0}","{0}":"{1}")", type, talk_.draw())));
    }
    const std::string call = fmt::format(
        R"("type":"tool_use","id":"toolu_{:020}","name":"Bash","input":{{"command":"{}"}})", step,
        talk_.draw());
    messages.push_back(claude_answer(step, call));
    messages.push_back(claude_tool_result(step, output_.draw()));
    return messages;
  }

  Random random_;
  TextPool talk_{random_, 300};
  TextPool output_{random_, 2900};
};

void write_session(const Path& home, const AgentFormat& format, std::string_view folder,
                   std::string_view id, std::uint64_t bytes) {
  Random random;
  const std::string text = make_text(random, 300);
  const auto fill = [&](std::string_view pattern) {
    return fmt::format(fmt::runtime(pattern), folder, id, text);
  };
  std::ofstream log = create(home / fill(format.path));
  log << fill(format.header) << '\n';
  const std::string message = fill(format.message) + '\n';
  for (std::uint64_t written = 0; written < bytes; written += message.size()) log << message;
}

const AgentFormat& format_of(std::string_view agent) {
  return *std::ranges::find(kFormats, agent, &AgentFormat::agent);
}

}  // namespace

std::vector<std::string> write_claude_store(const Path& home, std::size_t logs,
                                            std::uint64_t bytes) {
  Random random;
  std::lognormal_distribution<double> heavy_tail(0, 1.5);
  std::vector<double> shares(logs);
  for (double& share : shares) share = heavy_tail(random);
  const double bytes_per_share =
      static_cast<double>(bytes) / std::accumulate(shares.begin(), shares.end(), 0.0);

  ClaudeLogWriter writer;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < logs; ++i) {
    paths.push_back(home / fmt::format(".claude/projects/-code-p{}/{:036}.jsonl", i % 40, i));
    writer.write(paths.back(), fmt::format("/code/p{}", i % 40),
                 static_cast<std::uint64_t>(shares[i] * bytes_per_share));
  }
  return paths;
}

void write_huge_logs(const Path& home, std::uint64_t bytes) {
  ClaudeLogWriter().write(home / fmt::format(".claude/projects/-code/{}.jsonl", kHugeSession),
                          "/code", bytes);
  write_session(home, format_of("codex"), "01", kHugeSession, bytes);
}

void write_small_sessions(const Path& home, std::string_view agent, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    write_session(home, format_of(agent), fmt::format("p{}", i / 4), fmt::format("s{:05}", i),
                  2000);
  }
}

std::vector<std::string_view> file_based_agents() {
  std::vector<std::string_view> agents(kFormats.size());
  std::ranges::transform(kFormats, agents.begin(), &AgentFormat::agent);
  return agents;
}

}  // namespace tarnwick::bench
