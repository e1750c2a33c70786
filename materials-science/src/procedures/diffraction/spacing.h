// The interplanar spacing of a general cell through its reciprocal metric,
// 1/d^2 = [h k l] G* [h k l]^T, and the spacing of a crystal family read from a dict of
// inputs: the second route by which the d-spacing checks test their closed formulas.
#pragma once

#include <string_view>

#include "engine/model.h"
#include "lib/capability_row.h"
#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// d of the (h k l) planes of the cell; refuses the cell, then the indices.
PyResult general_d_spacing(const PyValue& a, const PyValue& b, const PyValue& c, const PyValue& alpha,
                           const PyValue& beta, const PyValue& gamma, const PyValue& h, const PyValue& k,
                           const PyValue& l);

// d of the cell of the family read from inputs ("a", "c", ... by name): "cubic",
// "tetragonal", "orthorhombic" and "hexagonal" fix the angles and the equal edges; any
// other text reads the six cell parameters.
PyResult d_spacing_by_family(const PyValue& family, const PyValue& inputs);

// The check of a d-spacing capability: the returned d and d_nm against the family's
// spacing through the general cell.
zy::eng::CapabilityOutcome check_by_crystal_family(std::string_view family, zy::py::PyResult result,
                                                   const zy::eng::InputMap& inputs);

// {d, d_nm}, d_nm from the unrounded d; finished.
PyResult spacing_dict(const PyValue& d);

}  // namespace ms
