#include "procedures/mechanical/hall_petch.h"

#include <utility>

#include "procedures/common/fit_line.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// sigma_y = sigma_0 + k d^-0.5 with d in micrometres; 1 um^0.5 = 0.001 m^0.5. No sign
// test on k: yields that fall with finer grains are reported as they are.
PyResult hall_petch(PyValue d_um, PyValue yield_MPa, PyValue d_target_um) {
  if (!values_equal(TRY(py_len(d_um)), TRY(py_len(yield_MPa))))
    return PyError::value("the two lists must have the same length");
  const ValueVec diameters = TRY(iterate(d_um));
  PyValue name = lit("every grain diameter");
  for (const PyValue& d : diameters) TRY(require_positive(name, {d}));
  ValueVec x;
  for (const PyValue& d : diameters) x.push_back(TRY(py_pow(d, lit(-0.5))));
  PyValue y = make_list(TRY(iterate(yield_MPa)));
  PyValue fit = TRY(fit_line(make_list(std::move(x)), y));
  auto [k, b, r2] = TRY(unpack<3>(fit));
  PyValue result = outputs(
      {{"sigma0_MPa", b}, {"k_MPa_sqrt_um", k}, {"k_MPa_sqrt_m", TRY(py_mul(k, lit(0.001)))}, {"r_squared", r2}});
  if (!d_target_um.is_none()) {
    TRY(require_positive(lit("the target grain diameter"), {d_target_um}));
    PyValue power = TRY(py_pow(d_target_um, lit(-0.5)));
    TRY(py_setitem(result, lit("yield_target_MPa"), TRY(py_add(b, TRY(py_mul(k, power))))));
  }
  return finish_result(std::move(result));
}

}  // namespace ms
