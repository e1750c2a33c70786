// The words that name what a question is about (a material, an element, a formula, what a
// material is made into), the processes its verbs name, and the measures its adjectives name:
// the words themselves are the model's (its terms' "field_lexicon", field_lexicon.h).
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/numbers/index_notation.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/words/vocabulary.h"
#include "ask/words/vocabulary_shared.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask {

std::string_view element_symbol_named(std::string_view name) {
  const LexiconMap& names = field_lexicon().element_names;
  const auto it = names.find(name);
  return it == names.end() ? std::string_view() : std::string_view(it->second);
}

bool is_element_symbol(std::string_view written) {
  if (written.empty() || written.size() > 2 || written[0] < 'A' || written[0] > 'Z') return false;
  if (written.size() == 2 && (written[1] < 'a' || written[1] > 'z')) return false;
  std::string lower(written);
  lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  return field_lexicon().element_symbols.contains(lower);
}

// "c8h8", "al2o3", "sio2": a chemical formula with a count in it, at least two element
// symbols long. A count is asked for, so that symbols such as "c1" or "u2" and words
// that happen to spell symbols ("tan", "bin") stay what they are.
bool is_counted_formula(std::string_view w) {
  if (w.size() < 3 || w.find_first_of("0123456789") == std::string_view::npos) return false;
  // Longest-first splitting is not enough ("co" against "c", "o"), so every split is tried.
  const LexiconSet& element_symbols = field_lexicon().element_symbols;
  std::vector<int> symbols_to(w.size() + 1, -1);  // the most symbols a split of w[0, i) holds
  symbols_to[0] = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    if (symbols_to[i] < 0) continue;
    if (w[i] >= '0' && w[i] <= '9') {
      if (i > 0 && symbols_to[i] > 0) symbols_to[i + 1] = std::max(symbols_to[i + 1], symbols_to[i]);
      continue;
    }
    for (size_t len = 1; len <= 2 && i + len <= w.size(); ++len)
      if (element_symbols.contains(w.substr(i, len)))
        symbols_to[i + len] = std::max(symbols_to[i + len], symbols_to[i] + 1);
  }
  return symbols_to[w.size()] >= 2;
}

bool is_subject_word(std::string_view w) {
  return field_lexicon().subject_words.contains(w) || is_counted_formula(w);
}

std::string_view process_noun(std::string_view w) {
  const LexiconMap& processes = field_lexicon().process_nouns;
  const auto it = processes.find(w);
  return it == processes.end() ? std::string_view() : std::string_view(it->second);
}

bool is_measure_word(std::string_view w) {
  return field_lexicon().measure_words.contains(w);
}

bool is_cubic_structure(std::string_view w) { return field_lexicon().cubic_structures.contains(w); }

}  // namespace zy::ask
