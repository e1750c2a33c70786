#include "procedures/diffraction/bragg_spacing.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/diffraction/bragg_common.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

PyResult bragg_spacing(PyValue lam, PyValue theta, PyValue n_in) {
  TRY(require_positive(lit("the wavelength"), {lam}));
  PyValue n = TRY(reflection_order(n_in));
  TRY(require_bragg_angle(theta));
  PyValue p = TRY(py_mul(n, lam));
  PyValue radians = TRY(call_math("radians", theta));
  PyValue sine = TRY(call_math("sin", radians));
  PyValue q = TRY(py_mul(lit(2), sine));
  // An angle so small that its sine is 0.0 ends in ZeroDivision here: a failure, not a refusal.
  PyValue d = TRY(py_truediv(p, q));
  PyValue d_nm = TRY(py_mul(d, lit(1e9)));
  return finish_result(outputs({{"d", d}, {"d_nm", d_nm}}));
}

}  // namespace ms
