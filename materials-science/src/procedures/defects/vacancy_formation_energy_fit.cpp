#include "procedures/defects/vacancy_formation_energy_fit.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/diffusion/arrhenius_line.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// ln(Nv/N) = ln C - (Qv/k)(1/T), fitted.
PyResult vacancy_formation_energy_fit(PyValue T, PyValue fraction) {
  if (!values_equal(TRY(py_len(T)), TRY(py_len(fraction))))
    return PyError::value("T and fraction must have the same length");
  TRY(require_positive_elements("each temperature", {&T}));
  PyValue name = lit("each vacancy fraction");
  for (const PyValue& f : TRY(iterate(fraction))) TRY(require_fraction(name, f, PyValue::from_bool(false)));
  ArrheniusLine line = TRY(arrhenius_line(T, fraction));
  if (TRY(py_le(lit(0), line.slope))) return PyError::value("the vacancy fraction must increase with temperature");
  PyValue Qv = TRY(py_mul(TRY(py_neg(line.slope)), TRY(boltzmann_constant())));
  PyValue Qv_eV = TRY(py_truediv(Qv, TRY(elementary_charge())));
  PyValue prefactor = TRY(call_math("exp", line.intercept));
  return finish_result(
      outputs({{"Qv_eV", Qv_eV}, {"Qv", Qv}, {"prefactor", prefactor}, {"r_squared", line.r_squared}}));
}

}  // namespace ms
