// The first allowed values of N = h^2 + k^2 + l^2 of a monatomic cubic crystal, in order
// of increasing Bragg angle.
#pragma once

#include "py/value.h"

namespace ms {

// {N_values, N_last, N_first}; count between 1 and 15.
zy::py::PyResult allowed_reflections_cubic(zy::py::PyValue structure, zy::py::PyValue count);

}  // namespace ms
