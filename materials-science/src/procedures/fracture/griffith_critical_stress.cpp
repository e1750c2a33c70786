/*
 * Validates the three inputs, forms numerator, denominator and square root in turn, and reports
 * the stress both as computed and divided by 1e6.
 */
#include "procedures/fracture/griffith_critical_stress.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// sigma_c = sqrt(2 E gamma_s / (pi a)).
PyResult griffith_critical_stress(PyValue E, PyValue gamma_s, PyValue a) {
  TRY(require_positive(lit("E, the surface energy and the crack length"), {E, gamma_s, a}));
  PyValue numerator = TRY(py_mul(TRY(py_mul(lit(2), E)), gamma_s));
  PyValue denominator = TRY(py_mul(lit(3.141592653589793), a));
  // With E = 6.9e10, gamma_s = 0.3 and a = 1e-6, the quotient is 4.14e10 / 3.1416e-6 = 1.318e16
  // and its root about 1.148e8, or 114.8 MPa.
  PyValue sigma_c = TRY(call_math("sqrt", TRY(py_truediv(numerator, denominator))));
  return finish_result(outputs({{"sigma_c", sigma_c}, {"sigma_c_MPa", TRY(py_truediv(sigma_c, lit(1000000.0)))}}));
}

}  // namespace ms
