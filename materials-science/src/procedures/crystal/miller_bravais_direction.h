// A hexagonal direction from three indices to four. Exact integer arithmetic, so the check
// tests exactly and gives 0.0 or inf.
#pragma once

#include "engine/model.h"
#include "lib/capability_row.h"
#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// [U V W] -> {u, v, t, w, indices}
PyResult miller_bravais_direction(PyValue U, PyValue V, PyValue W);
// The capability's check: the conversion run again (see miller_bravais_check.h).
zy::eng::CapabilityOutcome check_miller_bravais_direction(const CapabilityRow& row, PyResult result,
                                                          const zy::eng::InputMap& inputs);

}  // namespace ms
