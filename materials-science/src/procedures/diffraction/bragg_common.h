// What the Bragg's-law capabilities share: the order of the reflection and the range of
// the Bragg angle, each refused in the user's words.
#pragma once

#include "py/value.h"

namespace ms {

// int(n), refused below 1; the declared upper bound is the form's, not the formula's.
zy::py::PyResult reflection_order(const zy::py::PyValue& n);

// None when 0 < theta < 90 degrees, both strict (a NaN angle is refused too).
zy::py::PyResult require_bragg_angle(const zy::py::PyValue& theta);

}  // namespace ms
