/*
 * Summarizes a session in one pass over its log. `build_session` looks at the raw text of each
 * line and parses only those that may matter. Early lines feed `SessionHeader`, while lines with
 * usage or a name feed `SessionTotals` wherever they stand. `fill_in` then merges both into the
 * session. `claude_turn` stands apart from this pass and reads a single line as a turn of the
 * conversation.
 */
#include "providers/claude/session_log.h"

#include "calendar.h"
#include "extract/content.h"
#include "extract/message_text.h"
#include "fs/line_reader.h"
#include "providers/claude/cost.h"
#include "providers/common/log_store.h"
#include "text/strings.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace tarnwick::providers::claude {
namespace {

using extract::Parts;

constexpr std::size_t kHeadLines = 80;
constexpr std::size_t kUsageLines = 50000;
// This is 52,428,800 bytes. A log of exactly that size still gets a message count, a larger one
// gets none.
constexpr std::uint64_t kMaxCountedBytes = std::uint64_t{50} << 20;
constexpr std::uint64_t kStandardWindow = 200'000;
constexpr std::uint64_t kLargeWindow = 1'000'000;
constexpr std::string_view kRenamed = "Session renamed to:";
// The quotes belong to the search, so the bare word in a prompt doesn't match.
constexpr std::string_view kUsage = R"("usage")";
/// Stands for the model on a line that Claude Code made up itself, such as an API error.
constexpr std::string_view kNoModel = "<synthetic>";

// Content is either a list of parts or one plain string. The string is tried when no part holds
// typed text.
std::optional<std::string_view> first_text(const LineValue& content) {
  for (const LineValue& part : content.elements()) {
    if (const auto text = extract::part_text(part, Parts::TypedText)) return text;
  }
  return content.text();
}

std::optional<std::string> prompt_title_of(const LineValue& line) {
  const LineValue message = line["message"];
  // Both the line and its message must say that the user speaks.
  if (line["type"].text() != kUser || message["role"].text() != kUser) return std::nullopt;
  const auto prompt = first_text(message["content"]);
  if (!prompt) return std::nullopt;
  return extract::truncate_title(extract::strip_command_wrappers(*prompt), extract::kTitleChars);
}

/// What the first lines of a log tell. Each field keeps the first value found.
struct SessionHeader {
  std::optional<double> started_at;
  std::optional<std::string> prompt_title;
  std::optional<std::string> cwd;
  std::optional<std::string> branch;
  std::optional<std::string> name;

  void take(const LineValue& line) {
    // Saves the work on the remaining early lines. The start time is not waited for, but the line
    // that filled the last of these four had its timestamp read as well.
    if (prompt_title && cwd && branch && name) return;
    if (!started_at) started_at = parse_iso_seconds(line["timestamp"].text().value_or(""));
    if (!cwd) cwd = non_empty_string(line["cwd"]);
    if (!branch) branch = non_empty_string(line["gitBranch"]);
    if (!name) name = non_empty_string(line["name"]);
    if (!prompt_title) prompt_title = prompt_title_of(line);
  }
};

/// The first search settles most lines, since both of the others hold "name".
bool may_hold_name(std::string_view raw) {
  return contains(raw, "name") && (contains(raw, R"("name")") || contains(raw, kRenamed));
}

std::optional<std::string_view> custom_name_of(std::string_view raw, const LineValue& line) {
  const std::string_view name = trim(line["name"].text().value_or(""));
  // Early lines are parsed without the raw test. Repeating it here makes a line count the same
  // wherever it stands in the log.
  if (!name.empty() && may_hold_name(raw)) return name;
  // Otherwise the name can only come from the printed output of a rename, which is logged as a
  // system line.
  if (line["subtype"].text() != "local_command" || line["type"].text() != "system" ||
      !contains(raw, kRenamed)) {
    return std::nullopt;
  }
  return parse_rename_stdout(line["content"].text().value_or(""));
}

/// Whether "usage" is the name of a member at any depth, and not only a value.
bool has_usage_member(std::string_view raw) {
  // In `"type":"usage",` a comma follows, so the search goes on; `"usage" : {` counts.
  for (auto at = raw.find(kUsage); at != std::string_view::npos; at = raw.find(kUsage, at + 1)) {
    const std::size_t next = raw.find_first_not_of(" \t\r", at + kUsage.size());
    if (next != std::string_view::npos && raw[next] == ':') return true;
  }
  return false;
}

/// What all lines of a log tell. Each field but the cost keeps the last value found.
struct SessionTotals {
  CostLedger cost;
  std::optional<std::string> model;
  std::uint64_t context_tokens = 0;
  std::optional<std::string> custom_name;

  void take_usage(std::string_view raw, const LineValue& message) {
    const LineValue usage = message["usage"];
    const auto answering_model = message["model"].text();
    // Leaves before anything is changed, so a made-up line doesn't replace the context size of the
    // last real answer.
    if (answering_model == kNoModel) return;
    if (!usage.exists() && !has_usage_member(raw)) return;
    const TokenUsage tokens = TokenUsage::from(usage);
    context_tokens = tokens.context();
    // Without a model or a usage of its own, the line has set the context size but costs nothing
    // and leaves the model as it was.
    if (!answering_model || !usage.exists()) return;
    model = *answering_model;
    cost.charge(message["id"].text(), *answering_model, tokens);
  }

  void take_name(std::string_view raw, const LineValue& line) {
    // Copies the name, which until now points into the text of the current line.
    if (const auto name = custom_name_of(raw, line)) custom_name = *name;
  }
};

void fill_in(AgentSession& session, const SessionHeader& header, const SessionTotals& totals) {
  // A name found anywhere in the log beats one from its early lines, and the first prompt serves
  // only when there is neither.
  session.title = totals.custom_name;
  if (!session.title) session.title = header.name ? header.name : header.prompt_title;
  session.cwd = header.cwd;
  session.branch = header.branch;
  session.startedAt = header.started_at;
  session.model = totals.model;
  // A total of zero leaves the cost unset, so the session doesn't appear to have been free.
  if (const double cost = totals.cost.total_usd(); cost > 0.0) session.costUsd = cost;
  if (totals.context_tokens > 0) {
    session.contextTokens = totals.context_tokens;
    // The window is inferred from its use: 200,000 tokens still fit the standard one, 200,001
    // imply the large one.
    session.contextWindow =
        totals.context_tokens > kStandardWindow ? kLargeWindow : kStandardWindow;
  }
}

}  // namespace

std::optional<AgentSession> build_session(const Path& log) {
  auto session = session_from_file("claude", log);
  if (!session) return std::nullopt;

  SessionHeader header;
  SessionTotals totals;
  LineReader lines(log, kUsageLines);
  // A line that is not valid UTF-8 ends the pass, and what was gathered before it is kept.
  for (std::size_t index = 0; const auto line = lines.next_unchecked(); ++index) {
    const std::string_view raw = line->text();
    const bool in_head = index < kHeadLines;
    const bool has_usage = contains(raw, kUsage);
    // Searching costs a fraction of parsing.
    const bool matters = in_head || has_usage || may_hold_name(raw);
    // A line that is not parsed gets an empty value, in which every lookup below finds nothing.
    const LineValue value = matters ? LineValue::parse(*line) : LineValue();
    // Parsing checks the UTF-8 too, so only a line without a value needs a check of its own.
    if (!value.exists() && !is_valid_utf8(raw)) break;
    if (in_head) header.take(value);
    if (has_usage) totals.take_usage(raw, value["message"]);
    totals.take_name(raw, value);
  }
  fill_in(*session, header, totals);
  if (session->sizeBytes <= kMaxCountedBytes) session->messageCount = lines.count_lines();
  return session;
}

std::optional<PreviewTurn> claude_turn(const LineValue& line) {
  return extract::make_turn(extract::plain_role(line["type"]),
                            extract::content_text(line["message"]["content"], Parts::TypedText));
}

// Printed text of "Session renamed to: Fix login" gives "Fix login". Other output, or nothing
// after the colon, gives no name. The result points into `output`.
std::optional<std::string_view> parse_rename_stdout(std::string_view output) {
  const auto said = trim(extract::extract_tag(output, "local-command-stdout").value_or(""));
  if (!said.starts_with(kRenamed)) return std::nullopt;
  const std::string_view name = trim(said.substr(kRenamed.size()));
  if (name.empty()) return std::nullopt;
  return name;
}

}  // namespace tarnwick::providers::claude
