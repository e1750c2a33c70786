// Larson-Miller parameter of a rupture time, and the rupture time it gives at a second temperature.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult larson_miller_parameter(zy::py::PyValue T, zy::py::PyValue t_r, zy::py::PyValue C, zy::py::PyValue T2);

}  // namespace ms
