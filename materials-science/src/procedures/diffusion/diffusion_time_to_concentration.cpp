#include "procedures/diffusion/diffusion_time_to_concentration.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/diffusion/error_function.h"
#include "py/arith.h"

namespace ms {

using namespace zy::py;

// erf(z) = (Cs - Cx)/(Cs - C0) inverted; t = x^2 / (4 D z^2).
PyResult diffusion_time_to_concentration(PyValue C0, PyValue Cs, PyValue Cx, PyValue x, PyValue D) {
  TRY(require_positive(lit("x and D"), {x, D}));
  PyValue r = TRY(erf_target_ratio(C0, Cs, Cx));
  PyValue z = TRY(inverse_erf(r));
  PyValue n = TRY(py_mul(x, x));
  PyValue m1 = TRY(py_mul(lit(4), D));
  PyValue m2 = TRY(py_mul(m1, z));
  PyValue m3 = TRY(py_mul(m2, z));
  PyValue t = TRY(py_truediv(n, m3));
  PyValue t_hours = TRY(py_truediv(t, lit(3600)));
  return finish_result(outputs({{"t", t}, {"t_hours", t_hours}, {"z", z}}));
}

}  // namespace ms
