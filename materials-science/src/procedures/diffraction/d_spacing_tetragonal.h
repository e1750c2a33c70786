// The spacing of the (h k l) planes of a tetragonal crystal: 1/d^2 = (h^2 + k^2)/a^2 + l^2/c^2.
#pragma once

#include "engine/model.h"
#include "lib/capability_row.h"
#include "py/value.h"

namespace ms {

// {d, d_nm}
zy::py::PyResult d_spacing_tetragonal(zy::py::PyValue a, zy::py::PyValue c, zy::py::PyValue h, zy::py::PyValue k,
                                      zy::py::PyValue l);

// The spacing again through the general cell of the tetragonal family.
zy::eng::CapabilityOutcome check_d_spacing_tetragonal(const CapabilityRow& row, zy::py::PyResult result,
                                                      const zy::eng::InputMap& inputs);

}  // namespace ms
