#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "procedures/common/result.h"
#include "procedures/crystal/lattice.h"
#include "procedures/crystal/literals.h"
#include "procedures/crystal/planes_directions.h"
#include "py/compare.h"
#include "py/methods.h"
#include "py/ordering.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

namespace {

PyResult angle_dict(const PyValue& angle) { return finish_result(make_dict({{lit("angle_deg"), angle}})); }

// The largest deviation of the re-run's outputs from the returned ones; inf when the
// re-run failed or lacks nothing the returned dict has. Only the work limit gets through
// as an error.
PyResult largest_deviation(const PyResult& rerun, const PyValue& result) {
  const double inf = std::numeric_limits<double>::infinity();
  if (!rerun.ok()) {
    if (rerun.error().kind == PyErrorKind::Unsupported) return rerun.error();
    return PyValue::from_double(inf);
  }
  PyValue worst = PyValue::from_double(0.0);
  PyValue items = TRY(call_method(*rerun, "items", {}));
  for (const PyValue& pair : items.list().items) {
    const PyValue& key = pair.tuple().items[0];
    const PyValue& value = pair.tuple().items[1];
    bool present = TRY(py_contains(result, key));
    if (!present) return PyValue::from_double(inf);
    PyValue returned = TRY(py_getitem(result, key));
    PyValue deviation = TRY(value_deviation(returned, value));
    PyValue candidates[] = {worst, deviation};
    worst = TRY(py_min_max(candidates, true));
  }
  return worst;
}

// The inputs named in order, read by subscription; the first missing one is the error.
Result<ValueVec> read_inputs(const PyValue& inputs, std::initializer_list<const char*> names) {
  ValueVec values;
  for (const char* name : names) {
    PyValue value = TRY(py_getitem(inputs, lit(name)));
    values.push_back(std::move(value));
  }
  return values;
}

}  // namespace

PyResult angle_between_planes(PyValue a, PyValue b, PyValue c, PyValue alpha, PyValue beta, PyValue gamma, PyValue h1,
                              PyValue k1, PyValue l1, PyValue h2, PyValue k2, PyValue l2) {
  TRY(validate_cell(a, b, c, alpha, beta, gamma));
  PyValue P1 = TRY(validate_indices(lit("the first plane"), make_tuple({h1, k1, l1})));
  PyValue P2 = TRY(validate_indices(lit("the second plane"), make_tuple({h2, k2, l2})));
  PyValue G = TRY(cell_metric(a, b, c, alpha, beta, gamma));
  // Plane normals are vectors of the reciprocal lattice.
  PyValue G_star = TRY(reciprocal_metric(G));
  PyValue angle = TRY(angle_from_metric(G_star, P1, P2));
  return angle_dict(angle);
}

PyResult angle_between_directions(PyValue a, PyValue b, PyValue c, PyValue alpha, PyValue beta, PyValue gamma,
                                  PyValue u1, PyValue v1, PyValue w1, PyValue u2, PyValue v2, PyValue w2) {
  TRY(validate_cell(a, b, c, alpha, beta, gamma));
  PyValue d1 = TRY(validate_indices(lit("the first direction"), make_tuple({u1, v1, w1})));
  PyValue d2 = TRY(validate_indices(lit("the second direction"), make_tuple({u2, v2, w2})));
  PyValue G = TRY(cell_metric(a, b, c, alpha, beta, gamma));
  PyValue angle = TRY(angle_from_metric(G, d1, d2));
  return angle_dict(angle);
}

PyResult angle_between_directions_cubic(PyValue u1, PyValue v1, PyValue w1, PyValue u2, PyValue v2, PyValue w2) {
  PyValue d1 = TRY(validate_indices(lit("the first direction"), make_tuple({u1, v1, w1})));
  PyValue d2 = TRY(validate_indices(lit("the second direction"), make_tuple({u2, v2, w2})));
  // An int metric keeps every dot product exact, so parallel directions snap to 0 or 180.
  PyValue unit = make_list(
      {make_list({lit(1), lit(0), lit(0)}), make_list({lit(0), lit(1), lit(0)}), make_list({lit(0), lit(0), lit(1)})});
  PyValue angle = TRY(angle_from_metric(unit, d1, d2));
  return angle_dict(angle);
}

PyResult check_core_angle_between_planes(const PyValue& inputs, const PyValue& result) {
  auto rerun = [&]() -> PyResult {
    ValueVec x =
        TRY(read_inputs(inputs, {"a", "b", "c", "alpha", "beta", "gamma", "h1", "k1", "l1", "h2", "k2", "l2"}));
    return angle_between_planes(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10], x[11]);
  };
  return largest_deviation(rerun(), result);
}

PyResult check_core_angle_between_directions(const PyValue& inputs, const PyValue& result) {
  auto rerun = [&]() -> PyResult {
    ValueVec x =
        TRY(read_inputs(inputs, {"a", "b", "c", "alpha", "beta", "gamma", "u1", "v1", "w1", "u2", "v2", "w2"}));
    return angle_between_directions(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10], x[11]);
  };
  return largest_deviation(rerun(), result);
}

PyResult check_core_angle_between_directions_cubic(const PyValue& inputs, const PyValue& result) {
  auto rerun = [&]() -> PyResult {
    ValueVec x = TRY(read_inputs(inputs, {"u1", "v1", "w1", "u2", "v2", "w2"}));
    return angle_between_directions_cubic(x[0], x[1], x[2], x[3], x[4], x[5]);
  };
  return largest_deviation(rerun(), result);
}

}  // namespace ms
