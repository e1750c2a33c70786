// The spacing of the (h k l) planes of any cell, through its reciprocal metric.
#pragma once

#include "engine/model.h"
#include "lib/capability_row.h"
#include "py/value.h"

namespace ms {

// {d, d_nm}
zy::py::PyResult d_spacing_triclinic(zy::py::PyValue a, zy::py::PyValue b, zy::py::PyValue c, zy::py::PyValue alpha,
                                     zy::py::PyValue beta, zy::py::PyValue gamma, zy::py::PyValue h, zy::py::PyValue k,
                                     zy::py::PyValue l);

// The same general-cell route again, from the inputs as the request gave them.
zy::eng::CapabilityOutcome check_d_spacing_triclinic(const CapabilityRow& row, zy::py::PyResult result,
                                                     const zy::eng::InputMap& inputs);

}  // namespace ms
