#include "procedures/polymers/kelvin_voigt_creep.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// eps(t) = (sigma0/E)(1 - exp(-t/tau)), tau = eta/E. The fraction goes through expm1, which
// keeps its digits when t is small against tau.
PyResult kelvin_voigt_creep(PyValue sigma0, PyValue E, PyValue eta, PyValue t) {
  TRY(require_positive(lit("the stress, modulus and viscosity"), {sigma0, E, eta}));
  if (TRY(py_lt(t, lit(0)))) return PyError::value("the time must not be negative");
  PyValue tau = TRY(py_truediv(eta, E));
  PyValue x = TRY(py_truediv(TRY(py_neg(t)), tau));
  PyValue fraction = TRY(py_neg(TRY(call_math("expm1", x))));
  PyValue strain = TRY(py_mul(TRY(py_truediv(sigma0, E)), fraction));
  return finish_result(outputs({{"strain", strain}, {"fraction_of_elastic", fraction}, {"tau", tau}}));
}

}  // namespace ms
