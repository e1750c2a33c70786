#include "procedures/diffusion/arrhenius_diffusivity.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// D = D0 exp(-Q/(R T)); log10 D from its parts, so it stays finite where D underflows.
PyResult arrhenius_diffusivity(PyValue D0, PyValue Q, PyValue T) {
  TRY(require_positive(lit("D0, Q and T"), {D0, Q, T}));
  PyValue R = TRY(gas_constant());
  PyValue RT = TRY(py_mul(R, T));
  PyValue Q_over_RT = TRY(py_truediv(Q, RT));
  PyValue e = TRY(call_math("exp", TRY(py_neg(Q_over_RT))));
  PyValue D = TRY(py_mul(D0, e));
  PyValue a = TRY(call_math("log10", D0));
  PyValue b = TRY(call_math("log", lit(10)));
  PyValue c = TRY(py_truediv(Q_over_RT, b));
  PyValue log10_D = TRY(py_sub(a, c));
  return finish_result(outputs({{"D", D}, {"log10_D", log10_D}, {"Q_over_RT", Q_over_RT}}));
}

}  // namespace ms
