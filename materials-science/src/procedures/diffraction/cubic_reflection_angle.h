// The first-order reflection of the (h k l) planes of a cubic crystal: d = a/sqrt(N) and
// Bragg's law with n = 1.
#pragma once

#include "py/value.h"

namespace ms {

// {d_nm, theta_deg, two_theta_deg}
zy::py::PyResult cubic_reflection_angle(zy::py::PyValue a, zy::py::PyValue h, zy::py::PyValue k, zy::py::PyValue l,
                                        zy::py::PyValue lam);

}  // namespace ms
