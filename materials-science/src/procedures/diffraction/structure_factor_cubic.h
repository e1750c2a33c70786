// The structure factor of a cubic reflection in units of the atomic scattering factor,
// its square and whether the reflection occurs. The check sums the phase factors of the
// atoms of the cell instead of applying the extinction rules.
#pragma once

#include "engine/model.h"
#include "lib/capability_row.h"
#include "py/value.h"

namespace ms {

// {F_over_f, F2_over_f2, allowed}
zy::py::PyResult structure_factor_cubic(zy::py::PyValue structure, zy::py::PyValue h, zy::py::PyValue k,
                                        zy::py::PyValue l);

zy::eng::CapabilityOutcome check_structure_factor_cubic(const CapabilityRow& row, zy::py::PyResult result,
                                                        const zy::eng::InputMap& inputs);

}  // namespace ms
