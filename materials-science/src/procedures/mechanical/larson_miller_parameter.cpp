/*
 * Turns a temperature and a rupture time in seconds into a Larson-Miller parameter, then
 * optionally solves the same relation for the time at a second temperature. The result is built
 * first and gains two more entries only when T2 is given.
 */
#include "procedures/mechanical/larson_miller_parameter.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// LMP = T (C + log10 t_r) with t_r in hours; at T2 the same parameter gives
// log10 t_2 = LMP/T2 - C.
PyResult larson_miller_parameter(PyValue T, PyValue t_r, PyValue C, PyValue T2) {
  TRY(require_positive(lit("the temperature and the rupture time"), {T, t_r}));
  // The finiteness test runs first, so NaN and infinity never reach the comparisons; both bounds
  // are inclusive.
  const bool in_range = py_truthy(TRY(call_math("isfinite", C))) && TRY(py_le(lit(5), C)) && TRY(py_le(C, lit(50)));
  if (!in_range) return PyError::value("the Larson-Miller constant C must lie between 5 and 50 (typically 20)");
  PyValue t_h = TRY(py_truediv(t_r, lit(3600.0)));
  // T = 1073, t_r = 3.6e6 s and C = 20 give 1073 * (20 + 3) = 24679.
  PyValue LMP = TRY(py_mul(T, TRY(py_add(C, TRY(call_math("log10", t_h))))));
  PyValue result = outputs({{"LMP", LMP},
                            {"LMP_thousands", TRY(py_truediv(LMP, lit(1000)))},
                            {"log10_t_hours", TRY(call_math("log10", t_h))}});
  if (!T2.is_none()) {
    TRY(require_positive(lit("the second temperature"), {T2}));
    PyValue x = TRY(py_sub(TRY(py_truediv(LMP, T2)), C));
    // The test is strict, so exactly 12 passes.
    if (TRY(py_lt(lit(12), x))) return PyError::value("the rupture time at T2 exceeds 1e12 hours");
    TRY(py_setitem(result, lit("t_r2_hours"), TRY(py_pow(lit(10), x))));
    TRY(py_setitem(result, lit("log10_t2_hours"), x));
  }
  return finish_result(std::move(result));
}

}  // namespace ms
