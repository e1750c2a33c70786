/*
 * Derives the mass percent of crystalline material from three densities, once they are known to be
 * positive and in the right order.
 */
#include "procedures/polymers/polymer_crystallinity.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"

namespace ms {

using namespace zy::py;

// %cryst = rho_c (rho_s - rho_a) / (rho_s (rho_c - rho_a)) x 100.
PyResult polymer_crystallinity(PyValue rho_s, PyValue rho_c, PyValue rho_a) {
  TRY(require_positive(lit("the densities"), {rho_s, rho_c, rho_a}));
  // The strict order keeps the result between 0 and 100 and the denominator above zero; equal
  // densities are refused. A NaN makes both comparisons false, so the negated test refuses it as
  // well.
  if (!(TRY(py_lt(rho_a, rho_s)) && TRY(py_lt(rho_s, rho_c))))
    return PyError::value("the sample density must lie between the amorphous and the crystalline densities");
  PyValue d1 = TRY(py_sub(rho_s, rho_a));
  PyValue num = TRY(py_mul(rho_c, d1));
  PyValue d2 = TRY(py_sub(rho_c, rho_a));
  PyValue den = TRY(py_mul(rho_s, d2));
  PyValue q = TRY(py_truediv(num, den));
  PyValue crystallinity_percent = TRY(py_mul(q, lit(100)));
  return finish_result(outputs({{"crystallinity_percent", crystallinity_percent}}));
}

}  // namespace ms
