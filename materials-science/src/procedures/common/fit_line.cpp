#include "procedures/common/fit_line.h"

#include <algorithm>
#include <span>
#include <utility>

#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/ordering.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

PyResult largest_magnitude(std::span<const PyValue> values) {
  ValueVec magnitudes;
  magnitudes.reserve(values.size());
  for (const PyValue& v : values) magnitudes.push_back(TRY(py_abs(v)));
  PyValue magnitude_list[] = {make_list(std::move(magnitudes))};
  return py_min_max(magnitude_list, true);
}

namespace {

// The fit from the means on, over the points where they stand; zip(x, y) pairs them by
// position, both lists being of the same length.
PyResult fit_points(std::span<const PyValue> x_items, std::span<const PyValue> y_items, const PyValue& mx,
                    const PyValue& my) {
  PyValue two = PyValue::from_int(2);
  ValueVec terms;
  terms.reserve(x_items.size());
  for (const PyValue& x : x_items) {
    PyValue dx = TRY(py_sub(x, mx));
    terms.push_back(TRY(py_pow(dx, two)));
  }
  PyValue sxx = TRY(py_sum_items(terms));

  PyValue largest = TRY(largest_magnitude(x_items));
  PyValue scale_args[] = {PyValue::from_double(1.0), largest};
  PyValue scale = TRY(py_min_max(scale_args, true));
  // Relative to the size of the x values: a spread lost in rounding is no spread.
  PyValue scale_squared = TRY(py_pow(scale, two));
  PyValue bound = TRY(py_mul(PyValue::from_double(1e-24), scale_squared));
  if (TRY(py_le(sxx, bound))) return PyError::value("the x values must not all be equal");

  terms.clear();
  const size_t pairs = std::min(x_items.size(), y_items.size());
  for (size_t k = 0; k < pairs; ++k) {
    PyValue dx = TRY(py_sub(x_items[k], mx));
    PyValue dy = TRY(py_sub(y_items[k], my));
    terms.push_back(TRY(py_mul(dx, dy)));
  }
  PyValue sxy = TRY(py_sum_items(terms));

  terms.clear();
  for (const PyValue& y : y_items) {
    PyValue dy = TRY(py_sub(y, my));
    terms.push_back(TRY(py_pow(dy, two)));
  }
  PyValue syy = TRY(py_sum_items(terms));

  PyValue slope = TRY(py_truediv(sxy, sxx));
  PyValue r_squared;
  if (values_equal(syy, PyValue::from_int(0))) {
    r_squared = PyValue::from_double(1.0);
  } else {
    PyValue numerator = TRY(py_mul(sxy, sxy));
    PyValue denominator = TRY(py_mul(sxx, syy));
    r_squared = TRY(py_truediv(numerator, denominator));
  }
  PyValue rise = TRY(py_mul(slope, mx));
  PyValue intercept = TRY(py_sub(my, rise));
  return make_tuple({std::move(slope), std::move(intercept), std::move(r_squared)});
}

}  // namespace

PyResult fit_line(const PyValue& xs, const PyValue& ys) {
  PyValue n = TRY(py_len(xs));
  if (!values_equal(n, TRY(py_len(ys)))) return PyError::value("the two lists must have the same length");
  if (TRY(py_lt(n, PyValue::from_int(2)))) return PyError::value("give at least two points");

  // Every sum is the runtime's compensated sum over a list in input order; the last
  // digits of r_squared depend on it.
  PyValue sum_x = TRY(py_sum(xs));
  PyValue mx = TRY(py_truediv(sum_x, n));
  PyValue sum_y = TRY(py_sum(ys));
  PyValue my = TRY(py_truediv(sum_y, n));
  return with_items(xs, [&](std::span<const PyValue> x_items) {
    return with_items(ys, [&](std::span<const PyValue> y_items) { return fit_points(x_items, y_items, mx, my); });
  });
}

}  // namespace ms
