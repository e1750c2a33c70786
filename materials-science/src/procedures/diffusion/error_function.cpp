#include "procedures/diffusion/error_function.h"

#include <utility>

#include "procedures/common/literals.h"
#include "py/arith.h"
#include "py/compare.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

PyResult erf_concentration_profile(PyValue C0, PyValue Cs, PyValue x, PyValue D, PyValue t) {
  PyValue d = TRY(py_sub(Cs, C0));
  PyValue p = TRY(py_mul(D, t));
  PyValue s = TRY(call_math("sqrt", p));
  PyValue q = TRY(py_mul(lit(2), s));
  // The same operations as the capability's own z, so both are the same float.
  PyValue z = TRY(py_truediv(x, q));
  PyValue e = TRY(call_math("erf", z));
  PyValue m = TRY(py_mul(d, e));
  return py_sub(Cs, m);
}

PyResult inverse_erf(PyValue r) {
  bool inside = TRY(py_lt(lit(0), r));
  if (inside) inside = TRY(py_lt(r, lit(1)));
  if (!inside) return PyError::value("the concentration must lie strictly between the initial and the surface values");
  // erf(0.0) = 0 < r <= 1.0 = erf(6.0): the bracket keeps erf(lo) < r <= erf(hi).
  PyValue lo = lit(0.0);
  PyValue hi = lit(6.0);
  const PyValue two = lit(2);
  for (int pass = 0; pass < 200; ++pass) {
    PyValue mid = TRY(py_truediv(TRY(py_add(lo, hi)), two));
    // Two adjacent floats: the midpoint is one of them and the bracket cannot shrink.
    if (values_equal(mid, lo) || values_equal(mid, hi)) break;
    PyValue e = TRY(math_erf(mid));
    if (TRY(py_lt(e, r))) {
      lo = std::move(mid);
    } else {
      hi = std::move(mid);
    }
  }
  return py_truediv(TRY(py_add(lo, hi)), two);
}

PyResult erf_target_ratio(const PyValue& C0, const PyValue& Cs, const PyValue& Cx) {
  if (values_equal(Cs, C0)) return PyError::value("the surface and initial concentrations must differ");
  PyValue a = TRY(py_sub(Cs, Cx));
  PyValue b = TRY(py_sub(Cs, C0));
  PyValue r = TRY(py_truediv(a, b));
  bool inside = TRY(py_lt(lit(0.002), r));
  if (inside) inside = TRY(py_lt(r, lit(0.998)));
  if (!inside)
    return PyError::value(
        "the target concentration must lie strictly between C0 and Cs (and not within 0.2 % of either)");
  return r;
}

}  // namespace ms
