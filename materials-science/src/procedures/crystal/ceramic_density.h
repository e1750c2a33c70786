// Lattice parameter and density of a rock-salt, CsCl, zinc-blende or fluorite crystal.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult ceramic_density(zy::py::PyValue prototype, zy::py::PyValue rc, zy::py::PyValue ra, zy::py::PyValue Ac, zy::py::PyValue Aa);

}  // namespace ms
