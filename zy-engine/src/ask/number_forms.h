// The ways people write a number and its unit, read whole before any value is placed.
//
// A number is placed only when everything written around it is understood: "15,000",
// "2 × 10^-3", "101°30′", "2 h 15 min", "480 ± 6 MPa", "150 kJ mol-1", "0.002 per hour",
// a unit in a header over the values ("Temperature (°C): 400, 500"), a unit on each
// element of a list. Digits that are part of a name ("60/40 brass", "1040 steel",
// "Ti-6Al-4V", "Eq. 4.2") are no values at all. Anything else glued to a number makes it
// unread: it is not placed, and the reading says which text it could not read.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/tokens.h"

namespace zy::ask {

struct StatedForms {
  // The question's tokens with each form rewritten as the value readers read a plain
  // number: one Number token (its raw text the exact value's decimal) followed by its
  // unit, a unit read from words or spaced factors as one Word token of unit text.
  std::vector<Token> tokens;
  // For each written item left unread, its text, once.
  std::vector<std::string> unread;
  // Values stated relative to another quantity ("80 % of its characteristic strength",
  // "0.6 Tm"), as written: no value of any input.
  std::vector<std::string> relative;
  // Values written whole but not placed for a reason the phrase gives, naming what was
  // written: a value past the range of a number ("2.3 × 10^-400"), a list with such an
  // element once converted, the values under a header whose unit could not be read.
  std::vector<std::string> refused;
};

// `written` is the question the tokens were read from, to quote what is not read as the
// question wrote it; without it the tokens' own texts are quoted.
// `positions` are the model's phrases that make a share written before them where a point
// lies between two others ("0.3 of the way"), as token texts.
StatedForms read_stated_forms(const std::vector<Token>& tokens, std::string_view written = {},
                              std::span<const std::vector<std::string>> positions = {});

}  // namespace zy::ask
