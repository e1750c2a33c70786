#include "procedures/diffraction/bragg_angle.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/diffraction/bragg_common.h"
#include "py/arith.h"
#include "py/compare.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

PyResult bragg_angle(PyValue d, PyValue lam, PyValue n_in) {
  TRY(require_positive(lit("the spacing and wavelength"), {d, lam}));
  PyValue n = TRY(reflection_order(n_in));
  PyValue p = TRY(py_mul(n, lam));
  PyValue q = TRY(py_mul(lit(2), d));
  PyValue s = TRY(py_truediv(p, q));
  // s equal to 1 would be grazing along the planes; NaN is refused by the same test.
  if (!TRY(py_lt(s, lit(1)))) return PyError::value("n lambda must be smaller than 2d (no reflection otherwise)");
  PyValue radians = TRY(call_math("asin", s));
  PyValue theta_deg = TRY(call_math("degrees", radians));
  PyValue two_theta_deg = TRY(py_mul(lit(2), theta_deg));
  return finish_result(outputs({{"theta_deg", theta_deg}, {"two_theta_deg", two_theta_deg}}));
}

}  // namespace ms
