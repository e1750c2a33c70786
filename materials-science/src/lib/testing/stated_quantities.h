// A quantity as a question set writes it ("1.2 g/cm3", "0.25 nm", "45 MPa√m", "inf") in SI,
// with its dimensions, so that a value read and a value meant compare by quantity and not
// by spelling.
#pragma once

#include <optional>
#include <string>

#include "platform/json.h"
#include "units/unit.h"

namespace ms::testing {

// A unit as people write it ("g/cm3", "MPa·m", "MPa√m", "Pa s", "Å") in the unit reader's
// spelling; `scale` takes what the reader has no name for (an ångström is 1e-10 m).
std::string student_unit_spelling(const std::string& unit, double& scale);

// A number, or a text "number unit" in any spelling the sets use; nullopt where it is
// neither. `difference` reads a temperature as a change (no offset).
std::optional<double> quantity_in_si(const zy::json::Value& v, zy::eng::Dimensions& dims, bool difference);

}  // namespace ms::testing
