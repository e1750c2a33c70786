// Mass fractions (and masses) of the two phases on a tie line.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult lever_rule(zy::py::PyValue C0, zy::py::PyValue C1, zy::py::PyValue C2, zy::py::PyValue mass);

}  // namespace ms
