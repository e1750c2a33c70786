// Avrami exponent and rate constant fitted to transformed fractions.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult avrami_kinetics(zy::py::PyValue t, zy::py::PyValue y, zy::py::PyValue y_target);

}  // namespace ms
