// The volume change of an isotropic solid heated or cooled freely, linearised and exact.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult volumetric_thermal_expansion(zy::py::PyValue alpha, zy::py::PyValue V0, zy::py::PyValue dT);

}  // namespace ms
