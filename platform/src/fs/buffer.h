#pragma once

#include <cstdlib>
#include <memory>
#include <string_view>

namespace tarnwick {

/// A view into a `Buffer`. At least `Buffer::kPadding` readable bytes follow it, which lets the
/// JSON parser work on it in place.
class Line {
 public:
  std::string_view text() const { return text_; }

 private:
  friend class Buffer;
  explicit Line(std::string_view text) : text_(text) {}

  std::string_view text_;
};

/// The memory of a line reader. Unlike a vector it grows without writing to the new part, so
/// only what was read into it becomes resident.
class Buffer {
 public:
  static constexpr std::size_t kPadding = 64;

  /// Makes room for `size` bytes and keeps the content. Says no to a size beyond reason or means.
  [[nodiscard]] bool reserve(std::size_t size);

  char* data() const { return bytes_.get(); }
  std::string_view view(std::size_t begin, std::size_t end) const {
    return {data() + begin, end - begin};
  }
  Line line(std::size_t begin, std::size_t end) const { return Line(view(begin, end)); }

 private:
  struct Free {
    void operator()(char* bytes) const { std::free(bytes); }
  };

  std::unique_ptr<char, Free> bytes_;
  std::size_t capacity_ = 0;
};

}  // namespace tarnwick
