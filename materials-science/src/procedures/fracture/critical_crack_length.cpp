#include "procedures/fracture/critical_crack_length.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"

namespace ms {

using namespace zy::py;

// K_IC = Y sigma sqrt(pi a_c) solved for a_c = (K_IC / (Y sigma))^2 / pi.
PyResult critical_crack_length(PyValue K_IC, PyValue sigma, PyValue Y) {
  TRY(require_positive(lit("K_IC, the stress and Y"), {K_IC, sigma, Y}));
  PyValue ratio = TRY(py_truediv(K_IC, TRY(py_mul(Y, sigma))));
  PyValue a_c = TRY(py_truediv(TRY(py_pow(ratio, lit(2))), lit(3.141592653589793)));
  return finish_result(outputs({{"a_c", a_c}, {"a_c_mm", TRY(py_mul(a_c, lit(1000.0)))}}));
}

}  // namespace ms
