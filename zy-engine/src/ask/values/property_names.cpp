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
constexpr std::array<std::array<std::string_view, 3>, 22> kPropertyNames = {{
    {"ultimate", "tensile", "strength"}, {"tensile", "strength", ""},   {"ultimate", "strength", ""},
    {"fracture", "strength", ""},        {"flexural", "strength", ""},  {"bending", "strength", ""},
    {"compressive", "strength", ""},     {"breaking", "strength", ""},  {"rupture", "strength", ""},
    {"fatigue", "strength", ""},         {"impact", "strength", ""},    {"yield", "strength", ""},
    {"yield", "stress", ""},             {"yield", "point", ""},        {"proof", "stress", ""},
    {"fatigue", "limit", ""},            {"endurance", "limit", ""},    {"elastic", "limit", ""},
    {"proportional", "limit", ""},       {"hardness", "", ""},          {"uts", "", ""},
    {"modulus", "rupture", ""},
}};

}  // namespace

std::vector<std::string> property_naming(const ReadingState& st, size_t at) {
  const std::string phrase = naming_phrase(st, at);
  if (phrase.empty()) return {};
  std::vector<std::string> words;
  for (const std::string& w : phrase_words(phrase)) words.push_back(normalize_word(w));
  for (const auto& name : kPropertyNames) {
    const size_t count = static_cast<size_t>(std::count_if(name.begin(), name.end(), [](std::string_view w) {
      return !w.empty();
    }));
    if (count > words.size()) continue;
    bool ends = true;
    for (size_t k = 0; k < count && ends; ++k) ends = words[words.size() - count + k] == name[k];
    if (ends) return {name.begin(), name.begin() + static_cast<std::ptrdiff_t>(count)};
  }
  return {};
}

bool bears_property_name(const std::vector<std::string>& property, const WordSet& input_words) {
  return std::all_of(property.begin(), property.end(),
                     [&](const std::string& w) { return input_words.contains(w); });
}

}  // namespace zy::ask::values
