// Terse questions ask for a symbol in ways no sentence does: "σ_y = ?" before or after the
// values, "...: B?" after them, "calc ρ" or "find d_111." at the end. Each says what the
// arrow says plainly ("values → σ_y"), and the reader takes the arrow with less doubt.
#pragma once

#include <string>
#include <string_view>

namespace zy::ask {

// The question rewritten as its values, an arrow and the asked symbol as written ("J = ? ;
// D = 3e-11 m2/s, ..." as "D = 3e-11 m2/s, ... → J"); empty where it asks in none of those
// ways, or states no number beside the symbol.
std::string asked_symbol_arrowed(std::string_view question);

}  // namespace zy::ask
