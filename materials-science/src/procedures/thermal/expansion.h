// What the two thermal-expansion capabilities share.
#pragma once

#include "py/value.h"

namespace ms {

// Fails with Value("the temperature change must be a number") unless dT is finite; zero
// and negative changes pass.
zy::py::PyStatus require_finite_temperature_change(const zy::py::PyValue& dT);

}  // namespace ms
