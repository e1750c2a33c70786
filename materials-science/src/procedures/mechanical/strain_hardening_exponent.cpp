#include "procedures/mechanical/strain_hardening_exponent.h"

#include <utility>

#include "procedures/common/fit_line.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// ln sigma_T = ln K + n ln eps_T: the slope is n, e to the intercept is K. The target is
// examined only after the fit, so bad data is reported before a bad target.
PyResult strain_hardening_exponent(PyValue true_strain, PyValue true_stress, PyValue strain_target) {
  if (!values_equal(TRY(py_len(true_strain)), TRY(py_len(true_stress))))
    return PyError::value("the two lists must have the same length");
  PyValue everything = TRY(py_add(make_list(TRY(iterate(true_strain))), make_list(TRY(iterate(true_stress)))));
  PyValue name = lit("every true strain and stress (plastic region)");
  for (const PyValue& v : everything.list().items) TRY(require_positive(name, {v}));
  ValueVec x;
  for (const PyValue& e : TRY(iterate(true_strain))) x.push_back(TRY(call_math("log", e)));
  ValueVec y;
  for (const PyValue& s : TRY(iterate(true_stress))) y.push_back(TRY(call_math("log", s)));
  PyValue fit = TRY(fit_line(make_list(std::move(x)), make_list(std::move(y))));
  auto [n, b, r2] = TRY(unpack<3>(fit));
  PyValue result = outputs({{"n", n}, {"K_MPa", TRY(call_math("exp", b))}, {"r_squared", r2}});
  if (!strain_target.is_none()) {
    TRY(require_positive(lit("the target strain"), {strain_target}));
    PyValue K = TRY(call_math("exp", b));
    PyValue power = TRY(py_pow(strain_target, n));
    TRY(py_setitem(result, lit("stress_target_MPa"), TRY(py_mul(K, power))));
  }
  return finish_result(std::move(result));
}

}  // namespace ms
