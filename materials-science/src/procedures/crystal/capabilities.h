// The crystal-structure and ionic-structure capabilities: each body takes its inputs in
// the order of its package entry (SI floats, choices as the package writes them) and
// returns its output dict or the first error met. Their checks rerun the body.
#pragma once

#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// General and hexagonal cells.
PyResult unit_cell_volume(PyValue a, PyValue b, PyValue c, PyValue alpha, PyValue beta, PyValue gamma);
PyResult hcp_cell_density(PyValue a, PyValue c, PyValue A);

// Cubic cells and densities.
PyResult cubic_lattice_parameter(PyValue structure, PyValue R);
PyResult theoretical_density(PyValue structure, PyValue A, PyValue R);
PyResult lattice_parameter_from_density(PyValue structure, PyValue rho, PyValue A);

// Packing and polymorphism.
PyResult atomic_packing_factor(PyValue structure);
PyResult polymorphic_volume_change(PyValue R_bcc, PyValue R_fcc);

// Ionic structures and symmetry.
PyResult ceramic_density(PyValue prototype, PyValue rc, PyValue ra, PyValue Ac, PyValue Aa);
PyResult radius_ratio_coordination(PyValue rc, PyValue ra);
PyResult space_group(PyValue structure);

}  // namespace ms
