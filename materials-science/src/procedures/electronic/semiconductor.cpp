/*
 * Holds the formulas and constants that the electronic procedures share. Nothing here checks its
 * arguments, so callers must do that first. Errors from the arithmetic pass up through TRY.
 */
#include "procedures/electronic/semiconductor.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/module_constant.h"
#include "py/arith.h"
#include "py/compare.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

PyValue build_planck_constant() { return PyValue::from_double(6.62607015e-34); }
PyValue build_electron_mass() { return PyValue::from_double(9.1093837139e-31); }

}  // namespace

PyResult planck_constant() { return module_constant<build_planck_constant>(); }
PyResult electron_mass() { return module_constant<build_electron_mass>(); }

// The bracket m m_e k T 2 pi / h^2 has units 1/m^2, and the power 1.5 turns it into a volume
// density. For m = 1 at 300 K the result is about 2.51e25.
PyResult effective_density_of_states(const PyValue& m, const PyValue& T) {
  PyValue v = TRY(py_mul(lit(2), lit(3.141592653589793)));
  v = TRY(py_mul(v, m));
  v = TRY(py_mul(v, TRY(electron_mass())));
  v = TRY(py_mul(v, TRY(boltzmann_constant())));
  v = TRY(py_mul(v, T));
  PyValue h = TRY(planck_constant());
  PyValue h2 = TRY(py_mul(h, TRY(planck_constant())));
  v = TRY(py_truediv(v, h2));
  v = TRY(py_pow(v, lit(1.5)));
  return py_mul(lit(2), v);
}

PyResult doped_carrier_concentrations(const PyValue& Nd, const PyValue& Na, const PyValue& ni) {
  PyValue diff = TRY(py_sub(Nd, Na));
  PyValue quarter = TRY(py_mul(lit(0.25), diff));
  PyValue square = TRY(py_mul(quarter, diff));
  PyValue ni2 = TRY(py_mul(ni, ni));
  // D is sqrt((diff/2)^2 + ni^2), the root term of n^2 - diff n - ni^2 = 0.
  PyValue D = TRY(call_math("sqrt", TRY(py_add(square, ni2))));
  // The minority is ni^2 / majority, never majority - |diff|, which would cancel away
  // its digits when the doping exceeds ni by many orders of magnitude. Equal doping
  // takes the electron branch.
  if (TRY(py_le(lit(0), diff))) {
    PyValue n = TRY(py_add(TRY(py_mul(lit(0.5), diff)), D));
    PyValue p = TRY(py_truediv(TRY(py_mul(ni, ni)), n));
    return make_tuple({n, p});
  }
  // diff is negative here, so -diff/2 and D add without cancellation. For Nd = 0, Na = 1e22, ni =
  // 1e16, p is 1e22 and n is 1e32/1e22 = 1e10. The tuple order remains (n, p).
  PyValue half = TRY(py_neg(lit(0.5)));
  PyValue p = TRY(py_add(TRY(py_mul(half, diff)), D));
  PyValue n = TRY(py_truediv(TRY(py_mul(ni, ni)), p));
  return make_tuple({n, p});
}

}  // namespace ms
