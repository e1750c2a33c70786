#include "procedures/mechanical/elastic_deformation_of_a_rod.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/mechanical/poisson.h"
#include "py/arith.h"
#include "py/compare.h"

namespace ms {

using namespace zy::py;

// sigma = F / (pi d0^2 / 4), eps_z = sigma / E, eps_x = -nu eps_z.
PyResult elastic_deformation_of_a_rod(PyValue F, PyValue d0, PyValue l0, PyValue E, PyValue nu) {
  TRY(require_positive(lit("F, d0, l0 and E"), {F, d0, l0, E}));
  TRY(require_poisson_ratio(nu));
  PyValue A0 = TRY(py_truediv(TRY(py_mul(TRY(py_mul(lit(3.141592653589793), d0)), d0)), lit(4)));
  PyValue sigma = TRY(py_truediv(F, A0));
  PyValue eps_z = TRY(py_truediv(sigma, E));
  PyValue eps_x = TRY(py_mul(TRY(py_neg(nu)), eps_z));
  // A contraction as large as the diameter itself is no elastic deformation: the load, the
  // diameter or the modulus is not one of an elastic rod (a change of diameter read as the
  // diameter gives such a strain).
  if (TRY(py_le(eps_x, TRY(py_neg(lit(1))))))
    return PyError::value("the lateral contraction would reach the whole diameter, which no elastic deformation does");
  return finish_result(outputs({{"stress_MPa", TRY(py_truediv(sigma, lit(1e6)))},
                                {"axial_strain", eps_z},
                                {"elongation_mm", TRY(py_mul(TRY(py_mul(eps_z, l0)), lit(1000.0)))},
                                {"lateral_strain", eps_x},
                                {"diameter_change_um", TRY(py_mul(TRY(py_mul(eps_x, d0)), lit(1e6)))}}));
}

}  // namespace ms
