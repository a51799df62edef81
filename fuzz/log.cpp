// Any bytes, taken as a log of each agent, must give output that is sound JSON within its limits.
#include <sys/mman.h>

#include "check.h"
#include "extract/turns.h"
#include "json/reader.h"
#include "json/writer.h"
#include "providers/claude/session_log.h"
#include "providers/codex/rollout.h"
#include "providers/codex/usage_limits.h"
#include "providers/factory.h"
#include "providers/gemini.h"
#include "providers/qwen.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace tarnwick::providers {
namespace {

void check_printable(const Json& value) {
  check(parse_json(to_compact_json(value)).has_value(), "output is JSON");
}

void check_builders(const Path& log) {
  check_printable(claude::build_session(log));
  check_printable(codex::build_session(log));
  check_printable(codex::read_usage_limits({log}));
  check_printable(gemini::build_session(log, std::nullopt));
  check_printable(qwen::build_session(log));
  check_printable(factory::build_session(log));
}

void check_extraction(const Path& log, extract::TurnFunction turn_of) {
  const Turns preview = extract::preview_turns(log, turn_of);
  check(preview.size() <= extract::kPreviewTurns, "a preview is short");
  for (const PreviewTurn& turn : preview) {
    check(!turn.text.empty() && first_chars(turn.text, extract::kPreviewChars) == turn.text,
          "a previewed turn is short and not empty");
  }
  check_printable(preview);
  check_printable(extract::transcript_turns(log, turn_of));

  const std::string text = extract::fts_text(log, turn_of).value_or("");
  check(is_valid_utf8(text), "search text is UTF-8");
  check(find_ignoring_case(text, to_lower(text)) == ByteRange{0, text.size()},
        "a text matches itself from end to end");
}

void check_log(std::string_view bytes) {
  const File in_memory(memfd_create("log", 0));
  check(in_memory.write(bytes).has_value(), "the input can be written");
  const Path log = fmt::format("/proc/self/fd/{}", in_memory.descriptor());
  check_builders(log);
  for (const auto turn_of : {claude::claude_turn, codex::codex_turn, gemini::gemini_turn,
                             qwen::qwen_turn, factory::factory_turn}) {
    check_extraction(log, turn_of);
  }
}

}  // namespace
}  // namespace tarnwick::providers

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarnwick::providers::check_log({reinterpret_cast<const char*>(data), size});
  return 0;
}
