// The volume of a general (triclinic) unit cell from its six lattice parameters.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult unit_cell_volume(zy::py::PyValue a, zy::py::PyValue b, zy::py::PyValue c, zy::py::PyValue alpha, zy::py::PyValue beta, zy::py::PyValue gamma);

}  // namespace ms
