#include "procedures/thermal/linear_thermal_expansion.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/thermal/expansion.h"
#include "py/arith.h"
#include "py/compare.h"

namespace ms {

using namespace zy::py;

// dL = alpha L0 dT, L = L0 + dL; dT may be negative (cooling).
PyResult linear_thermal_expansion(PyValue alpha, PyValue L0, PyValue dT) {
  TRY(require_positive(lit("alpha and L0"), {alpha, L0}));
  TRY(require_finite_temperature_change(dT));
  PyValue dL = TRY(py_mul(TRY(py_mul(alpha, L0)), dT));
  if (TRY(py_le(TRY(py_add(L0, dL)), lit(0))))
    return PyError::value("the length change exceeds the length (outside the linear range)");
  PyValue dL_mm = TRY(py_mul(dL, lit(1000.0)));
  PyValue L = TRY(py_add(L0, dL));
  PyValue strain = TRY(py_mul(alpha, dT));
  return finish_result(outputs({{"dL", dL}, {"dL_mm", dL_mm}, {"L", L}, {"strain", strain}}));
}

}  // namespace ms
