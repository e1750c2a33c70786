/*
 * Converts an engineering stress and strain to true values, refusing a strain at or below -1
 * before any arithmetic on the pair.
 */
#include "procedures/mechanical/true_stress_and_strain.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// sigma_T = sigma (1 + eps), eps_T = log1p(eps): log1p keeps small strains exact.
PyResult true_stress_and_strain(PyValue stress, PyValue strain) {
  PyValue minus_one = TRY(py_neg(lit(1)));
  // At -1 the logarithm has no finite value; negating the comparison also refuses a NaN strain
  // here.
  if (!TRY(py_lt(minus_one, strain))) return PyError::value("the engineering strain must exceed -1");
  TRY(require_finite(lit("the stress and strain"), {stress, strain}));
  // A stress of 400e6 at strain 0.25 gives 500e6, reported as 500 MPa.
  PyValue true_stress = TRY(py_mul(stress, TRY(py_add(lit(1), strain))));
  PyValue true_strain = TRY(call_math("log1p", strain));
  return finish_result(outputs({{"true_stress", true_stress},
                                {"true_stress_MPa", TRY(py_truediv(true_stress, lit(1e6)))},
                                {"true_strain", true_strain}}));
}

}  // namespace ms
