// Terse questions ask for a symbol in ways no sentence does: "σ_y = ?" before or after the
// values, "...: B?" after them, "calc ρ" or "find d_111." at the end. Each says what the
// arrow says plainly ("values → σ_y"), and the reader takes the arrow with less doubt.
#pragma once

#include <string>
#include <string_view>

#include "platform/json.h"

namespace zy::ask {

// The question rewritten as its values, an arrow and the asked symbol as written ("J = ? ;
// D = 3e-11 m2/s, ..." as "D = 3e-11 m2/s, ... → J"); empty where it asks in none of those
// ways, or states no number beside the symbol.
std::string asked_symbol_arrowed(std::string_view question);

// The question without the physical constants it states beside its values ("R = 8.314
// J/mol K", "k = 8.62e-5 eV/K", "L = 2.44e-8 W Ω/K²"), each a symbol of a record of the
// terms' "stated_constants" given a number within a percent of the constant's: the model
// holds its own value of each, and a stated one is no input. Empty where it states none.
std::string without_stated_constants(std::string_view question, const json::Value& terms);

}  // namespace zy::ask
