/*
 * Finds the plane spacing first, then the sine lam/(2d), and from its arcsine the angles theta and
 * 2 theta in degrees. The indices must pass validation before they are squared, and the first step
 * that fails ends the procedure with its error.
 */
#include "procedures/diffraction/cubic_reflection_angle.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/lattice.h"
#include "py/arith.h"
#include "py/compare.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

PyResult cubic_reflection_angle(PyValue a, PyValue h_in, PyValue k_in, PyValue l_in, PyValue lam) {
  TRY(require_positive(lit("the lattice parameter and wavelength"), {a, lam}));
  PyValue indices = TRY(validate_indices(lit("the Miller indices"), make_tuple({h_in, k_in, l_in})));
  auto [h, k, l] = TRY(unpack<3>(indices));
  // N in exact integers, however large the indices.
  PyValue hh = TRY(py_mul(h, h));
  PyValue kk = TRY(py_mul(k, k));
  PyValue N = TRY(py_add(hh, kk));
  PyValue ll = TRY(py_mul(l, l));
  N = TRY(py_add(N, ll));
  PyValue root = TRY(call_math("sqrt", N));
  PyValue d = TRY(py_truediv(a, root));
  PyValue two_d = TRY(py_mul(lit(2), d));
  PyValue s = TRY(py_truediv(lam, two_d));
  // A sine of exactly 1 is refused too, so theta stays below 90 degrees. With a = 4e-10, (2 0 0)
  // and lam = 1.5e-10, d is 2e-10 and s is 0.375, giving theta near 22.02.
  if (!TRY(py_lt(s, lit(1)))) return PyError::value("this reflection does not occur at this wavelength (lambda >= 2d)");
  PyValue radians = TRY(call_math("asin", s));
  PyValue theta_deg = TRY(call_math("degrees", radians));
  PyValue d_nm = TRY(py_mul(d, lit(1e9)));
  PyValue two_theta_deg = TRY(py_mul(lit(2), theta_deg));
  return finish_result(outputs({{"d_nm", d_nm}, {"theta_deg", theta_deg}, {"two_theta_deg", two_theta_deg}}));
}

}  // namespace ms
