#include "procedures/mechanical/youngs_modulus_from_data.h"

#include "procedures/common/fit_line.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/ordering.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// E is the slope of stress (MPa) against strain; the fitted intercept is snapped to 0.0
// when it is rounding noise beside the largest stress.
PyResult youngs_modulus_from_data(PyValue strain, PyValue stress) {
  PyValue n_strain = TRY(py_len(strain));
  PyValue n_stress = TRY(py_len(stress));
  if (!values_equal(n_strain, n_stress)) return PyError::value("strain and stress must have the same length");
  PyValue xs = make_list(TRY(iterate(strain)));
  PyValue ys = make_list(TRY(iterate(stress)));
  PyValue fit = TRY(fit_line(xs, ys));
  auto [slope, intercept, r_squared] = TRY(unpack<3>(fit));
  if (TRY(py_le(slope, lit(0)))) return PyError::value("stress must rise with strain in the elastic region");
  PyValue largest = TRY(with_items(stress, largest_magnitude));
  PyValue snap = TRY(py_mul(lit(1e-12), largest));
  if (TRY(py_le(TRY(py_abs(intercept)), snap))) intercept = lit(0.0);
  PyValue E_GPa = TRY(py_truediv(slope, lit(1000)));
  PyValue E = TRY(py_mul(slope, lit(1e6)));
  return finish_result(outputs({{"E_GPa", E_GPa}, {"E", E}, {"intercept_MPa", intercept}, {"r_squared", r_squared}}));
}

}  // namespace ms
