#include "procedures/diffraction/bragg_common.h"

#include "procedures/common/literals.h"
#include "py/compare.h"
#include "py/convert.h"

namespace ms {

using namespace zy::py;

PyResult reflection_order(const PyValue& n) {
  PyValue order = TRY(py_int(n));
  if (TRY(py_lt(order, lit(1)))) return PyError::value("the order n must be a positive whole number");
  return order;
}

PyResult require_bragg_angle(const PyValue& theta) {
  bool inside = TRY(py_lt(lit(0), theta));
  if (inside) inside = TRY(py_lt(theta, lit(90)));
  if (!inside) return PyError::value("the Bragg angle theta must lie between 0 and 90 degrees");
  return PyValue::none();
}

}  // namespace ms
