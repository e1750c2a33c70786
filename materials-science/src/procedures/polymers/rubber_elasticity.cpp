/*
 * Turns density, chain molar mass, temperature and stretch into a shear modulus and two stresses,
 * one checked arithmetic step at a time, each building on the last.
 */
#include "procedures/polymers/rubber_elasticity.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"

namespace ms {

using namespace zy::py;

// G = rho R T / Mc; sigma = G (lambda - lambda^-2); true stress sigma lambda (incompressible).
PyResult rubber_elasticity(PyValue rho, PyValue Mc, PyValue T, PyValue stretch) {
  // Mc is a divisor and stretch is raised to a negative power, so neither may be zero below.
  TRY(require_positive(lit("the density, Mc, temperature and stretch"), {rho, Mc, T, stretch}));
  PyValue R = TRY(gas_constant());
  PyValue G = TRY(py_mul(rho, R));
  G = TRY(py_mul(G, T));
  G = TRY(py_truediv(G, Mc));
  PyValue inverse_square = TRY(py_pow(stretch, TRY(py_neg(lit(2)))));
  // Stretch 2 gives 2 - 0.25 = 1.75; stretch 1 gives 0, so no stress; below 1 it turns negative,
  // meaning compression.
  PyValue strain_term = TRY(py_sub(stretch, inverse_square));
  PyValue sigma = TRY(py_mul(G, strain_term));
  PyValue G_MPa = TRY(py_truediv(G, lit(1e6)));
  PyValue stress_MPa = TRY(py_truediv(sigma, lit(1e6)));
  PyValue true_stress_MPa = TRY(py_truediv(TRY(py_mul(sigma, stretch)), lit(1e6)));
  return finish_result(outputs({{"G_MPa", G_MPa}, {"stress_MPa", stress_MPa}, {"true_stress_MPa", true_stress_MPa}}));
}

}  // namespace ms
