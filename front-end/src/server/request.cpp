#include "server/request.h"

#include "json/reader.h"

namespace tarnwick::server {
namespace {

enum class Level { Top, Nested };

Result<Json> read_without_elements(JsonReader& reader, Level level) {
  const std::optional<char> first = reader.scanner().peek();
  if (first == '[') {
    TRY(reader.read_array([&] {
      return read_without_elements(reader, Level::Nested).map([](const Json& /*dropped*/) {});
    }));
    return Json::array();
  }
  if (first != '{') return reader.read_value();

  Json::object_t members;
  TRY(reader.read_object([&](const JsonReader::Key& key) {
    const bool is_id = level == Level::Top && key.name == "id";
    auto value = is_id ? reader.read_value() : read_without_elements(reader, Level::Nested);
    return value.map([&](Json& kept) { members[key.name] = std::move(kept); });
  }));
  return Json(std::move(members));
}

}  // namespace

Result<Json> parse_request(std::string_view line) {
  JsonReader reader(line);
  Json request = TRY(read_without_elements(reader, Level::Top));
  TRY(reader.finish());
  return request;
}

}  // namespace tarnwick::server
