/*
 * Grows a line buffer by at least doubling it, up to the memory limit, and keeps the old block
 * when memory runs out.
 */
#include "fs/buffer.h"

#include <algorithm>

#include "fs/file.h"

namespace tarnwick {

bool Buffer::reserve(std::size_t size) {
  if (size <= capacity_) return true;
  if (size > kMaxBytesInMemory) return false;
  const std::size_t capacity = std::clamp(2 * capacity_, size, kMaxBytesInMemory);
  // A successful realloc has already dealt with the old block, so the owner must not free it
  // again.
  char* const old = bytes_.release();
  auto* const grown = static_cast<char*>(std::realloc(old, capacity + kPadding));
  bytes_.reset(grown != nullptr ? grown : old);
  if (grown == nullptr) return false;
  capacity_ = capacity;
  return true;
}

}  // namespace tarnwick
