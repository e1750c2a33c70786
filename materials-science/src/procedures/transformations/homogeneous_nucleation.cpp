/*
 * Computes the critical nucleus of a melt held below its melting point. The driving force dGv
 * comes first, since the radius and the barrier both divide by it; the remaining steps convert
 * these results to MJ/m^3, nm and eV. The temperature check keeps dGv away from zero at T = Tm.
 */
#include "procedures/transformations/homogeneous_nucleation.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"

namespace ms {

using namespace zy::py;

// dGv = -dHf (Tm - T)/Tm; r* = -2 gamma/dGv; dG* = 16 pi gamma^3/(3 dGv^2).
PyResult homogeneous_nucleation(PyValue gamma, PyValue dHf, PyValue Tm, PyValue T) {
  TRY(require_positive(lit("gamma, the latent heat and the melting temperature"), {gamma, dHf, Tm}));
  // Written as a negated pair of strict comparisons so that a NaN temperature, which fails both,
  // is refused too.
  if (!(TRY(py_lt(lit(0), T)) && TRY(py_lt(T, Tm))))
    return PyError::value("the temperature must lie below the melting point (undercooled liquid)");
  PyValue latent = TRY(py_neg(dHf));
  PyValue undercooled = TRY(py_sub(Tm, T));
  PyValue product = TRY(py_mul(latent, undercooled));
  PyValue dGv = TRY(py_truediv(product, Tm));
  // The minus sign cancels that of dGv, which is negative below Tm, so the radius comes out
  // positive.
  PyValue minus_two = TRY(py_neg(lit(2)));
  PyValue twice = TRY(py_mul(minus_two, gamma));
  PyValue r_star = TRY(py_truediv(twice, dGv));
  PyValue sphere = TRY(py_mul(lit(16), lit(3.141592653589793)));
  PyValue cube = TRY(py_pow(gamma, lit(3)));
  PyValue numerator = TRY(py_mul(sphere, cube));
  // The square is built as (3 dGv) dGv. The reference test asks for agreement to the bit, so
  // regrouping the factors could change the last digit and fail it.
  PyValue three = TRY(py_mul(lit(3), dGv));
  PyValue denominator = TRY(py_mul(three, dGv));
  PyValue dG_star = TRY(py_truediv(numerator, denominator));
  PyValue undercooling = TRY(py_sub(Tm, T));
  PyValue dGv_MJ_m3 = TRY(py_truediv(dGv, lit(1e6)));
  PyValue r_star_nm = TRY(py_mul(r_star, lit(1e9)));
  PyValue e = TRY(elementary_charge());
  PyValue dG_star_eV = TRY(py_truediv(dG_star, e));
  return finish_result(outputs({{"undercooling", undercooling},
                                {"dGv_MJ_m3", dGv_MJ_m3},
                                {"r_star", r_star},
                                {"r_star_nm", r_star_nm},
                                {"dG_star", dG_star},
                                {"dG_star_eV", dG_star_eV}}));
}

}  // namespace ms
