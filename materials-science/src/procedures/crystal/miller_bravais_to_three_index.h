// A hexagonal direction from four indices to three. Exact integer arithmetic, so the check
// tests exactly and gives 0.0 or inf.
#pragma once

#include "engine/model.h"
#include "lib/capability_row.h"
#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// [u v t w] -> {U, V, W, indices}
PyResult miller_bravais_to_three_index(PyValue u, PyValue v, PyValue t, PyValue w);
// The capability's check: the conversion run again (see miller_bravais_check.h).
zy::eng::CapabilityOutcome check_miller_bravais_to_three_index(const CapabilityRow& row, PyResult result,
                                                               const zy::eng::InputMap& inputs);

}  // namespace ms
