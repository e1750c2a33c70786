// The error-function solution of Fick's second law for a semi-infinite solid held at a
// constant surface concentration, forward and inverted.
#pragma once

#include "py/value.h"

namespace ms {

// Cx = Cs - (Cs - C0) erf(x / (2 sqrt(D t))); validates nothing, its callers do.
zy::py::PyResult erf_concentration_profile(zy::py::PyValue C0, zy::py::PyValue Cs, zy::py::PyValue x, zy::py::PyValue D,
                                           zy::py::PyValue t);

// z with erf(z) as close to r as halving [0, 6] gets; a Value error unless 0 < r < 1.
zy::py::PyResult inverse_erf(zy::py::PyValue r);

// r = (Cs - Cx) / (Cs - C0) of a target concentration, refused unless Cs != C0 and
// 0.002 < r < 0.998 (a target at either end would take forever or no time at all).
zy::py::PyResult erf_target_ratio(const zy::py::PyValue& C0, const zy::py::PyValue& Cs, const zy::py::PyValue& Cx);

}  // namespace ms
