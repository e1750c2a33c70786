#include "procedures/composites/critical_fiber_length.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"

namespace ms {

using namespace zy::py;

// l_c = sigma_f d / (2 tau_c); the aspect ratio is the computed length over d.
PyResult critical_fiber_length(PyValue sigma_f, PyValue d, PyValue tau_c) {
  TRY(require_positive(lit("the fibre strength, diameter and bond strength"), {sigma_f, d, tau_c}));
  PyValue lc = TRY(py_truediv(TRY(py_mul(sigma_f, d)), TRY(py_mul(lit(2), tau_c))));
  return finish_result(
      outputs({{"lc", lc}, {"lc_mm", TRY(py_mul(lc, lit(1000.0)))}, {"aspect_ratio", TRY(py_truediv(lc, d))}}));
}

}  // namespace ms
