// The volume of the HCP prism (six atoms), its density and c/a from a, c and the molar mass.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult hcp_cell_density(zy::py::PyValue a, zy::py::PyValue c, zy::py::PyValue A);

}  // namespace ms
