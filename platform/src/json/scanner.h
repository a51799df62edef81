#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "result.h"

namespace tarnwick {

/// The tokens of a JSON text, and the place of a fault in it.
///
/// A fault reads "{what} at line {} column {}". Lines count from 1, and the column is the number
/// of that line's bytes consumed when the fault was found.
class JsonScanner {
 public:
  explicit JsonScanner(std::string_view text) : text_(text) {}

  /// The first byte of the next token, which stays unconsumed; absent at the end of the text.
  std::optional<char> peek();
  /// Consumes the next token when it is this punctuation mark.
  bool accept(char mark);

  /// Reads a string, a number, true, false or null.
  Result<Json> read_scalar();
  /// Passes over one, checking its grammar but not that it could be held: a lone surrogate or
  /// a huge exponent does no harm in a value that nobody wants.
  Result<void> skip_scalar();
  /// The next token must begin with a quotation mark.
  Result<std::string> read_string();

  std::size_t offset() const { return offset_; }

  /// A fault in what was consumed.
  Failure fault(std::string_view what) const { return fault_at(offset_, what); }
  /// A fault in the byte that comes next.
  Failure fault_ahead(std::string_view what) const { return fault_at(offset_ + 1, what); }
  Failure fault_at(std::size_t offset, std::string_view what) const;

 private:
  enum class Surrogates { MustPair, Unchecked };

  bool at_end() const { return offset_ == text_.size(); }
  bool at_digit() const { return !at_end() && text_[offset_] >= '0' && text_[offset_] <= '9'; }
  bool accept_byte(char byte);

  Result<Json> read_word(std::string_view word, Json value);
  Result<Json> read_number();
  Result<std::string_view> scan_number();
  Result<void> scan_digits();

  Result<std::string> scan_string(Surrogates surrogates);
  Result<char> take_string_byte();
  Result<char32_t> read_escape(Surrogates surrogates);
  Result<char32_t> read_unicode_escape();
  Result<char32_t> read_hex_digits();

  std::string_view text_;
  std::size_t offset_ = 0;
};

}  // namespace tarnwick
