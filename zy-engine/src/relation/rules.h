// What a symbol's value may be: its sign rule and the ends of its declared range, in SI
// units, and the words that say it.
#pragma once

#include <cmath>
#include <string>

#include "pack/model_data.h"

namespace zy::eng {

struct SymbolRule {
  std::string sign = "any";  // "any", "positive" or "nonnegative"
  double low = -HUGE_VAL;    // the range's ends in SI; infinite where the range sets none
  bool low_open = true;
  double high = HUGE_VAL;
  bool high_open = true;
};

// An end whose unit cannot be read is left unset (the assembler refuses such data).
SymbolRule rule_of(const RelationSymbol& symbol);

// A NaN breaks no rule. A closed end holds a value that rounding put a few units in the
// last place beyond it (acos(0) against 90 degrees).
bool breaks_rule(const SymbolRule& rule, double value);

// "greater than zero", "zero or more", "at least 0 and at most 90 deg",
// "greater than -1 and less than 0.5"; "valid" for a symbol that may take any value.
std::string rule_words(const RelationSymbol& symbol);

// A value as the failure sentences show it, in the unit the range is written in when
// that is not the kind's SI unit ("168.8 deg"), else with `si_unit_suffix` (" rad").
std::string ruled_value_text(const RelationSymbol& symbol, double value, const std::string& si_unit_suffix);

}  // namespace zy::eng
