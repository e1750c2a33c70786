// Euclidean length of a list of coordinates, almost correctly rounded and free of
// intermediate overflow and underflow (abs of complex values, hypot).
#pragma once

#include <cstddef>

namespace zy::pymath {

// `values` holds the magnitudes of the coordinates and may be scaled in place; `max` is the
// largest of them; `found_nan` says whether any coordinate was NaN. The caller gathers both
// while taking the absolute values.
double vector_norm(double* values, size_t count, double max, bool found_nan);

}  // namespace zy::pymath
