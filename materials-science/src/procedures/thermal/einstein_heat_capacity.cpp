#include "procedures/thermal/einstein_heat_capacity.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// Cv = 3R x^2 e^x / (e^x - 1)^2 with x = theta_E / T, written with e^-x and expm1 so that
// neither overflows for large x nor cancels for small x.
PyResult einstein_heat_capacity(PyValue theta_E, PyValue T) {
  TRY(require_positive(lit("the Einstein temperature and the temperature"), {theta_E, T}));
  PyValue x = TRY(py_truediv(theta_E, T));
  if (TRY(py_lt(lit(700), x))) return PyError::value("T is far below theta_E: the heat capacity underflows to 0");
  PyValue three_R = TRY(py_mul(lit(3), TRY(gas_constant())));
  PyValue numerator = TRY(py_mul(TRY(py_mul(three_R, x)), x));
  PyValue minus_x = TRY(py_neg(x));
  numerator = TRY(py_mul(numerator, TRY(call_math("exp", minus_x))));
  PyValue m = TRY(py_neg(TRY(call_math("expm1", minus_x))));
  PyValue denominator = TRY(py_pow(m, lit(2)));
  PyValue Cv = TRY(py_truediv(numerator, denominator));
  PyValue Cv_over_3R = TRY(py_truediv(Cv, TRY(py_mul(lit(3), TRY(gas_constant())))));
  return finish_result(outputs({{"Cv", Cv}, {"Cv_over_3R", Cv_over_3R}}));
}

}  // namespace ms
