/*
 * Encodes a path by characters, not bytes, so a two-byte "é" gives one "-" and `/tmp/é1` becomes
 * `-tmp--1`.
 */
#include "providers/claude/project_dir.h"

#include "text/utf8.h"

namespace tarnwick::providers::claude {

std::string encode_project_dir(std::string_view cwd) {
  std::string name;
  while (!cwd.empty()) {
    const char32_t c = pop_char(cwd);
    const bool stays = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += stays ? static_cast<char>(c) : '-';
  }
  return name;
}

}  // namespace tarnwick::providers::claude
