/*
 * Gives the stress at which a crack of known length becomes critical, in Pa and MPa, after
 * refusing inputs that are not positive.
 */
#include "procedures/fracture/fracture_critical_stress.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// K_IC = Y sigma_c sqrt(pi a) solved for sigma_c.
PyResult fracture_critical_stress(PyValue K_IC, PyValue a, PyValue Y) {
  TRY(require_positive(lit("K_IC, the crack length and Y"), {K_IC, a, Y}));
  PyValue root = TRY(call_math("sqrt", TRY(py_mul(lit(3.141592653589793), a))));
  // K_IC = 2.6e7, a = 0.002 and Y = 1.2 give root = 0.07927 and sigma_c = 2.733e8 Pa.
  PyValue sigma_c = TRY(py_truediv(K_IC, TRY(py_mul(Y, root))));
  return finish_result(outputs({{"sigma_c", sigma_c}, {"sigma_c_MPa", TRY(py_truediv(sigma_c, lit(1000000.0)))}}));
}

}  // namespace ms
