#include "procedures/crystal/unit_cell_volume.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/crystal/lattice.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// V = abc sqrt(1 - cos^2 alpha - cos^2 beta - cos^2 gamma + 2 cos alpha cos beta cos gamma)
PyResult unit_cell_volume(PyValue a, PyValue b, PyValue c, PyValue alpha, PyValue beta, PyValue gamma) {
  PyValue q = TRY(validate_cell(a, b, c, alpha, beta, gamma));
  PyValue p = TRY(py_mul(a, b));
  p = TRY(py_mul(p, c));
  PyValue s = TRY(math_sqrt(q));
  PyValue V = TRY(py_mul(p, s));
  PyValue V_nm3 = TRY(py_mul(V, lit(1e27)));
  return finish_result(outputs({{"V", V}, {"V_nm3", V_nm3}}));
}

}  // namespace ms
