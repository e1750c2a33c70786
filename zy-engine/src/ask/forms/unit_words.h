// Units written in ways the unit reader does not take as they stand: in words ("kilojoules
// per mole"), in spaced factors with powers ("J mol^-1 K^-1"), and per degree ("/°C").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ask/forms/form_tokens.h"

namespace zy::ask::forms {

// "cubic", "square": a word that raises the unit after it to a power ("per cubic metre").
bool is_unit_power_word(std::string_view w);

// A unit read from the tokens after a number, when it needs rewriting.
struct ReadUnit {
  std::string text;
  size_t end = 0;  // the token after it
  bool percent = false;
  std::string percent_kind;  // "wt", "at", "vol", "mol": written before the "%"
  // The words of a counted thing inside the unit ("atomic sites" of "atomic sites per m^3"),
  // [names_at, names_end): they name the value, so they are written again after its unit.
  size_t names_at = 0, names_end = 0;
};

// The nouns of the things a model counts ("atoms", "vacancies"), from its form words: a
// number of them per a length, an area or a volume is a count per that measure.
using CountedWords = std::span<const std::string>;

// Units in words, and a symbol before "per": "per hour", "kilojoules per mole", "grams per
// mole", "atoms per cubic metre", "kJ per mol", "degrees Celsius", "12 percent". A count is
// a unit only of the `counted` nouns.
std::optional<ReadUnit> unit_in_words(const Tokens& t, size_t at, CountedWords counted);

// "kJ mol-1", "J mol^-1 K^-1", "g cm^-3", "MPa m^0.5", "MPa √m": the unit after `first`
// (read glued, as for any number) goes on in spaced factors with powers. The text is
// written as people read it: "kJ/mol", "J/mol/K", "g/cm^3".
std::optional<ReadUnit> spaced_unit(const Tokens& t, size_t number, const UnitReading& first);

// "/°C", "°C^-1", "°C-1", "per °C": per degree is per kelvin, a temperature difference;
// "ppm/K", "ppm per °C" a strain in µm/m per degree.
std::optional<ReadUnit> per_degree(const Tokens& t, size_t at);

}  // namespace zy::ask::forms
