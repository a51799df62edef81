// The one way to load, change and save a JSON file that holds a user's own data.
#pragma once

#include <optional>
#include <string>

#include "fs/files.h"
#include "json/record.h"
#include "json/writer.h"

namespace tarnwick {

/// What a load could not make use of, remembered so that a save does not destroy it.
struct UnusableContent {
  std::optional<std::string> read_error;
  std::optional<std::string> unparsed_bytes;
};

/// Replaces the file with `text`, after keeping unparsed bytes as `<name>.damaged`, `.damaged.1`
/// and so on. Fails when the file could not even be read.
Result<void> save_stored_file(const Path& path, std::string_view text, const UnusableContent& old);

/// The base of a `Store` that has a `read_json` overload and gives its file form by `to_value`.
template <typename Store>
class StoredFile {
 public:
  /// A file that is missing, unreadable or damaged reads as empty. Never waits for a writer.
  static Store load(const Path& path) {
    auto bytes = read_file(path);
    auto parsed = bytes.and_then(require_utf8).and_then(parse_json_as<Store>);
    if (parsed) return std::move(*parsed);
    Store empty;
    if (bytes) {
      empty.unusable_.unparsed_bytes = std::move(*bytes);
    } else if (!is_missing(path)) {
      empty.unusable_.read_error = bytes.error();
    }
    return empty;
  }

  Result<void> save(const Path& path) const {
    const auto& store = static_cast<const Store&>(*this);
    return save_stored_file(path, to_pretty_json(store.to_value()), unusable_);
  }

  /// Loads, edits and saves while other writers wait, and gives the store as it was saved.
  template <typename Edit>
  static Result<Store> change(const Path& path, Edit edit) {
    const File lock = TRY(lock_folder(path.parent_path()));
    Store store = load(path);
    edit(store);
    TRY(store.save(path));
    return store;
  }

 private:
  UnusableContent unusable_;
};

}  // namespace tarnwick
