/*
 * Creates one adapter per supported agent and hands the list over to the caller, who owns the
 * adapters through unique_ptr.
 */
#include "providers/registry.h"

#include "providers/claude/claude.h"
#include "providers/codex/codex.h"
#include "providers/factory.h"
#include "providers/gemini.h"
#include "providers/goose.h"
#include "providers/opencode.h"
#include "providers/qwen.h"

namespace tarnwick::providers {

Registry all_providers() {
  Registry registry;
  // The order of these calls is the order of the output, so a new adapter's place here is visible
  // to users.
  registry.push_back(std::make_unique<claude::ClaudeProvider>());
  registry.push_back(std::make_unique<codex::CodexProvider>());
  registry.push_back(std::make_unique<opencode::OpencodeProvider>());
  registry.push_back(std::make_unique<gemini::GeminiProvider>());
  registry.push_back(std::make_unique<qwen::QwenProvider>());
  registry.push_back(std::make_unique<goose::GooseProvider>());
  registry.push_back(std::make_unique<factory::FactoryProvider>());
  return registry;
}

}  // namespace tarnwick::providers
