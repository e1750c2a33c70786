// The names of a material's strengths and limits. Each is a quantity of its own: a
// "tensile strength of 520 MPa" is no yield strength, though both are strengths and
// stresses, so a value named by one fills only an input that bears the whole name.
#include <algorithm>
#include <array>
#include <string_view>

#include "ask/content_words.h"
#include "ask/values/values.h"
#include "ask/vocabulary.h"

namespace zy::ask::values {

namespace {

// The names, word by word as normalize_word writes them; the longest written first, so
// "ultimate tensile strength" is read whole before its "tensile strength".
struct PropertyName {
  std::array<std::string_view, 3> words;
  size_t count;
};

constexpr PropertyName name_of(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
  return {{a, b, c}, b.empty() ? 1u : c.empty() ? 2u : 3u};
}

// A volumetric expansion coefficient is three times the linear one that every input of
// the kind takes; named so, it fills none of them.
constexpr std::array<PropertyName, 31> kPropertyNames = {{
    name_of("ultimate", "tensile", "strength"), name_of("tensile", "strength"),   name_of("ultimate", "strength"),
    name_of("fracture", "strength"),            name_of("flexural", "strength"),  name_of("bending", "strength"),
    name_of("compressive", "strength"),         name_of("breaking", "strength"),  name_of("rupture", "strength"),
    name_of("fatigue", "strength"),             name_of("impact", "strength"),    name_of("yield", "strength"),
    name_of("yield", "stress"),                 name_of("yield", "point"),        name_of("proof", "stress"),
    name_of("fatigue", "limit"),                name_of("endurance", "limit"),    name_of("elastic", "limit"),
    name_of("proportional", "limit"),           name_of("hardness"),              name_of("uts"),
    name_of("modulus", "rupture"),
    name_of("volumetric", "expansion", "coefficient"), name_of("volume", "expansion", "coefficient"),
    name_of("cubic", "expansion", "coefficient"),      name_of("volumetric", "cte"),
    name_of("volume", "cte"),                          name_of("volumetric", "expansion"),
    name_of("volume", "expansion"),                    name_of("cubical", "expansion"),
    name_of("volumetric", "expansivity"),
}};

}  // namespace

std::vector<std::string> property_naming(const ReadingState& st, size_t at) {
  // "volumetric CTE 5e-5 /K", as a calculator line writes it: the name right before the
  // value, with no word between.
  std::string phrase = naming_phrase(st, at);
  if (phrase.empty()) phrase = label_phrase(st, at);
  if (phrase.empty()) return {};
  std::vector<std::string> words;
  for (const std::string& w : phrase_words(phrase)) words.push_back(normalize_word(w));
  for (const PropertyName& name : kPropertyNames) {
    const size_t count = name.count;
    if (count > words.size()) continue;
    bool ends = true;
    for (size_t k = 0; k < count && ends; ++k) ends = words[words.size() - count + k] == name.words[k];
    if (ends) return {name.words.begin(), name.words.begin() + static_cast<std::ptrdiff_t>(count)};
  }
  return {};
}

bool bears_property_name(const std::vector<std::string>& property, const WordSet& input_words) {
  return std::all_of(property.begin(), property.end(),
                     [&](const std::string& w) { return input_words.contains(w); });
}

}  // namespace zy::ask::values
