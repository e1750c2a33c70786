/*
 * Validates the inputs, computes one exponent x from the stress ratio and the volume ratio, and
 * derives both probabilities from it.
 */
#include "procedures/fracture/weibull_failure_probability.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// P_f = 1 - exp(-(V/V0)(sigma/sigma0)^m), as -expm1(-x) so that small probabilities keep
// their precision.
PyResult weibull_failure_probability(PyValue sigma, PyValue sigma0, PyValue m, PyValue V_ratio) {
  TRY(require_positive(lit("the stresses, the Weibull modulus and the volume ratio"),
                       {sigma, sigma0, m, V_ratio}));
  // With sigma/sigma0 = 0.75, m = 10 and V_ratio = 1, x = 0.0563, so failure is about 0.0548 and
  // survival 0.9452.
  PyValue x = TRY(py_mul(V_ratio, TRY(py_pow(TRY(py_truediv(sigma, sigma0)), m))));
  PyValue minus_x = TRY(py_neg(x));
  PyValue P_failure = TRY(py_neg(TRY(call_math("expm1", minus_x))));
  // Taken from x directly, because 1 - P_failure would round to 0 once x is large: at x = 50
  // survival is still about 1.9e-22.
  PyValue P_survival = TRY(call_math("exp", TRY(py_neg(x))));
  return finish_result(outputs({{"P_failure", P_failure}, {"P_survival", P_survival}}));
}

}  // namespace ms
