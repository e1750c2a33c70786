/*
 * Fits the Avrami law to measured times and fractions by turning it into a straight line. After
 * the lengths and values are checked, the times become ln t and the fractions ln(-ln(1 - y)), and
 * fit_line gives the slope n and the intercept b = ln k. The half time, and the time to an
 * optional target fraction through time_to_reach, come from inverting the law with those two
 * numbers. The checks must come before the logarithms, which are undefined at the values they
 * refuse.
 */
#include "procedures/transformations/avrami_kinetics.h"

#include "procedures/common/fit_line.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

// ((-ln(1 - y)) / k) ** (1 / n): the time at which the fraction y is reached.
PyResult time_to_reach(const PyValue& y, const PyValue& k, const PyValue& n) {
  // log1p keeps the digits of a tiny y: at y = 1e-300, 1 - y rounds to 1 and a plain logarithm
  // would give 0.
  PyValue left = TRY(call_math("log1p", TRY(py_neg(y))));
  PyValue depth = TRY(py_neg(left));
  PyValue scaled = TRY(py_truediv(depth, k));
  return py_pow(scaled, TRY(py_truediv(lit(1), n)));
}

}  // namespace

// ln(-ln(1 - y)) = ln k + n ln t, fitted by least squares.
PyResult avrami_kinetics(PyValue t, PyValue y, PyValue y_target) {
  // Lengths are compared before any value, so three times with y = [0.2, 1.5] are refused for
  // their length, not for the 1.5.
  if (!values_equal(TRY(py_len(t)), TRY(py_len(y)))) return PyError::value("t and y must have the same length");
  ValueVec times = TRY(iterate(t));
  ValueVec fractions = TRY(iterate(y));
  for (const PyValue& v : times) TRY(require_positive(lit("every time"), {v}));
  // Both ends are excluded: y = 0 would need ln 0 in the outer logarithm, y = 1 in the inner one.
  for (const PyValue& v : fractions)
    TRY(require_fraction(lit("every transformed fraction"), v, PyValue::from_bool(false)));
  ValueVec X;
  X.reserve(times.size());
  for (const PyValue& v : times) X.push_back(TRY(call_math("log", v)));
  ValueVec Y;
  Y.reserve(fractions.size());
  for (const PyValue& v : fractions) {
    PyValue left = TRY(call_math("log1p", TRY(py_neg(v))));
    Y.push_back(TRY(call_math("log", TRY(py_neg(left)))));
  }
  PyValue fit = TRY(fit_line(make_list(std::move(X)), make_list(std::move(Y))));
  auto [n, b, r2] = TRY(unpack<3>(fit));  // slope, intercept, r^2
  // A level series such as y = [0.5, 0.5] has slope 0, which would make 1/n below a division by
  // zero; a falling one has a negative slope.
  if (TRY(py_le(n, lit(0)))) return PyError::value("the transformed fraction must increase with time");
  PyValue k = TRY(call_math("exp", b));
  // Taken from the intercept without a round trip through k: -12.651 / 2.3026 = -5.494.
  PyValue log10_k = TRY(py_truediv(b, TRY(call_math("log", lit(10)))));
  // At y = 1/2 the depth -ln(1 - y) is ln 2, so this is time_to_reach with the logarithm already
  // worked out.
  PyValue half = TRY(py_truediv(TRY(call_math("log", lit(2))), k));
  PyValue t_half = TRY(py_pow(half, TRY(py_truediv(lit(1), n))));
  PyValue result = outputs({{"n", n}, {"k", k}, {"log10_k", log10_k}, {"t_half", t_half}, {"r_squared", r2}});
  // The target is checked only after the fit, so a bad series is reported first; without a target
  // the result has no t_target key.
  if (!py_is(y_target, PyValue::none())) {
    TRY(require_fraction(lit("the target fraction"), y_target, PyValue::from_bool(false)));
    TRY(py_setitem(result, lit("t_target"), TRY(time_to_reach(y_target, k, n))));
  }
  return finish_result(std::move(result));
}

}  // namespace ms
