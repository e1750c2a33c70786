/*
 * Turns a metal's density, molar mass and valence into its conduction-electron density and the
 * Fermi quantities that follow from it. Everything is computed in SI units, so rho is in kg/m^3
 * and A in kg/mol. The energy in joules is the common source of the eV, temperature and velocity
 * outputs.
 */
#include "procedures/electronic/fermi_energy_free_electron.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/module_constant.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/electronic/semiconductor.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

PyValue build_reduced_planck_constant() { return PyValue::from_double(1.0545718176461565e-34); }

}  // namespace

// n = z N_A rho / A; E_F = (hbar^2 / 2m)(3 pi^2 n)^(2/3). A fractional valence is allowed.
PyResult fermi_energy_free_electron(PyValue rho, PyValue A, PyValue valence) {
  // A is a divisor and log10 needs n > 0, so all three inputs must be positive before any
  // arithmetic.
  TRY(require_positive(lit("the density, molar mass and valence"), {rho, A, valence}));
  PyValue t1 = TRY(py_mul(valence, TRY(avogadro_constant())));
  PyValue t2 = TRY(py_mul(t1, rho));
  PyValue n = TRY(py_truediv(t2, A));
  PyValue hbar = TRY(module_constant<build_reduced_planck_constant>());
  PyValue h2 = TRY(py_mul(hbar, TRY(module_constant<build_reduced_planck_constant>())));
  PyValue d = TRY(py_mul(lit(2), TRY(electron_mass())));
  PyValue pref = TRY(py_truediv(h2, d));
  PyValue pi = lit(3.141592653589793);
  PyValue t3 = TRY(py_mul(lit(3), pi));
  PyValue t4 = TRY(py_mul(t3, pi));
  PyValue base = TRY(py_mul(t4, n));
  PyValue ex = TRY(py_truediv(lit(2), lit(3)));
  // Copper with rho = 8960, A = 0.06355 and valence 1 has n = 8.49e28, so base is 2.51e30 and p is
  // 1.85e20. That leads to about 7.04 eV, 81700 K and 1.57e6 m/s.
  PyValue p = TRY(py_pow(base, ex));
  PyValue EF = TRY(py_mul(pref, p));
  PyValue log10_n = TRY(call_math("log10", n));
  PyValue EF_eV = TRY(py_truediv(EF, TRY(elementary_charge())));
  PyValue TF = TRY(py_truediv(EF, TRY(boltzmann_constant())));
  PyValue two_EF = TRY(py_mul(lit(2), EF));
  PyValue vF = TRY(call_math("sqrt", TRY(py_truediv(two_EF, TRY(electron_mass())))));
  return finish_result(outputs({{"n", n}, {"log10_n", log10_n}, {"EF", EF}, {"EF_eV", EF_eV}, {"TF", TF}, {"vF", vF}}));
}

}  // namespace ms
