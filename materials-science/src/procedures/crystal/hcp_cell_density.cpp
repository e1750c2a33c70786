/*
 * Computes the volume of the hexagonal prism first, then the density from the mass of its six
 * atoms, and last the converted and derived outputs. The factors imply SI inputs: lengths in
 * metres and molar mass in kg/mol.
 */
#include "procedures/crystal/hcp_cell_density.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"

namespace ms {

using namespace zy::py;

// V = (3 sqrt3 / 2) a^2 c, rho = 6 A / (V N_A); c is taken as given, not the ideal ratio.
PyResult hcp_cell_density(PyValue a, PyValue c, PyValue A) {
  // Each input has its own call so that the message can name it. A zero a or c would otherwise
  // reach the divisions by d and a.
  TRY(require_positive(lit("a"), {a}));
  TRY(require_positive(lit("c"), {c}));
  TRY(require_positive(lit("the molar mass"), {A}));
  PyValue root3 = TRY(sqrt_3());
  PyValue k = TRY(py_mul(lit(1.5), root3));
  PyValue V = TRY(py_mul(k, a));
  V = TRY(py_mul(V, a));
  V = TRY(py_mul(V, c));
  PyValue m = TRY(py_mul(lit(6), A));
  PyValue N_A = TRY(avogadro_constant());
  PyValue d = TRY(py_mul(V, N_A));
  PyValue rho = TRY(py_truediv(m, d));
  // One cubic metre is 1e27 nm^3: a = 3.2e-10 and c = 5.2e-10 give V of about 1.383e-28 m^3, or
  // 0.1383 nm^3.
  PyValue V_nm3 = TRY(py_mul(V, lit(1e27)));
  PyValue rho_gcc = TRY(py_truediv(rho, lit(1000)));
  PyValue c_over_a = TRY(py_truediv(c, a));
  return finish_result(
      outputs({{"V", V}, {"V_nm3", V_nm3}, {"rho", rho}, {"rho_gcc", rho_gcc}, {"c_over_a", c_over_a}}));
}

}  // namespace ms
