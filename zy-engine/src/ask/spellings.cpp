#include "ask/spellings.h"

#include <unordered_map>

namespace zy::ask {

namespace {

constexpr size_t kMostRemembered = 4096;

struct Memory {
  Spelling (*spell)(std::string_view) = nullptr;
  std::unordered_map<std::string, Spelling> spellings;
};

}  // namespace

Spelling remembered_spelling(std::string_view text, Spelling (*spell)(std::string_view)) {
  thread_local Memory memory;
  if (memory.spell != spell || memory.spellings.size() >= kMostRemembered) {
    memory.spellings.clear();
    memory.spell = spell;
  }
  const std::string key(text);
  const auto found = memory.spellings.find(key);
  if (found != memory.spellings.end()) return found->second;
  return memory.spellings.emplace(key, spell(text)).first->second;
}

}  // namespace zy::ask
