/*
 * Fits ln D against 1/T and reads the diffusion constants from the line: Q is minus the slope
 * times the gas constant, and D0 is the exponential of the intercept. Validation comes first
 * because the fit takes reciprocals and logarithms. The optional target is evaluated on the fitted
 * line and added to the same result.
 */
#include "procedures/diffusion/diffusion_arrhenius_fit.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/diffusion/arrhenius_line.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// ln D = ln D0 - (Q/R)(1/T), fitted; D at T_target when one is given.
PyResult diffusion_arrhenius_fit(PyValue T, PyValue D, PyValue T_target) {
  if (!values_equal(TRY(py_len(T)), TRY(py_len(D)))) return PyError::value("T and D must have the same length");
  TRY(require_positive_elements("every temperature and diffusion coefficient", {&T, &D}));
  ArrheniusLine line = TRY(arrhenius_line(T, D));
  // A slope of exactly zero is refused too, as it would mean Q = 0.
  if (TRY(py_le(lit(0), line.slope)))
    return PyError::value("D must increase with temperature (a positive activation energy)");
  PyValue minus_b = TRY(py_neg(line.slope));
  PyValue Q = TRY(py_mul(minus_b, TRY(gas_constant())));
  PyValue Q_kJmol = TRY(py_truediv(Q, lit(1000)));
  PyValue D0 = TRY(call_math("exp", line.intercept));
  PyValue ln10 = TRY(call_math("log", lit(10)));
  // Taken from the intercept rather than from D0, so it does not pass through the exponential and
  // its rounding.
  PyValue log10_D0 = TRY(py_truediv(line.intercept, ln10));
  PyValue result =
      outputs({{"Q", Q}, {"Q_kJmol", Q_kJmol}, {"D0", D0}, {"log10_D0", log10_D0}, {"r_squared", line.r_squared}});
  if (!T_target.is_none()) {
    TRY(require_positive(lit("the target temperature"), {T_target}));
    // With Q = 124136 and D0 = 1.418e-4, a target of 1000 K gives an exponent of -14.93 and D =
    // 4.65e-11.
    PyValue b_over_T = TRY(py_truediv(line.slope, T_target));
    PyValue lnD = TRY(py_add(line.intercept, b_over_T));
    TRY(py_setitem(result, lit("D_target"), TRY(call_math("exp", lnD))));
    PyValue ln10_again = TRY(call_math("log", lit(10)));
    TRY(py_setitem(result, lit("log10_D_target"), TRY(py_truediv(lnD, ln10_again))));
  }
  return finish_result(std::move(result));
}

}  // namespace ms
