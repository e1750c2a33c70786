/*
 * Computes the lattice parameter and density of an ionic crystal from two radii, two molar masses
 * and a prototype's table entry, in Python-style arithmetic. The radii are checked before the
 * masses, and both before the prototype lookup; since TRY returns the first error, that order
 * decides which message a request with several bad inputs gets.
 */
#include "procedures/crystal/ceramic_density.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// a = f (rc + ra), rho = n (Ac + k Aa) / (a^3 N_A).
PyResult ceramic_density(PyValue prototype, PyValue rc, PyValue ra, PyValue Ac, PyValue Aa) {
  TRY(require_positive(lit("the ionic radii"), {rc, ra}));
  TRY(require_positive(lit("the molar masses"), {Ac, Aa}));
  PyValue prototypes = TRY(ceramic_prototype_table());
  PyValue entry = TRY(py_getitem(prototypes, prototype));
  auto [n, k, f] = TRY(unpack<3>(entry));
  PyValue contact = TRY(py_add(rc, ra));
  PyValue a = TRY(py_mul(f, contact));
  PyValue anions = TRY(py_mul(k, Aa));
  PyValue formula_mass = TRY(py_add(Ac, anions));
  PyValue m = TRY(py_mul(n, formula_mass));
  PyValue cube = TRY(py_pow(a, lit(3)));
  PyValue N_A = TRY(avogadro_constant());
  PyValue d = TRY(py_mul(cube, N_A));
  PyValue rho = TRY(py_truediv(m, d));
  // Metres to nanometres; below, kg/m^3 to g/cm^3, so 2165 becomes 2.165.
  PyValue a_nm = TRY(py_mul(a, lit(1e9)));
  PyValue rho_gcc = TRY(py_truediv(rho, lit(1000)));
  return finish_result(outputs({{"a", a}, {"a_nm", a_nm}, {"rho", rho}, {"rho_gcc", rho_gcc}}));
}

}  // namespace ms
