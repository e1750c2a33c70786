// The explanation of a formula's answer. A formula is solved for whichever of its
// quantities the page asks, so no one written template fits it: the explanation is put
// together from the equation, the quantity found and the values it was found from.
#pragma once

#include <optional>
#include <string>

#include "data/capability_form.h"
#include "platform/json.h"

namespace qd {

// `answer` is the engine's answer as JSON (name, equation, target, value, unit); nothing
// when it lacks the quantity found or its value.
std::optional<std::string> formula_explanation(const CapabilityForm& form, const zy::json::Value& answer);

}  // namespace qd
