// The coordination of a cation from the cation-anion radius ratio (Pauling's rule).
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult radius_ratio_coordination(zy::py::PyValue rc, zy::py::PyValue ra);

}  // namespace ms
