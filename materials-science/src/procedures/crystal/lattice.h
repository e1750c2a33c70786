// The metric of a unit cell and what the procedures compute with it: cell and index
// checks, the metric and its inverse, the bilinear form and the angle between two index
// vectors. A metric is a list of three row lists, G[i][j] = e_i . e_j for the edges
// a, b, c (alpha between b and c, beta between a and c, gamma between a and b, degrees).
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// The squared volume q of the cell with unit edges (V = abc sqrt(q)); refuses lengths
// that are not positive, angles outside (0, 180) and angles that no cell has.
PyResult validate_cell(const PyValue& a, const PyValue& b, const PyValue& c, const PyValue& alpha,
                       const PyValue& beta, const PyValue& gamma);

// The indices as a new list of ints; refuses a group with a non-whole element
// ("{name} must be whole numbers") or with every element zero ("{name} must not all be zero").
PyResult validate_indices(const PyValue& name, const PyValue& indices);
// The same over indices written out at the call, as a tuple display of them.
PyResult validate_indices(const PyValue& name, std::initializer_list<PyValue> indices);
// validate_indices whose list is unpacked at once: the ints are written to `ints` (as many
// as `items`) and no list is built.
zy::py::PyStatus validate_index_values(const PyValue& name, std::span<const PyValue> items, std::span<PyValue> ints);
template <size_t N>
zy::py::Result<std::array<PyValue, N>> validated_indices(const PyValue& name, const std::array<PyValue, N>& items) {
  std::array<PyValue, N> ints;
  TRY(validate_index_values(name, items, ints));
  return ints;
}

// A metric's nine entries where they stand, M[i][j] = G[i][j]: the same values as the list
// of row lists, for the procedures that build a metric only to read it.
using MetricEntries = std::array<std::array<PyValue, 3>, 3>;

// The metric G of the cell.
PyResult cell_metric(const PyValue& a, const PyValue& b, const PyValue& c, const PyValue& alpha,
                     const PyValue& beta, const PyValue& gamma);
zy::py::PyStatus cell_metric_entries(MetricEntries& G, const PyValue& a, const PyValue& b, const PyValue& c,
                                     const PyValue& alpha, const PyValue& beta, const PyValue& gamma);

// The inverse of a metric, G* (no symmetry assumed).
PyResult reciprocal_metric(const PyValue& G);
zy::py::PyStatus reciprocal_metric_entries(MetricEntries& G_star, const MetricEntries& G);

// u . G . v over the first three elements of u and v; exact when everything is an int.
PyResult metric_dot(const PyValue& G, const PyValue& u, const PyValue& v);
PyResult metric_dot(const MetricEntries& G, std::span<const PyValue, 3> u, std::span<const PyValue, 3> v);

// The angle in degrees (0 to 180) between u and v under G.
PyResult angle_from_metric(const PyValue& G, const PyValue& u, const PyValue& v);
PyResult angle_from_metric(const MetricEntries& G, const PyValue& u, const PyValue& v);

}  // namespace ms
