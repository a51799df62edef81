// Shapes the text of one message for showing. Limits count characters and are at least 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::extract {

/// The length of a title that was taken from a prompt.
inline constexpr std::size_t kTitleChars = 120;

/// The content of the first `<tag>…</tag>`.
std::optional<std::string_view> extract_tag(std::string_view text, std::string_view tag);

/// Reduces a slash command to its name and arguments. From any other message it removes the
/// elements, such as `<system-reminder>…</system-reminder>`, that agents put around a prompt.
std::string strip_command_wrappers(std::string_view text);

/// Trims the text, and cuts one that is still longer than `max` so that it ends in "…".
std::string cap_text(std::string_view text, std::size_t max);

/// Like `cap_text`, after making every run of white space one blank.
std::string truncate_title(std::string_view text, std::size_t max);

}  // namespace tarnwick::extract
