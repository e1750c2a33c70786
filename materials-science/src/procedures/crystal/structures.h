// Per-structure data of the crystal-structure procedures, each a module constant (one
// copy per thread, built on first use), and the volume of a conventional cell.
// Structure keys: "SC", "BCC", "FCC", "HCP", "diamond"; ionic prototypes: "rocksalt",
// "CsCl", "zincblende", "fluorite". Keys are exact, case-sensitive texts.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult sqrt_3();
zy::py::PyResult sqrt_8_over_3();  // the ideal c/a of HCP: sqrt of the double nearest 8/3

zy::py::PyResult lattice_factor_table();       // structure -> a/R of touching spheres (float)
zy::py::PyResult atoms_per_cell_table();       // structure -> atoms per conventional cell (int)
zy::py::PyResult coordination_number_table();  // structure -> nearest neighbours (int)
zy::py::PyResult ceramic_prototype_table();    // prototype -> (n, k, f): a = f (rc + ra)
zy::py::PyResult radius_ratio_table();         // list of (limit, cn, geometry), limits ascending
zy::py::PyResult space_group_table();          // structure -> (number, Hermann-Mauguin symbol)

// Volume of the conventional cell with edge a: a**3, or for "HCP" the hexagonal prism
// with the ideal c/a.
zy::py::PyResult cell_volume(const zy::py::PyValue& structure, const zy::py::PyValue& a);

}  // namespace ms
