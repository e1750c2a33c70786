// The names of a material's strengths and limits. Each is a quantity of its own: a
// "tensile strength of 520 MPa" is no yield strength, though both are strengths and
// stresses, so a value named by one fills only an input that bears the whole name.
#include <algorithm>
#include <string_view>

#include "ask/words/content_words.h"
#include "ask/values/values.h"
#include "ask/words/vocabulary.h"

namespace zy::ask::values {

std::vector<std::string> property_naming(const ReadingState& st, size_t at) {
  // "volumetric CTE 5e-5 /K", as a calculator line writes it: the name right before the
  // value, with no word between.
  std::string phrase = naming_phrase(st, at);
  if (phrase.empty()) phrase = label_phrase(st, at);
  if (phrase.empty()) return {};
  std::vector<std::string> words;
  for (const std::string& w : phrase_words(phrase)) words.push_back(normalize_word(w));
  // The model's names, the longest written first, so that "ultimate tensile strength" is
  // read whole before its "tensile strength". A volumetric expansion coefficient is three
  // times the linear one that every input of the kind takes; named so, it fills none of them.
  for (const std::vector<std::string>& name : st.index.word_records.own_quantities) {
    const size_t count = name.size();
    if (count > words.size()) continue;
    if (std::equal(name.begin(), name.end(), words.end() - static_cast<std::ptrdiff_t>(count))) return name;
  }
  return {};
}

bool bears_property_name(const std::vector<std::string>& property, const WordSet& input_words) {
  return std::all_of(property.begin(), property.end(),
                     [&](const std::string& w) { return input_words.contains(w); });
}

}  // namespace zy::ask::values
