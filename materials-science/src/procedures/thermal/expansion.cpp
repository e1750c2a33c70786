#include "procedures/thermal/expansion.h"

#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

PyStatus require_finite_temperature_change(const PyValue& dT) {
  if (!py_truthy(TRY(call_math("isfinite", dT)))) return PyError::value("the temperature change must be a number");
  return Ok{};
}

}  // namespace ms
