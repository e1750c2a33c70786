/*
 * Validates the inputs, turns the failure probability into the exponent L it implies, scales that
 * by the volume ratio and takes the m-th root to reach a stress.
 */
#include "procedures/fracture/weibull_design_stress.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// sigma = sigma0 (-ln(1 - P_f) V0/V)^(1/m), the inverse of the failure probability.
PyResult weibull_design_stress(PyValue P_failure, PyValue sigma0, PyValue m, PyValue V_ratio) {
  TRY(require_positive(lit("sigma0, m and the volume ratio"), {sigma0, m, V_ratio}));
  TRY(require_fraction(lit("the failure probability"), P_failure, PyValue::from_bool(false)));
  // log1p(-P) keeps the digits of a small P that forming 1 - P first would round away.
  PyValue L = TRY(py_neg(TRY(call_math("log1p", TRY(py_neg(P_failure))))));
  PyValue t = TRY(py_truediv(L, V_ratio));
  PyValue e = TRY(py_truediv(lit(1), m));
  // P = 0.5, m = 10 and V_ratio = 1 give L = 0.6931 and 0.6931^0.1 = 0.9640, so sigma0 = 400 MPa
  // yields about 385.6 MPa.
  PyValue sigma = TRY(py_mul(sigma0, TRY(py_pow(t, e))));
  return finish_result(outputs({{"sigma", sigma}, {"sigma_MPa", TRY(py_truediv(sigma, lit(1000000.0)))}}));
}

}  // namespace ms
