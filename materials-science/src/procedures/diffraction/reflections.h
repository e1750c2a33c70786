// The structure factor of a monatomic cubic crystal, twice: in closed form from the
// extinction rules, and as the modulus of the summed phase factors of the atoms of the
// conventional cell, which the structure-factor check compares with the first.
// Structure keys: "SC", "BCC", "FCC", "diamond"; any other text takes the diamond rules.
#pragma once

#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// |F|/f of the reflection (h k l), the indices whole numbers: 1, 2, 4, 4 sqrt 2, 8 or 0.0.
PyResult cubic_structure_factor(const PyValue& structure, const PyValue& h, const PyValue& k, const PyValue& l);

// structure -> list of (x, y, z) atom positions in the conventional cell (a module constant).
PyResult structure_basis_table();

// |sum of exp(2 pi i (hx + ky + lz))| over the structure's atoms, 0.0 below 1e-9; a
// structure that the table does not hold is a Key error.
PyResult structure_factor_from_basis(const PyValue& structure, const PyValue& h, const PyValue& k, const PyValue& l);

}  // namespace ms
