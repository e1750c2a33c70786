// The electronic thermal conductivity of a metal from its electrical conductivity or resistivity.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult wiedemann_franz(zy::py::PyValue T, zy::py::PyValue sigma, zy::py::PyValue rho);

}  // namespace ms
