// Atoms per length along the lattice directions of a cubic crystal.
#pragma once

#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// Atoms per length along [u v w] and the linear packing fraction:
// {LD_per_nm, LD, repeat_nm, LPF}, finished to 12 digits.
PyResult linear_density(PyValue structure, PyValue u, PyValue v, PyValue w, PyValue a);

}  // namespace ms
