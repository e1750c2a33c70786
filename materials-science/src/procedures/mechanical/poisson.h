// Poisson's ratio of an isotropic solid lies strictly between -1 and 0.5.
#pragma once

#include "py/value.h"

namespace ms {

// None for -1 < nu < 0.5 (the upper test made only when the lower holds), else the refusal.
zy::py::PyResult require_poisson_ratio(const zy::py::PyValue& nu);

}  // namespace ms
