// Miller indices of a plane from its intercepts, and the conversions of hexagonal
// directions between three and four indices. Everything here is exact integer and
// fraction arithmetic, so the checks test exactly and give 0.0 or inf.
#pragma once

#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// {h, k, l, indices} from the intercept texts x, y, z (numbers, fractions or inf).
PyResult miller_indices_from_intercepts(PyValue x, PyValue y, PyValue z);
// 0.0 when the returned triple is in lowest terms, describes a plane through every finite
// intercept and parallel to every other axis, and its text matches it; inf otherwise.
PyResult check_core_miller_indices_from_intercepts(const PyValue& inputs, const PyValue& result);

// [u v t w] -> {U, V, W, indices}
PyResult miller_bravais_to_three_index(PyValue u, PyValue v, PyValue t, PyValue w);
// [U V W] -> {u, v, t, w, indices}
PyResult miller_bravais_direction(PyValue U, PyValue V, PyValue W);
// The conversion (to four indices when to_four is true) run again on the request's inputs:
// 0.0 when it gives exactly the returned outputs, inf otherwise.
PyResult check_core_miller_bravais(const PyValue& inputs, const PyValue& result, const PyValue& to_four);

}  // namespace ms
