// The conduction-electron density and the Fermi energy, temperature and velocity of a free-electron metal.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult fermi_energy_free_electron(zy::py::PyValue rho, zy::py::PyValue A, zy::py::PyValue valence);

}  // namespace ms
