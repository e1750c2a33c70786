// The interplanar spacing of a general cell through its reciprocal metric,
// 1/d^2 = [h k l] G* [h k l]^T, and the spacing of a crystal family read from a dict of
// inputs: the second route by which the d-spacing checks test their closed formulas.
#pragma once

#include <span>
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

// The edges of a closed spacing formula in units of 2^E, E the binary exponent of the
// shortest edge whose indices are not all zero: each such edge is divided by it (exact),
// and an edge that takes no part, its indices all zero, becomes 1.0, so that its term stays
// 0 wherever its square would leave a float's range. Returns the unit; the spacing is the
// formula's value times it, the same bits as the formula on the edges themselves wherever
// those stay within range. The callers have refused edges that are not positive numbers
// and a group of indices all zero.
PyResult edges_in_unit(std::span<PyValue> edges, std::span<const bool> indexed);

// The check of a d-spacing capability: the returned d and d_nm against the family's
// spacing through the general cell.
zy::eng::CapabilityOutcome check_by_crystal_family(std::string_view family, zy::py::PyResult result,
                                                   const zy::eng::InputMap& inputs);

// {d, d_nm}, d_nm from the unrounded d; finished.
PyResult spacing_dict(const PyValue& d);

}  // namespace ms
