/*
 * Keeps the user's notes in one map and turns them into JSON and back. `update` drops a record
 * that equals the default and `serialize` leaves out default fields, so what is stored is only
 * what the user has set.
 */
#include "metadata.h"

namespace tarnwick {
namespace {

std::string key_of(std::string_view provider, std::string_view session_id) {
  return fmt::format("{}:{}", provider, session_id);
}

}  // namespace

OrderedJson SessionMetadata::serialize() const {
  auto value = OrderedJson::object();
  if (name) value["name"] = *name;
  if (!tags.empty()) value["tags"] = tags;
  if (color) value["color"] = *color;
  if (notes) value["notes"] = *notes;
  if (favorite) value["favorite"] = true;
  if (persisted) value["persisted"] = true;
  return value;
}

// The pointer leads into the map. It outlives edits of other sessions, but not an `update` that
// drops this record.
const SessionMetadata* MetadataStore::get(std::string_view provider,
                                          std::string_view session_id) const {
  const auto found = entries.find(key_of(provider, session_id));
  return found == entries.end() ? nullptr : &found->second;
}

void MetadataStore::update(std::string_view provider, std::string_view session_id,
                           const std::function<void(SessionMetadata&)>& edit) {
  // An existing record is left as it is, so `edit` sees the present values, or the defaults for a
  // new session.
  const auto entry = entries.try_emplace(key_of(provider, session_id)).first;
  edit(entry->second);
  // Removing the only tag of a record that holds nothing else, for example, removes the record.
  if (entry->second == SessionMetadata()) entries.erase(entry);
}

OrderedJson MetadataStore::to_value() const { return OrderedJson::object({{"entries", entries}}); }

Result<void> read_json(JsonReader& reader, SessionMetadata& record) {
  return read_record(
      reader, "SessionMetadata",
      {defaulted("name", record.name), defaulted("tags", record.tags),
       defaulted("color", record.color), defaulted("notes", record.notes),
       defaulted("favorite", record.favorite), defaulted("persisted", record.persisted)});
}

Result<void> read_json(JsonReader& reader, MetadataStore& store) {
  return read_record(reader, "MetadataStore", {required("entries", store.entries)});
}

}  // namespace tarnwick
