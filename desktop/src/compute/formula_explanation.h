// The explanation of a formula's answer. A formula is solved for whichever of its
// quantities the page asks, so no one written template fits it: the explanation is put
// together from the equation, the quantity found and the values it was found from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/capability_form.h"
#include "platform/json.h"

namespace qd {

// `answer` is the engine's answer as JSON (name, equation, target, value, unit); nothing
// when it lacks the quantity found or its value. `equation_text` is the equation as the
// page writes it ("nλ = 2d sin θ"), the answer's own when empty. Symbols, numbers and units
// are written as a textbook writes them: "λ = 1.542 × 10⁻¹⁰ m".
std::optional<std::string> formula_explanation(const CapabilityForm& form, const zy::json::Value& answer,
                                               std::string_view equation_text = {});

}  // namespace qd
