#include "procedures/mechanical/thermal_stress.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/mechanical/poisson.h"
#include "py/arith.h"
#include "py/compare.h"

namespace ms {

using namespace zy::py;

// sigma = -E alpha dT f, with f = 1, 1/(1 - nu) or 1/(1 - 2 nu) for one, two or three
// held directions. Every text other than "uniaxial" and "biaxial" takes the triaxial factor.
PyResult thermal_stress(PyValue E, PyValue alpha, PyValue dT, PyValue constraint, PyValue nu) {
  TRY(require_positive(lit("E and alpha"), {E, alpha}));
  TRY(require_finite(lit("the temperature change"), {dT}));
  PyValue factor = lit(1.0);
  if (!values_equal(constraint, lit("uniaxial"))) {
    if (nu.is_none()) return PyError::value("Poisson's ratio is needed for a biaxial or triaxial constraint");
    TRY(require_poisson_ratio(nu));
    if (values_equal(constraint, lit("biaxial"))) {
      factor = TRY(py_truediv(lit(1), TRY(py_sub(lit(1), nu))));
    } else {
      factor = TRY(py_truediv(lit(1), TRY(py_sub(lit(1), TRY(py_mul(lit(2), nu))))));
    }
  }
  PyValue sigma = TRY(py_mul(TRY(py_mul(TRY(py_mul(TRY(py_neg(E)), alpha)), dT)), factor));
  return finish_result(outputs({{"stress", sigma}, {"stress_MPa", TRY(py_truediv(sigma, lit(1e6)))}}));
}

}  // namespace ms
