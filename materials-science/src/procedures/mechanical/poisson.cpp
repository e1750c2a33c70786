/*
 * Returns none for a ratio strictly inside the open interval and a value error for a number on or
 * outside either limit.
 */
#include "procedures/mechanical/poisson.h"

#include "procedures/common/literals.h"
#include "py/arith.h"
#include "py/compare.h"

namespace ms {

using namespace zy::py;

PyResult require_poisson_ratio(const PyValue& nu) {
  PyValue minus_one = TRY(py_neg(lit(1)));
  if (!(TRY(py_lt(minus_one, nu)) && TRY(py_lt(nu, lit(0.5)))))
    return PyError::value("Poisson's ratio must lie between -1 and 0.5");
  return PyValue::none();
}

}  // namespace ms
