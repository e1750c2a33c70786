/*
 * Remembers, separately for each thread and so without a lock, what a spelling function gave for a
 * text, until the table is emptied.
 */
#include "ask/words/spellings.h"

#include <functional>
#include <memory>
#include <utility>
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
  std::unordered_map<std::string, std::shared_ptr<const Spelling>, TextHash, std::equal_to<>> spellings;
};

}  // namespace

RememberedSpelling remembered_spelling(std::string_view text, Spelling (*spell)(std::string_view)) {
  thread_local Memory memory;
  // Keys hold only the text, so another function's results must go first; with 4096 entries the
  // next call empties everything, even if its text is there.
  if (memory.spell != spell || memory.spellings.size() >= kMostRemembered) {
    memory.spellings.clear();
    memory.spell = spell;
  }
  const auto found = memory.spellings.find(text);
  if (found != memory.spellings.end()) return RememberedSpelling(found->second);
  auto made = std::make_shared<const Spelling>(spell(text));
  // Reached only once spell has returned, so a throw leaves no entry.
  memory.spellings.emplace(std::string(text), made);
  return RememberedSpelling(std::move(made));
}

}  // namespace zy::ask
