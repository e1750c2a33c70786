/*
 * Computes the stress left after a time t as sigma0 times an exponential decay, working in the
 * runtime's Python-style values, where TRY returns early with the first error.
 */
#include "procedures/polymers/maxwell_stress_relaxation.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// sigma(t) = sigma0 exp(-t/tau), tau = eta/E.
PyResult maxwell_stress_relaxation(PyValue sigma0, PyValue E, PyValue eta, PyValue t) {
  // Keeps a zero modulus out of the division that gives tau.
  TRY(require_positive(lit("the stress, modulus and viscosity"), {sigma0, E, eta}));
  if (TRY(py_lt(t, lit(0)))) return PyError::value("the time must not be negative");
  PyValue tau = TRY(py_truediv(eta, E));
  PyValue x = TRY(py_truediv(TRY(py_neg(t)), tau));
  // At t = 0 the ratio is exactly 1; at t = tau it is exp(-1) = 0.368.
  PyValue ratio = TRY(call_math("exp", x));
  PyValue sigma_t = TRY(py_mul(sigma0, ratio));
  PyValue sigma_t_MPa = TRY(py_truediv(TRY(py_mul(sigma0, ratio)), lit(1e6)));
  return finish_result(outputs({{"sigma_t", sigma_t}, {"sigma_t_MPa", sigma_t_MPa}, {"tau", tau}, {"ratio", ratio}}));
}

}  // namespace ms
