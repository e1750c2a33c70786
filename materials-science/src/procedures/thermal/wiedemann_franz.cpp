#include "procedures/thermal/wiedemann_franz.h"

#include "procedures/common/literals.h"
#include "procedures/common/module_constant.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"

namespace ms {

using namespace zy::py;

namespace {

// The Sommerfeld value (pi^2/3)(k_B/e)^2 in doubles, kept as a literal.
PyValue build_lorenz_number() { return PyValue::from_double(2.443004509073667e-08); }

}  // namespace

// kappa = L sigma T, from sigma or from 1/rho: exactly one of the two.
PyResult wiedemann_franz(PyValue T, PyValue sigma, PyValue rho) {
  TRY(require_positive(lit("the temperature"), {T}));
  if (sigma.is_none() == rho.is_none())
    return PyError::value("give exactly one of the conductivity sigma and the resistivity rho");
  PyValue s = sigma;
  if (sigma.is_none()) {
    // A resistivity that is not positive becomes a conductivity the next test refuses.
    s = TRY(py_lt(lit(0), rho)) ? TRY(py_truediv(lit(1), rho)) : TRY(py_neg(lit(1)));
  }
  TRY(require_positive(lit("the conductivity"), {s}));
  PyValue L = TRY(module_constant<build_lorenz_number>());
  PyValue kappa = TRY(py_mul(TRY(py_mul(L, s)), T));
  return finish_result(outputs({{"kappa", kappa}, {"lorenz", TRY(module_constant<build_lorenz_number>())}}));
}

}  // namespace ms
