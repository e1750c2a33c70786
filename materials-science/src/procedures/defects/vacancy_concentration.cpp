#include "procedures/defects/vacancy_concentration.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// N = N_A rho / A; Nv = N exp(-Qv/(k T)); log10 Nv from its parts, finite where Nv underflows.
PyResult vacancy_concentration(PyValue rho, PyValue A, PyValue Qv, PyValue T) {
  TRY(require_positive(lit("the density, molar mass, formation energy and temperature"), {rho, A, Qv, T}));
  PyValue N_A_rho = TRY(py_mul(TRY(avogadro_constant()), rho));
  PyValue N = TRY(py_truediv(N_A_rho, A));
  PyValue minus_Qv = TRY(py_neg(Qv));
  PyValue kT = TRY(py_mul(TRY(boltzmann_constant()), T));
  PyValue x = TRY(py_truediv(minus_Qv, kT));
  PyValue e = TRY(call_math("exp", x));
  PyValue Nv = TRY(py_mul(N, e));
  PyValue a = TRY(call_math("log10", N));
  PyValue kT_again = TRY(py_mul(TRY(boltzmann_constant()), T));
  PyValue y = TRY(py_truediv(Qv, kT_again));
  PyValue b = TRY(call_math("log", lit(10)));
  PyValue c = TRY(py_truediv(y, b));
  PyValue log10_Nv = TRY(py_sub(a, c));
  PyValue N_per_cm3 = TRY(py_mul(N, lit(1e-06)));
  return finish_result(
      outputs({{"N", N}, {"Nv", Nv}, {"fraction", e}, {"log10_Nv", log10_Nv}, {"N_per_cm3", N_per_cm3}}));
}

}  // namespace ms
