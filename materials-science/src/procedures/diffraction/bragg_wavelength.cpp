/*
 * Validates the spacing, then the order, then the angle, so the first bad input decides the
 * message; then it computes 2 d sin(theta) / n from the angle in degrees and adds the same
 * wavelength times 1e9 as lam_nm.
 */
#include "procedures/diffraction/bragg_wavelength.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/diffraction/bragg_common.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

PyResult bragg_wavelength(PyValue d, PyValue theta, PyValue n_in) {
  TRY(require_positive(lit("the spacing"), {d}));
  PyValue n = TRY(reflection_order(n_in));
  TRY(require_bragg_angle(theta));
  PyValue t = TRY(py_mul(lit(2), d));
  PyValue radians = TRY(call_math("radians", theta));
  PyValue sine = TRY(call_math("sin", radians));
  PyValue u = TRY(py_mul(t, sine));
  PyValue lam = TRY(py_truediv(u, n));
  PyValue lam_nm = TRY(py_mul(lam, lit(1e9)));
  return finish_result(outputs({{"lam", lam}, {"lam_nm", lam_nm}}));
}

}  // namespace ms
