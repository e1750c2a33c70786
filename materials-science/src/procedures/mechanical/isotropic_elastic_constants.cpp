/*
 * Computes shear modulus, bulk modulus and Lame's first constant from two inputs. Both are checked
 * before any arithmetic, and the first refusal ends the call. E sets the unit: the GPa entries
 * divide by 1e9, so E is in pascals.
 */
#include "procedures/mechanical/isotropic_elastic_constants.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/mechanical/poisson.h"
#include "py/arith.h"

namespace ms {

using namespace zy::py;

// G = E / 2(1 + nu), K = E / 3(1 - 2 nu), lambda = E nu / (1 + nu)(1 - 2 nu).
PyResult isotropic_elastic_constants(PyValue E, PyValue nu) {
  TRY(require_positive(lit("Young's modulus"), {E}));
  // nu = 0.5 would make 1 - 2 nu zero and nu = -1 would make 1 + nu zero; both are divisors below.
  TRY(require_poisson_ratio(nu));
  PyValue G = TRY(py_truediv(E, TRY(py_mul(lit(2), TRY(py_add(lit(1), nu))))));
  PyValue K = TRY(py_truediv(E, TRY(py_mul(lit(3), TRY(py_sub(lit(1), TRY(py_mul(lit(2), nu))))))));
  PyValue numerator = TRY(py_mul(E, nu));
  PyValue one_plus = TRY(py_add(lit(1), nu));
  PyValue one_minus = TRY(py_sub(lit(1), TRY(py_mul(lit(2), nu))));
  // For E = 2e11 and nu = 0.25 this is 5e10 / (1.25 * 0.5) = 8e10.
  PyValue lame = TRY(py_truediv(numerator, TRY(py_mul(one_plus, one_minus))));
  return finish_result(outputs({{"G", G},
                                {"G_GPa", TRY(py_truediv(G, lit(1e9)))},
                                {"K", K},
                                {"K_GPa", TRY(py_truediv(K, lit(1e9)))},
                                {"lame_GPa", TRY(py_truediv(lame, lit(1e9)))}}));
}

}  // namespace ms
