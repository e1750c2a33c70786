#include "ask/spellings.h"

#include <functional>
#include <unordered_map>

namespace zy::ask {

namespace {

constexpr size_t kMostRemembered = 4096;

// Looked up by the text as it stands: a long word is not copied to be looked up.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Memory {
  Spelling (*spell)(std::string_view) = nullptr;
  std::unordered_map<std::string, Spelling, TextHash, std::equal_to<>> spellings;
};

}  // namespace

Spelling remembered_spelling(std::string_view text, Spelling (*spell)(std::string_view)) {
  thread_local Memory memory;
  if (memory.spell != spell || memory.spellings.size() >= kMostRemembered) {
    memory.spellings.clear();
    memory.spell = spell;
  }
  const auto found = memory.spellings.find(text);
  if (found != memory.spellings.end()) return found->second;
  return memory.spellings.emplace(std::string(text), spell(text)).first->second;
}

}  // namespace zy::ask
