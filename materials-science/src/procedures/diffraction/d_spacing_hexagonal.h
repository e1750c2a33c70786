// The spacing of the (h k l) planes of a hexagonal crystal: 1/d^2 = 4(h^2 + hk + k^2)/(3a^2) + l^2/c^2; the
// Miller-Bravais index i, when given, must be -(h + k).
#pragma once

#include "engine/model.h"
#include "lib/capability_row.h"
#include "py/value.h"

namespace ms {

// {d, d_nm}
zy::py::PyResult d_spacing_hexagonal(zy::py::PyValue a, zy::py::PyValue c, zy::py::PyValue h, zy::py::PyValue k,
                                     zy::py::PyValue l, zy::py::PyValue i);

// The spacing again through the general cell of the hexagonal family.
zy::eng::CapabilityOutcome check_d_spacing_hexagonal(const CapabilityRow& row, zy::py::PyResult result,
                                                     const zy::eng::InputMap& inputs);

}  // namespace ms
