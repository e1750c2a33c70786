// The recomputation shared by the checks of both Miller-Bravais conversions.
#pragma once

#include "py/value.h"

namespace ms {

// The conversion (to four indices when to_four is true) run again on the request's inputs:
// 0.0 when it gives exactly the returned outputs, inf otherwise.
zy::py::PyResult check_core_miller_bravais(const zy::py::PyValue& inputs, const zy::py::PyValue& result,
                                           const zy::py::PyValue& to_four);

}  // namespace ms
