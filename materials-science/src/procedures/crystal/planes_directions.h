// Densities of atoms on lattice planes and along lattice directions of cubic crystals,
// and angles between planes and between directions of any cell.
#pragma once

#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// Atoms per area on the planes (h k l) of an SC, BCC or FCC crystal and the planar
// packing fraction: {PD_per_nm2, PD, PPF}, finished to 12 digits.
PyResult planar_density(PyValue structure, PyValue h, PyValue k, PyValue l, PyValue a);
// Atoms per length along [u v w] and the linear packing fraction:
// {LD_per_nm, LD, repeat_nm, LPF}, finished to 12 digits.
PyResult linear_density(PyValue structure, PyValue u, PyValue v, PyValue w, PyValue a);

// {angle_deg}: the angle between the plane normals, under the reciprocal metric.
PyResult angle_between_planes(PyValue a, PyValue b, PyValue c, PyValue alpha, PyValue beta, PyValue gamma, PyValue h1,
                              PyValue k1, PyValue l1, PyValue h2, PyValue k2, PyValue l2);
// {angle_deg}: the angle between two directions, under the cell's metric.
PyResult angle_between_directions(PyValue a, PyValue b, PyValue c, PyValue alpha, PyValue beta, PyValue gamma,
                                  PyValue u1, PyValue v1, PyValue w1, PyValue u2, PyValue v2, PyValue w2);
// {angle_deg}: the angle between two directions of a cubic crystal.
PyResult angle_between_directions_cubic(PyValue u1, PyValue v1, PyValue w1, PyValue u2, PyValue v2, PyValue w2);

// The recomputations of the angle checks: the body run again on the request's inputs
// (a dict by symbol) and the largest deviation from the returned dict; inf when the
// re-run fails, its error when the work budget runs out.
PyResult check_core_angle_between_planes(const PyValue& inputs, const PyValue& result);
PyResult check_core_angle_between_directions(const PyValue& inputs, const PyValue& result);
PyResult check_core_angle_between_directions_cubic(const PyValue& inputs, const PyValue& result);

}  // namespace ms
