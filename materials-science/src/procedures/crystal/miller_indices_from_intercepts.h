// Miller indices of a plane from its intercepts. Everything here is exact integer and
// fraction arithmetic, so the check tests exactly and gives 0.0 or inf.
#pragma once

#include "engine/model.h"
#include "lib/capability_row.h"
#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// {h, k, l, indices} from the intercept texts x, y, z (numbers, fractions or inf).
PyResult miller_indices_from_intercepts(PyValue x, PyValue y, PyValue z);
// 0.0 when the returned triple is in lowest terms, describes a plane through every finite
// intercept and parallel to every other axis, and its text matches it; inf otherwise.
PyResult check_core_miller_indices_from_intercepts(const PyValue& inputs, const PyValue& result);
// The capability's check: the common check protocol with the comparison above.
zy::eng::CapabilityOutcome check_miller_indices_from_intercepts(const CapabilityRow& row, PyResult result,
                                                                const zy::eng::InputMap& inputs);

}  // namespace ms
