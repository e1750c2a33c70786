// The angle between two lattice planes of any cell.
#pragma once

#include "engine/model.h"
#include "lib/capability_row.h"
#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// {angle_deg}: the angle between the plane normals, under the reciprocal metric.
PyResult angle_between_planes(PyValue a, PyValue b, PyValue c, PyValue alpha, PyValue beta, PyValue gamma, PyValue h1,
                              PyValue k1, PyValue l1, PyValue h2, PyValue k2, PyValue l2);

// The recomputation of the check: the body run again on the request's inputs (a dict by
// symbol) and the largest deviation from the returned dict; inf when the re-run fails,
// its error when the work budget runs out.
PyResult check_core_angle_between_planes(const PyValue& inputs, const PyValue& result);
// The capability's check: the common check protocol with the comparison above.
zy::eng::CapabilityOutcome check_angle_between_planes(const CapabilityRow& row, PyResult result,
                                                      const zy::eng::InputMap& inputs);

}  // namespace ms
