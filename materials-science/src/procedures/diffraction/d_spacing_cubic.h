// The spacing of the (h k l) planes of a cubic crystal: d = a/sqrt(h^2 + k^2 + l^2).
#pragma once

#include "engine/model.h"
#include "lib/capability_row.h"
#include "py/value.h"

namespace ms {

// {d, d_nm}
zy::py::PyResult d_spacing_cubic(zy::py::PyValue a, zy::py::PyValue h, zy::py::PyValue k, zy::py::PyValue l);

// The spacing again through the general cell of the cubic family.
zy::eng::CapabilityOutcome check_d_spacing_cubic(const CapabilityRow& row, zy::py::PyResult result,
                                                 const zy::eng::InputMap& inputs);

}  // namespace ms
