#include "text/strings.h"

#include <bit>
#include <charconv>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tarnwick {
namespace {

#ifdef __SSE2__
/// Tests one byte of a needle at sixteen places of a text at once.
class Probe {
 public:
  Probe(std::string_view needle, std::size_t offset)
      : wanted_(_mm_set1_epi8(needle[offset])), offset_(offset) {}

  __m128i test(std::string_view text) const {
    const auto* const bytes = reinterpret_cast<const __m128i*>(text.data() + offset_);
    return _mm_cmpeq_epi8(_mm_loadu_si128(bytes), wanted_);
  }

 private:
  __m128i wanted_;
  std::size_t offset_;
};

/// Narrows `text` to a match, or else to its first few bytes. On the short needles that sift every
/// line of a log, this is several times faster than memmem. It starts at the end, since what is
/// sought there follows the long text of the message.
std::string_view narrow_down(std::string_view text, std::string_view needle) {
  const Probe first(needle, 0);
  const Probe middle(needle, needle.size() / 2);
  const Probe last(needle, needle.size() - 1);
  const std::size_t window_size = sizeof(__m128i) + needle.size() - 1;
  for (; text.size() >= window_size; text.remove_suffix(sizeof(__m128i))) {
    const std::string_view window = text.substr(text.size() - window_size);
    const __m128i passed = first.test(window) & middle.test(window) & last.test(window);
    auto places = static_cast<unsigned>(_mm_movemask_epi8(passed));
    for (; places != 0; places &= places - 1) {
      const auto rest = window.substr(static_cast<std::size_t>(std::countr_zero(places)));
      if (rest.starts_with(needle)) return rest;
    }
  }
  return text;
}
#else
std::string_view narrow_down(std::string_view text, std::string_view /*needle*/) { return text; }
#endif

}  // namespace

bool contains(std::string_view text, std::string_view needle) {
  if (needle.empty()) return true;
  text = narrow_down(text, needle);
  return text.find(needle) != std::string_view::npos;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  while (true) {
    const std::size_t end = text.find(separator);
    pieces.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

std::optional<std::int64_t> parse_integer(std::string_view text) {
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  std::int64_t number = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return number;
}

}  // namespace tarnwick
