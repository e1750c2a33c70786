#include "procedures/mechanical/tensile_toughness.h"

#include <utility>

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/ordering.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// The trapezoidal area under the measured points: MPa times strain is MJ/m^3. Repeated
// strains are accepted; their zero-width trapezoid adds nothing.
PyResult tensile_toughness(PyValue strain, PyValue stress) {
  PyValue n = TRY(py_len(strain));
  if (!values_equal(n, TRY(py_len(stress))) || TRY(py_lt(n, lit(2))))
    return PyError::value("strain and stress must be lists of the same length (at least 2 points)");
  // The sequences the inputs can be (lists, or a str) are read once and walked by index:
  // zip's tuples, and the slice strain[1:], would be made only to be taken apart again.
  const ValueVec eps = TRY(iterate(strain));
  const ValueVec sig = TRY(iterate(stress));
  for (size_t i = 0; i + 1 < eps.size(); ++i) {
    if (TRY(py_lt(eps[i + 1], eps[i]))) return PyError::value("strains must not decrease");
  }
  ValueVec areas;
  areas.reserve(eps.size());
  for (size_t i = 0; i + 1 < eps.size(); ++i) {
    PyValue step = TRY(py_sub(eps[i + 1], eps[i]));
    PyValue sum = TRY(py_add(sig[i + 1], sig[i]));
    areas.push_back(TRY(py_truediv(TRY(py_mul(step, sum)), lit(2))));
  }
  PyValue toughness_MJ_m3 = TRY(py_sum_items(areas));
  PyValue toughness = TRY(py_mul(toughness_MJ_m3, lit(1e6)));
  PyValue stress_list[] = {stress};
  PyValue uts_MPa = TRY(py_min_max(stress_list, true));
  PyValue fracture_strain = TRY(py_getitem(strain, lit(-1)));
  return finish_result(outputs({{"toughness_MJ_m3", toughness_MJ_m3},
                                {"toughness", toughness},
                                {"uts_MPa", uts_MPa},
                                {"fracture_strain", fracture_strain}}));
}

}  // namespace ms
