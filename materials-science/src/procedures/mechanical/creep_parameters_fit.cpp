/*
 * Fits a stress exponent and an activation energy to measured creep rates. The three lists are
 * checked together, transformed into two regressors and one response in the same point order, and
 * centred on their means. The sums of squares and products of the centred values then form a
 * two-by-two linear system, which is solved directly once its determinant has been found large
 * enough. The helpers carry failures upward, so a failed arithmetic step ends the fit.
 */
#include "procedures/mechanical/creep_parameters_fit.h"

#include <utility>

#include "procedures/common/constants.h"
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

PyResult sum_of(ValueVec terms) { return py_sum_items(terms); }

PyResult mean_of(const ValueVec& values, const PyValue& count) { return py_truediv(TRY(sum_of(values)), count); }

// The centred values v - mean, in order.
Result<ValueVec> centred(const ValueVec& values, const PyValue& mean) {
  ValueVec out;
  for (const PyValue& v : values) out.push_back(TRY(py_sub(v, mean)));
  return out;
}

PyResult sum_of_products(const ValueVec& a, const ValueVec& b) {
  ValueVec terms;
  // Pairs by index and stops at the shorter vector; the callers here pass vectors of equal length,
  // so no term is dropped.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) terms.push_back(TRY(py_mul(a[i], b[i])));
  return sum_of(std::move(terms));
}

PyResult sum_of_squares(const ValueVec& a) {
  ValueVec terms;
  for (const PyValue& v : a) terms.push_back(TRY(py_pow(v, lit(2))));
  return sum_of(std::move(terms));
}

}  // namespace

// ln(rate) = ln A + n ln(sigma) - Q/(R T): a least-squares plane in x1 = ln(sigma) and
// x2 = -1/(R T), with the intercept removed by centring.
PyResult creep_parameters_fit(PyValue stress_MPa, PyValue T, PyValue rate) {
  PyValue n_points = TRY(py_len(stress_MPa));
  PyValue n_T = TRY(py_len(T));
  // Equal lengths are settled before anything is zipped or averaged, since n_points is the divisor
  // of all three means.
  const bool same = values_equal(n_points, n_T) && values_equal(n_T, TRY(py_len(rate)));
  if (!same || TRY(py_lt(n_points, lit(3))))
    return PyError::value("stress, T and rate must be lists of the same length (at least 3 points)");
  PyValue all = TRY(py_add(TRY(py_add(make_list(TRY(iterate(stress_MPa))), make_list(TRY(iterate(T))))),
                           make_list(TRY(iterate(rate)))));
  PyValue name = lit("every stress, temperature and creep rate");
  // Positive values are required because stress and rate go through a logarithm and T ends up in a
  // denominator.
  for (const PyValue& v : all.list().items) TRY(require_positive(name, {v}));

  PyValue R = TRY(gas_constant());
  PyValue columns[] = {stress_MPa, T};
  PyValue pairs = TRY(py_zip(columns));
  ValueVec x1;
  ValueVec x2;
  for (const PyValue& pair : pairs.list().items) {
    const ValueVec& sT = pair.tuple().items;
    x1.push_back(TRY(call_math("log", sT[0])));
    PyValue minus_one = TRY(py_neg(lit(1)));
    // The minus sign sits in the regressor, so its fitted coefficient is Q itself and not -Q.
    x2.push_back(TRY(py_truediv(minus_one, TRY(py_mul(R, sT[1])))));
  }
  ValueVec y;
  for (const PyValue& r : TRY(iterate(rate))) y.push_back(TRY(call_math("log", r)));

  PyValue m1 = TRY(mean_of(x1, n_points));
  PyValue m2 = TRY(mean_of(x2, n_points));
  PyValue my = TRY(mean_of(y, n_points));
  const ValueVec d1 = TRY(centred(x1, m1));
  const ValueVec d2 = TRY(centred(x2, m2));
  const ValueVec dy = TRY(centred(y, my));
  PyValue S11 = TRY(sum_of_squares(d1));
  PyValue S22 = TRY(sum_of_squares(d2));
  PyValue S12 = TRY(sum_of_products(d1, d2));
  // Equals S11 S22 (1 - r^2), with r the correlation of the two regressors, so it shrinks towards
  // 0 as they become collinear.
  PyValue det = TRY(py_sub(TRY(py_mul(S11, S22)), TRY(py_mul(S12, S12))));
  // The last test refuses ln(stress) and 1/T in (near) linear relation: a squared
  // correlation of 1 - 1e-8 or more.
  const bool degenerate = TRY(py_le(S11, lit(0))) || TRY(py_le(S22, lit(0))) ||
                          TRY(py_le(det, TRY(py_mul(TRY(py_mul(lit(1e-8), S11)), S22))));
  if (degenerate) return PyError::value("the stresses and temperatures must both vary, and not in proportion");
  PyValue S1y = TRY(sum_of_products(d1, dy));
  PyValue S2y = TRY(sum_of_products(d2, dy));
  // Cramer's rule on the normal equations. With S11 = S22 = 2, S12 = 1, S1y = 5 and S2y = 4, det
  // is 3, n = (10 - 4)/3 = 2 and Q = (8 - 5)/3 = 1.
  PyValue n = TRY(py_truediv(TRY(py_sub(TRY(py_mul(S1y, S22)), TRY(py_mul(S2y, S12)))), det));
  PyValue Q = TRY(py_truediv(TRY(py_sub(TRY(py_mul(S11, S2y)), TRY(py_mul(S12, S1y)))), det));
  return finish_result(outputs({{"n", n}, {"Q_kJmol", TRY(py_truediv(Q, lit(1000)))}}));
}

}  // namespace ms
