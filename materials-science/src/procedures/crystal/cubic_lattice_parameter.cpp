#include "procedures/crystal/cubic_lattice_parameter.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// a = f R with f = a/R of the structure; the nearest-neighbour distance is 2R throughout.
PyResult cubic_lattice_parameter(PyValue structure, PyValue R) {
  TRY(require_positive(lit("the atomic radius"), {R}));
  PyValue factors = TRY(lattice_factor_table());
  PyValue f = TRY(py_getitem(factors, structure));
  PyValue a = TRY(py_mul(f, R));
  PyValue a_nm = TRY(py_mul(a, lit(1e9)));
  PyValue d = TRY(py_mul(lit(2), R));
  PyValue nearest_neighbour_nm = TRY(py_mul(d, lit(1e9)));
  return finish_result(outputs({{"a", a}, {"a_nm", a_nm}, {"nearest_neighbour_nm", nearest_neighbour_nm}}));
}

}  // namespace ms
