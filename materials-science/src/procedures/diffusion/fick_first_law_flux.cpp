#include "procedures/diffusion/fick_first_law_flux.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"

namespace ms {

using namespace zy::py;

// J = -D (C2 - C1)/(x2 - x1), positive towards increasing x. Positions and
// concentrations may have any sign: only their differences enter.
PyResult fick_first_law_flux(PyValue D, PyValue C1, PyValue C2, PyValue x1, PyValue x2) {
  TRY(require_positive(lit("the diffusion coefficient"), {D}));
  if (values_equal(x1, x2)) return PyError::value("the two positions must differ");
  TRY(require_finite(lit("C1 and C2"), {C1, C2}));
  PyValue n = TRY(py_neg(D));
  PyValue c = TRY(py_sub(C2, C1));
  PyValue m = TRY(py_mul(n, c));
  PyValue w = TRY(py_sub(x2, x1));
  PyValue J = TRY(py_truediv(m, w));
  PyValue J_per_hour = TRY(py_mul(J, lit(3600)));
  return finish_result(outputs({{"J", J}, {"J_per_hour", J_per_hour}}));
}

}  // namespace ms
