// Physical constants, the Burgers-vector tables and the standard atomic masses, each a
// module constant (see module_constant.h).
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult gas_constant();        // R, J/(mol K)
zy::py::PyResult boltzmann_constant();  // k_B, J/K
zy::py::PyResult elementary_charge();   // e, C
zy::py::PyResult avogadro_constant();   // N_A, 1/mol
zy::py::PyResult sqrt_2();

// structure key -> notation of the Burgers vector ("SC", "BCC", "FCC")
zy::py::PyResult burgers_notation_table();
// structure key -> |b| / a
zy::py::PyResult burgers_factor_table();
// element symbol -> standard atomic mass in g/mol, H to Pu in order of atomic number
zy::py::PyResult atomic_mass_table();

}  // namespace ms
