// Least-squares straight line y = slope x + intercept through paired values.
#pragma once

#include <span>

#include "py/value.h"

namespace ms {

// The tuple (slope, intercept, r_squared), or a Value error for lists of different
// lengths, fewer than two points, or x values that are all (relatively) equal.
zy::py::PyResult fit_line(const zy::py::PyValue& xs, const zy::py::PyValue& ys);

// max([abs(v) for v in values]): the scale the fit and its callers judge rounding against.
zy::py::PyResult largest_magnitude(std::span<const zy::py::PyValue> values);

}  // namespace ms
