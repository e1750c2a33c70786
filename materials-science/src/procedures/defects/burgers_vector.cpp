#include "procedures/defects/burgers_vector.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// |b| = f a with f = 1, sqrt3/2 or 1/sqrt2. The numbers are rounded as they are entered
// rather than by finishing the dict: the same values, one walk fewer.
PyResult burgers_vector(PyValue structure, PyValue a) {
  TRY(require_positive(lit("the lattice parameter"), {a}));
  PyValue f = TRY(py_getitem(TRY(burgers_factor_table()), structure));
  PyValue b = TRY(py_mul(f, a));
  PyValue b_rounded = TRY(round_result_value(b));
  PyValue b_nm = TRY(round_result_value(TRY(py_mul(b, lit(1000000000.0)))));
  PyValue direction = TRY(py_getitem(TRY(burgers_notation_table()), structure));
  return outputs({{"b", b_rounded}, {"b_nm", b_nm}, {"direction", direction}});
}

}  // namespace ms
