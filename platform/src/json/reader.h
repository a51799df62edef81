// The strict JSON reader, for whole documents. Its messages tell line and column.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "fs/path.h"
#include "json/json.h"
#include "json/scanner.h"
#include "result.h"

namespace tarnwick {

/// Reads a text that holds exactly one value. Of two members with one key, the later counts.
Result<Json> parse_json(std::string_view text);

/// The value in a file; null when the file can't be read or holds no JSON.
Json read_json_file(const Path& path);

/// Walks the arrays and objects of a text. json/record.h builds typed values on it.
class JsonReader {
 public:
  struct Key {
    std::string name;
    /// The offset just past it, for faults that concern the key.
    std::size_t end = 0;
  };

  explicit JsonReader(std::string_view text) : scanner_(text) {}

  JsonScanner& scanner() { return scanner_; }

  Result<Json> read_value();
  Result<void> skip_value();

  /// The next token must be "[". `read_element` is to consume one value.
  Result<void> read_array(const std::function<Result<void>()>& read_element);
  /// The next token must be "{". `read_member` is to consume the value of the key it is given.
  Result<void> read_object(const std::function<Result<void>(Key)>& read_member);

  /// Checks that nothing but white space is left.
  Result<void> finish();

 private:
  struct Brackets;

  Result<void> read_items(const Brackets& brackets, const std::function<Result<void>()>& read_item);
  Result<Key> read_key();

  JsonScanner scanner_;
  int depth_ = 0;
};

}  // namespace tarnwick
