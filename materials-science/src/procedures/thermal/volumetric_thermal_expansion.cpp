#include "procedures/thermal/volumetric_thermal_expansion.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/thermal/expansion.h"
#include "py/arith.h"
#include "py/compare.h"

namespace ms {

using namespace zy::py;

// beta = 3 alpha, dV = beta V0 dT (linearised); the exact change V0((1 + x)^3 - 1) with
// x = alpha dT, expanded as V0 x (3 + 3x + x^2) so that a small x keeps its digits.
// The linearised V is returned as it comes, even where it is zero or negative.
PyResult volumetric_thermal_expansion(PyValue alpha, PyValue V0, PyValue dT) {
  TRY(require_positive(lit("alpha and V0"), {alpha, V0}));
  TRY(require_finite_temperature_change(dT));
  PyValue x = TRY(py_mul(alpha, dT));
  if (TRY(py_le(x, TRY(py_neg(lit(1)))))) return PyError::value("the strain alpha dT must exceed -1");
  PyValue beta = TRY(py_mul(lit(3), alpha));
  PyValue dV = TRY(py_mul(TRY(py_mul(beta, V0)), dT));
  PyValue a = TRY(py_mul(V0, x));
  PyValue b = TRY(py_mul(lit(3), x));
  PyValue c = TRY(py_add(lit(3), b));
  PyValue d = TRY(py_mul(x, x));
  PyValue e = TRY(py_add(c, d));
  PyValue dV_exact = TRY(py_mul(a, e));
  PyValue dV_cm3 = TRY(py_mul(dV, lit(1000000.0)));
  PyValue V = TRY(py_add(V0, dV));
  PyValue dV_exact_cm3 = TRY(py_mul(dV_exact, lit(1000000.0)));
  return finish_result(outputs({{"beta", beta},
                                {"dV", dV},
                                {"dV_cm3", dV_cm3},
                                {"V", V},
                                {"dV_exact", dV_exact},
                                {"dV_exact_cm3", dV_exact_cm3}}));
}

}  // namespace ms
