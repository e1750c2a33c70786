#include "procedures/phase/gibbs_phase_rule.h"

#include "procedures/common/literals.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"

namespace ms {

using namespace zy::py;

// F = C - P + 2, or C - P + 1 when the pressure is held constant; an int, never rounded.
PyResult gibbs_phase_rule(PyValue C, PyValue P, PyValue pressure) {
  C = TRY(py_int(C));
  P = TRY(py_int(P));
  if (TRY(py_lt(C, lit(1))) || TRY(py_lt(P, lit(1))))
    return PyError::value("the numbers of components and phases must be at least 1");
  PyValue D = TRY(py_sub(C, P));
  PyValue term = values_equal(pressure, lit("variable")) ? lit(2) : lit(1);
  PyValue F = TRY(py_add(D, term));
  if (TRY(py_lt(F, lit(0)))) return PyError::value("more phases than the phase rule allows in equilibrium");
  return outputs({{"F", F}});
}

}  // namespace ms
