#include "extract/message_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "text/unicode.h"
#include "text/utf8.h"

namespace tarnwick::extract {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

/// What stands between the "<" at `open` and its ">"; empty when another "<" or the end is first.
std::string_view tag_name_at(std::string_view text, std::size_t open) {
  const std::size_t close = text.find_first_of("<>", open + 1);
  if (close == kNone || text[close] != '>') return {};
  return text.substr(open + 1, close - open - 1);
}

/// Where a text's closing tags end. Searching afresh for each opening tag would take quadratic
/// time on pasted code, which is full of "<int>" and the like.
class ClosingTags {
 public:
  explicit ClosingTags(std::string_view text) {
    for (auto open = text.find("</"); open != kNone; open = text.find("</", open + 1)) {
      const std::string_view tag = tag_name_at(text, open);
      if (tag.size() > 1) ends_[tag.substr(1)].push_back(open + tag.size() + 2);
    }
  }

  /// The offset just past the first `</name>` after `offset`.
  std::optional<std::size_t> end_after(std::string_view name, std::size_t offset) const {
    const auto ends = ends_.find(name);
    if (ends == ends_.end()) return std::nullopt;
    const auto end = std::ranges::upper_bound(ends->second, offset);
    if (end == ends->second.end()) return std::nullopt;
    return *end;
  }

 private:
  std::unordered_map<std::string_view, std::vector<std::size_t>> ends_;
};

std::string remove_elements(std::string_view text) {
  const ClosingTags closing_tags(text);
  std::string kept;
  std::size_t done = 0;
  for (auto open = text.find('<'); open != kNone; open = text.find('<', std::max(done, open + 1))) {
    const std::string_view name = tag_name_at(text, open);
    if (name.starts_with('/')) continue;
    if (const auto end = closing_tags.end_after(name, open)) {
      kept += text.substr(done, open - done);
      done = *end;
    }
  }
  kept += text.substr(done);
  return kept;
}

}  // namespace

std::optional<std::string_view> extract_tag(std::string_view text, std::string_view tag) {
  const std::string opening = fmt::format("<{}>", tag);
  const std::size_t open = text.find(opening);
  if (open == kNone) return std::nullopt;
  text.remove_prefix(open + opening.size());
  const std::size_t close = text.find(fmt::format("</{}>", tag));
  if (close == kNone) return std::nullopt;
  return text.substr(0, close);
}

std::string strip_command_wrappers(std::string_view text) {
  if (const auto name = extract_tag(text, "command-name")) {
    const std::string_view args = extract_tag(text, "command-args").value_or("");
    return std::string(trim(fmt::format("{} {}", trim(*name), trim(args))));
  }
  return std::string(trim(remove_elements(text)));
}

std::string cap_text(std::string_view text, std::size_t max) {
  text = trim(text);
  if (first_chars(text, max).size() == text.size()) return std::string(text);
  return fmt::format("{}…", trim_end(first_chars(text, max - 1)));
}

std::string truncate_title(std::string_view text, std::size_t max) {
  std::string joined;
  for (auto word = pop_word(text); !word.empty(); word = pop_word(text)) {
    joined.append(word).append(" ");
    if (joined.size() > kMaxCharBytes * (max + 1)) break;  // The rest would be cut anyway.
  }
  return cap_text(joined, max);
}

}  // namespace tarnwick::extract
