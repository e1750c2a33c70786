/*
 * Finds the depth by reducing the three concentrations to a value of erf, inverting that to z and
 * scaling z by twice the square root of D t.
 */
#include "procedures/diffusion/diffusion_depth_of_concentration.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/diffusion/error_function.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// erf(z) = (Cs - Cx)/(Cs - C0) inverted; x = 2 z sqrt(D t).
PyResult diffusion_depth_of_concentration(PyValue C0, PyValue Cs, PyValue Cx, PyValue D, PyValue t) {
  TRY(require_positive(lit("D and t"), {D, t}));
  // C0 = 0.2, Cs = 1.0 and Cx = 0.6 give 0.4 / 0.8 = 0.5, and so z = 0.4769.
  PyValue r = TRY(erf_target_ratio(C0, Cs, Cx));
  PyValue z = TRY(inverse_erf(r));
  PyValue w = TRY(py_mul(lit(2), z));
  PyValue p = TRY(py_mul(D, t));
  PyValue s = TRY(call_math("sqrt", p));
  PyValue x = TRY(py_mul(w, s));
  PyValue x_mm = TRY(py_mul(x, lit(1000.0)));
  return finish_result(outputs({{"x", x}, {"x_mm", x_mm}, {"z", z}}));
}

}  // namespace ms
