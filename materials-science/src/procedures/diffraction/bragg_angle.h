// Bragg's law solved for the angle: sin theta = n lambda / (2d).
#pragma once

#include "py/value.h"

namespace ms {

// {theta_deg, two_theta_deg}
zy::py::PyResult bragg_angle(zy::py::PyValue d, zy::py::PyValue lam, zy::py::PyValue n);

}  // namespace ms
