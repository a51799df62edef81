// Whatever the strict reader accepts must print, and read back equal.
#include "check.h"
#include "json/reader.h"
#include "json/writer.h"
#include "metadata.h"
#include "text/utf8.h"

namespace tarnwick {
namespace {

void check_generic(std::string_view text) {
  const auto value = parse_json(text);
  if (!value) return;
  check(is_valid_utf8(text), "accepted text is UTF-8");
  const std::string compact = to_compact_json(*value);
  const auto read_back = parse_json(compact);
  check(read_back && *read_back == *value, "the compact form reads back equal");
  check(parse_json(to_pretty_json(*value)).map(to_compact_json) == compact,
        "the pretty form reads back as the same bytes");
}

void check_typed(std::string_view text) {
  const auto store = parse_json_as<MetadataStore>(text);
  if (!store) return check(is_valid_utf8(store.error()), "a message is UTF-8");
  const auto read_back = parse_json_as<MetadataStore>(to_pretty_json(store->to_value()));
  check(read_back && read_back->entries == store->entries, "a saved store reads back equal");
}

}  // namespace
}  // namespace tarnwick

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tarnwick::check_generic(text);
  tarnwick::check_typed(text);
  return 0;
}
