#include "procedures/diffusion/fick_second_law_concentration.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/diffusion/error_function.h"
#include "py/arith.h"
#include "py/compare.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// Cx = Cs - (Cs - C0) erf(z), z = x / (2 sqrt(D t)); (Cx - C0)/(Cs - C0) = erfc(z).
PyResult fick_second_law_concentration(PyValue C0, PyValue Cs, PyValue x, PyValue D, PyValue t) {
  TRY(require_positive(lit("x, D and t"), {x, D, t}));
  if (values_equal(Cs, C0)) return PyError::value("the surface and initial concentrations must differ");
  TRY(require_finite(lit("C0 and Cs"), {C0, Cs}));
  PyValue p = TRY(py_mul(D, t));
  PyValue s = TRY(call_math("sqrt", p));
  PyValue q = TRY(py_mul(lit(2), s));
  PyValue z = TRY(py_truediv(x, q));
  PyValue Cx = TRY(erf_concentration_profile(C0, Cs, x, D, t));
  // The ratio is (Cx - C0)/(Cs - C0) from the unrounded Cx while that keeps its digits
  // (below z = 2 it loses at most a few hundred units of the last place of erfc(z)). Past
  // that it is erfc(z) itself: as 1 - erf(z) it would lose its digits past z of about 3 and
  // vanish past 6. Past z = 26.5 erfc(z) is below 1e-306 and soon below every float: the
  // point holds the bulk concentration to the last digit, and the ratio is 0.
  PyValue ratio;
  if (TRY(py_lt(z, lit(2)))) {
    ratio = TRY(py_truediv(TRY(py_sub(Cx, C0)), TRY(py_sub(Cs, C0))));
  } else {
    const bool beyond = TRY(py_lt(lit(26.5), z));
    ratio = beyond ? lit(0.0) : TRY(call_math("erfc", z));
  }
  return finish_result(outputs({{"Cx", Cx}, {"z", z}, {"ratio", ratio}}));
}

}  // namespace ms
