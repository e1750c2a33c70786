// Least-squares straight line y = slope x + intercept through paired values.
#pragma once

#include "py/value.h"

namespace ms {

// The tuple (slope, intercept, r_squared), or a Value error for lists of different
// lengths, fewer than two points, or x values that are all (relatively) equal.
zy::py::PyResult fit_line(const zy::py::PyValue& xs, const zy::py::PyValue& ys);

}  // namespace ms
