#include "procedures/electronic/band_gap_from_conductivity.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/diffusion/arrhenius_line.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// ln sigma = ln C - (Eg/2k)(1/T), fitted; the prefactor carries the unit of sigma.
PyResult band_gap_from_conductivity(PyValue T, PyValue sigma) {
  if (!values_equal(TRY(py_len(T)), TRY(py_len(sigma)))) return PyError::value("T and sigma must have the same length");
  TRY(require_positive_elements("every temperature and conductivity", {&T, &sigma}));
  ArrheniusLine line = TRY(arrhenius_line(T, sigma));
  if (TRY(py_le(lit(0), line.slope))) return PyError::value("an intrinsic conductivity rises with temperature");
  PyValue minus_two = TRY(py_neg(lit(2)));
  PyValue v = TRY(py_mul(minus_two, line.slope));
  v = TRY(py_mul(v, TRY(boltzmann_constant())));
  PyValue Eg_eV = TRY(py_truediv(v, TRY(elementary_charge())));
  PyValue prefactor = TRY(call_math("exp", line.intercept));
  return finish_result(outputs({{"Eg_eV", Eg_eV}, {"prefactor", prefactor}, {"r_squared", line.r_squared}}));
}

}  // namespace ms
