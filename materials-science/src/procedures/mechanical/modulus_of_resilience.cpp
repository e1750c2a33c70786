#include "procedures/mechanical/modulus_of_resilience.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"

namespace ms {

using namespace zy::py;

// U_r = sigma_y^2 / 2E, the triangle under the linear elastic part of the curve.
PyResult modulus_of_resilience(PyValue sy, PyValue E) {
  TRY(require_positive(lit("the yield strength and Young's modulus"), {sy, E}));
  PyValue square = TRY(py_mul(sy, sy));
  PyValue Ur = TRY(py_truediv(square, TRY(py_mul(lit(2), E))));
  PyValue Ur_MJ_m3 = TRY(py_truediv(Ur, lit(1e6)));
  PyValue yield_strain = TRY(py_truediv(sy, E));
  return finish_result(outputs({{"Ur", Ur}, {"Ur_MJ_m3", Ur_MJ_m3}, {"yield_strain", yield_strain}}));
}

}  // namespace ms
