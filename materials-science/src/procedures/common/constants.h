// Physical constants, the Burgers-vector tables and the standard atomic masses, each a
// module constant (see module_constant.h).
#pragma once

#include <string_view>
#include <utility>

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

// The (symbol, mass) pair of atomic_mass_table whose key equals the symbol, or null when
// there is none; a str symbol is found by its letters rather than by comparing it with
// every key. Any other value goes through the membership test and fails as it does.
using MassEntry = std::pair<zy::py::PyValue, zy::py::PyValue>;
const MassEntry* atomic_mass_entry(std::string_view symbol);
zy::py::Result<const MassEntry*> atomic_mass_entry(const zy::py::PyValue& symbol);

}  // namespace ms
