// Atoms per area on the lattice planes of a cubic crystal.
#pragma once

#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// Atoms per area on the planes (h k l) of an SC, BCC or FCC crystal and the planar
// packing fraction: {PD_per_nm2, PD, PPF}, finished to 12 digits.
PyResult planar_density(PyValue structure, PyValue h, PyValue k, PyValue l, PyValue a);

}  // namespace ms
