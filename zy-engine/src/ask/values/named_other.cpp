// A value whose own name, the word right before it, is a quantity the capability has no
// word for: "atoms of radius 0.128 nm" read as a cell edge, however the words further
// before ("its unit cell") suit the input it went to.
#include <string>

#include "ask/search/search_index.h"
#include "ask/words/content_words.h"
#include "ask/values/free_numbers.h"
#include "ask/values/values.h"
#include "ask/words/vocabulary.h"

namespace zy::ask::values {

namespace {

// Whether a quantity of some capability with a phrase opening with `word` ("radius",
// "radius of the atom") has the value's dimensions.
bool names_quantity_of_dims(const ReadingState& st, const std::string& word, const eng::Dimensions& dims) {
  const QuantityNames& names = st.index.quantity_names;
  const auto found = names.phrases_by_first_word.find(word);
  if (found == names.phrases_by_first_word.end()) return false;
  for (const uint32_t id : found->second) {
    const QuantityPhrase& phrase = names.phrases[id];
    eng::InputSpec as_input;
    as_input.symbol = phrase.symbol;
    as_input.kind = phrase.kind;
    const std::optional<eng::Unit> unit = unit_in_symbol(as_input);
    const std::optional<eng::Dimensions> own = unit ? std::optional(unit->dims) : st.input_dimensions(as_input);
    if (own && *own == dims) return true;
  }
  return false;
}

}  // namespace

void doubt_values_named_otherwise(FreeNumbers& f) {
  ReadingState& st = f.st;
  const QuantityNames& names = st.index.quantity_names;
  for (const auto& [r, c] : f.a.pairs) {
    const Row& row = f.rows[r];
    const Column& col = f.columns[c];
    if (!FreeNumbers::has_dims(row) || !col.dims) continue;
    // The word as word_before_value finds it; a word of a unit counts what the value
    // measures and names nothing.
    size_t k = row.at;
    while (k > 0 && (st.tokens[k - 1].raw == "=" || st.tokens[k - 1].raw == ":" || st.tokens[k - 1].raw == "(" ||
                     st.tokens[k - 1].text == "of" || st.tokens[k - 1].text == "is" || st.tokens[k - 1].text == "was"))
      --k;
    if (k == 0 || st.in_unit[k - 1] || st.used[k - 1]) continue;
    // Written before the value in the text: a reader that moved a counted noun ahead of its
    // number ("5e15 phosphorus atoms per cm³") made no name of it.
    const Token& name = st.tokens[k - 1];
    const Token& number = st.tokens[row.at];
    if (name.to == 0 || number.to == 0 || name.to > number.from) continue;
    const std::string word = word_before_value(st, row);
    if (word.size() < 4 || is_stop_word(word) || is_data_noun(word) || is_subject_word(word)) continue;
    // A word of any of this capability's quantities may name the value loosely.
    // Only a noun that heads some quantity's name ("radius"), not a qualifier ("original").
    if (!names.heads.contains(word)) continue;
    if (word_has_key(names.own_words, word, st.spec.key) || word_has_key(names.heads, word, st.spec.key)) continue;
    bool own = false;
    for (const Column& other : f.columns) own = own || other.words.contains(word);
    for (const WordSet& o : f.outputs) own = own || o.contains(word);
    if (own || !names_quantity_of_dims(st, word, row.unit->unit.dims)) continue;
    st.doubt("the value " + st.tokens[row.at].raw + " is named '" + word + "', which is no quantity of this capability");
  }
}

}  // namespace zy::ask::values
