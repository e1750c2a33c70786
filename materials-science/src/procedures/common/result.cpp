#include "procedures/common/result.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "num/number_text.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/ordering.h"
#include "pyfmt/pyfmt.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

PyValue infinity() { return PyValue::from_double(std::numeric_limits<double>::infinity()); }

bool is_str_or_bool(const PyValue& v) { return v.is_str() || v.is_bool(); }

// A conversion failure that only says the value is not a number.
bool is_not_a_number_error(const PyError& e) {
  return e.kind == PyErrorKind::Value || e.kind == PyErrorKind::Type ||
         (e.kind == PyErrorKind::Other && e.message == "TypeError");
}

PyResult list_deviation(const PyValue& a, const PyValue& b) {
  // Both lists are read through snapshots: a deviation never changes them, and copying
  // the items keeps no borrow open across the recursive calls.
  ValueVec xs = a.list().items;
  ValueVec ys = b.list().items;
  if (xs.size() != ys.size()) return infinity();
  if (xs.empty()) return PyValue::from_double(0.0);
  PyValue worst = TRY(value_deviation(xs[0], ys[0]));
  for (size_t i = 1; i < xs.size(); ++i) {
    PyValue d = TRY(value_deviation(xs[i], ys[i]));
    // max() keeps the current value unless the next one is larger, so a NaN never wins
    // over a number and a leading NaN stays.
    if (TRY(py_lt(worst, d))) worst = std::move(d);
  }
  return worst;
}

}  // namespace

PyResult round_result_value(const PyValue& value) {
  if (value.is_integer() || value.is_str()) return value;
  if (value.is_list()) {
    // Rounding reads the list and changes nothing, so it is read in place.
    ReadBorrow reading(value.list().borrow);
    const ValueVec& items = value.list().items;
    ValueVec rounded;
    rounded.reserve(items.size());
    for (const PyValue& item : items) rounded.push_back(TRY(round_result_value(item)));
    return make_list(std::move(rounded));
  }
  // A float takes the shortest road to the same double as the text route below.
  if (value.is_float()) {
    const double x = value.float_value();
    return PyValue::from_double(x == 0.0 ? 0.0 : zy::num::round_to_12_digits(x));
  }
  if (values_equal(value, PyValue::from_int(0))) return PyValue::from_double(0.0);
  PyValue finite = TRY(call_math("isfinite", value));
  if (!py_truthy(finite)) return value;
  std::string text = TRY(py_format(value, ".12g"));
  return py_float(make_str(std::move(text)));
}

double to_certain_digits(double x, double relative_error) {
  if (!(relative_error > 0.0) || !std::isfinite(relative_error) || x == 0.0 || !std::isfinite(x)) return x;
  const double n = std::floor(-std::log10(relative_error));
  if (n >= 12.0) return x;
  return zy::num::parse_float_literal(zy::num::format_sig(x, static_cast<int>(std::max(n, 1.0)))).value_or(x);
}

PyResult finish_result(PyValue&& result) {
  // A dict no one else holds (the body's own, made for this return) is rounded in place:
  // the new dict the Python code builds would differ from it only in identity, which
  // nothing can see once the old one is gone.
  if (!result.is_dict() || result.use_count() != 1) return finish_result(std::as_const(result));
  for (auto& item : result.dict().items) item.second = TRY(round_result_value(item.second));
  return std::move(result);
}

PyResult finish_result(const PyValue& result) {
  if (!result.is_dict()) return PyError::type("a dict is required");
  ReadBorrow reading(result.dict().borrow);
  const ValuePairs& items = result.dict().items;
  ValuePairs finished;
  finished.reserve(items.size());
  for (const auto& [key, value] : items) finished.emplace_back(key, TRY(round_result_value(value)));
  return make_dict(std::move(finished));
}

PyResult value_deviation(const PyValue& a, const PyValue& b) {
  // Two floats, the usual case, by the same IEEE steps the general route below takes
  // through runtime values: abs(x - y), the test against 0, max() keeping its first
  // argument unless the second is larger, the test 0 < s and the division. The work steps
  // are counted where that route counts them (the subtraction, max's comparison, the
  // test and the division), so a work limit trips at the same point.
  if (a.is_float() && b.is_float()) {
    const double x = a.float_value();
    const double y = b.float_value();
    TRY(work_tick());
    const double d = std::fabs(x - y);
    if (d == 0.0) return PyValue::from_double(0.0);
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    TRY(work_tick());
    const double s = ay > ax ? ay : ax;
    TRY(work_tick());
    if (!(0.0 < s)) return infinity();
    TRY(work_tick());
    return PyValue::from_double(d / s);
  }
  if (is_str_or_bool(a) || is_str_or_bool(b))
    return values_equal(a, b) ? PyValue::from_double(0.0) : infinity();
  if (a.is_list() || b.is_list()) {
    if (!(a.is_list() && b.is_list())) return infinity();
    return list_deviation(a, b);
  }
  Result<double> xa = to_float(a);
  if (!xa.ok()) {
    if (is_not_a_number_error(xa.error())) return infinity();
    return std::move(xa).error();
  }
  Result<double> xb = to_float(b);
  if (!xb.ok()) {
    if (is_not_a_number_error(xb.error())) return infinity();
    return std::move(xb).error();
  }
  PyValue x = PyValue::from_double(*xa);
  PyValue y = PyValue::from_double(*xb);
  PyValue difference = TRY(py_sub(x, y));
  PyValue d = TRY(py_abs(difference));
  if (values_equal(d, PyValue::from_int(0))) return PyValue::from_double(0.0);
  PyValue both[] = {TRY(py_abs(x)), TRY(py_abs(y))};
  PyValue s = TRY(py_min_max(both, true));
  if (TRY(py_lt(PyValue::from_int(0), s))) return py_truediv(d, s);
  return infinity();
}

}  // namespace ms
