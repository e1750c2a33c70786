/*
 * Estimates the two Weibull parameters from a list of strengths. The list is checked and sorted,
 * each position in it is turned into a probability, and the transformed pairs go to a shared line
 * fit whose slope and intercept give m and sigma0.
 */
#include "procedures/fracture/weibull_modulus_fit.h"

#include <utility>

#include "procedures/common/fit_line.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/ordering.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// Median ranks F_i = (i - 0.3)/(n + 0.4) of the sorted strengths; ln(-ln(1 - F)) against
// ln(sigma) is a line of slope m and intercept -m ln(sigma_0). log1p keeps 1 - F exact
// for small F.
PyResult weibull_modulus_fit(PyValue strengths) {
  if (TRY(py_lt(TRY(py_len(strengths)), lit(3)))) return PyError::value("give at least three strengths");
  PyValue name = lit("every strength");
  for (const PyValue& v : TRY(iterate(strengths))) TRY(require_positive(name, {v}));
  PyValue s = TRY(py_sorted(strengths, false));
  PyValue n = TRY(py_len(s));
  // After sorting, equal first and last items mean that the whole list is equal, which would leave
  // the fit no spread in x.
  if (values_equal(TRY(py_getitem(s, lit(0))), TRY(py_getitem(s, lit(-1)))))
    return PyError::value("the strengths must not all be equal");
  const size_t count = s.list().items.size();
  PyValue denominator = TRY(py_add(n, lit(0.4)));
  ValueVec x;
  ValueVec y;
  for (size_t i = 0; i < count; ++i) {
    PyValue rank = TRY(py_add(lit(static_cast<int64_t>(i)), lit(1)));
    // For n = 3 the ranks give F = 0.206, 0.5 and 0.794. F stays strictly between 0 and 1, so both
    // logarithms are defined.
    PyValue F = TRY(py_truediv(TRY(py_sub(rank, lit(0.3))), denominator));
    PyValue log_survival = TRY(call_math("log1p", TRY(py_neg(F))));
    y.push_back(TRY(call_math("log", TRY(py_neg(log_survival)))));
  }
  for (const PyValue& v : s.list().items) x.push_back(TRY(call_math("log", v)));
  PyValue fit = TRY(fit_line(make_list(std::move(x)), make_list(std::move(y))));
  auto [m, b, r2] = TRY(unpack<3>(fit));
  // The intercept is b = -m ln(sigma0), hence sigma0 = exp(-b/m).
  PyValue sigma0 = TRY(call_math("exp", TRY(py_truediv(TRY(py_neg(b)), m))));
  return finish_result(outputs({{"m", m}, {"sigma0", sigma0}, {"r_squared", r2}}));
}

}  // namespace ms
