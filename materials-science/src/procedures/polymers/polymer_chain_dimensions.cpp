#include "procedures/polymers/polymer_chain_dimensions.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

constexpr const char* kAngle = "the bond angle must lie between 90 and 180 degrees";

}  // namespace

// <r^2> = n l^2 [(1 + c)/(1 - c) - 2c(1 - c^n)/(n(1 - c)^2)], c = -cos(theta): the exact sum
// over a finite chain, evaluated as written (no long-chain limit).
PyResult polymer_chain_dimensions(PyValue n, PyValue l, PyValue theta) {
  n = TRY(py_int(n));
  if (TRY(py_lt(n, lit(1)))) return PyError::value("the number of bonds must be at least 1");
  TRY(require_positive(lit("the bond length"), {l}));
  if (!(TRY(py_lt(lit(90), theta)) && TRY(py_lt(theta, lit(180))))) return PyError::value(kAngle);
  PyValue c = TRY(py_neg(TRY(cos_degrees(theta))));
  // Within about 6e-7 degree of 180 the cosine rounds to -1, and the chain would fold back
  // on itself exactly: no finite sum, so such an angle is refused like 180 itself.
  if (values_equal(c, lit(1))) return PyError::value(kAngle);
  PyValue s = TRY(py_mul(TRY(py_mul(n, l)), l));
  PyValue r2;
  if (TRY(py_lt(TRY(py_abs(c)), lit(1e-15)))) {
    r2 = s;
  } else {
    PyValue a = TRY(py_truediv(TRY(py_add(lit(1), c)), TRY(py_sub(lit(1), c))));
    PyValue t = TRY(py_mul(lit(2), c));
    PyValue u = TRY(py_sub(lit(1), TRY(py_pow(c, n))));
    PyValue num = TRY(py_mul(t, u));
    PyValue den = TRY(py_mul(n, TRY(py_pow(TRY(py_sub(lit(1), c)), lit(2)))));
    PyValue bracket = TRY(py_sub(a, TRY(py_truediv(num, den))));
    r2 = TRY(py_mul(s, bracket));
  }
  PyValue r_rms = TRY(call_math("sqrt", r2));
  PyValue r_rms_nm = TRY(py_mul(TRY(call_math("sqrt", r2)), lit(1e9)));
  PyValue C_n = TRY(py_truediv(r2, TRY(py_mul(TRY(py_mul(n, l)), l))));
  PyValue half_angle = TRY(py_truediv(TRY(call_math("radians", theta)), lit(2)));
  PyValue projected = TRY(py_mul(TRY(py_mul(n, l)), TRY(call_math("sin", half_angle))));
  PyValue contour_nm = TRY(py_mul(projected, lit(1e9)));
  return finish_result(outputs({{"r_rms", r_rms}, {"r_rms_nm", r_rms_nm}, {"C_n", C_n}, {"contour_nm", contour_nm}}));
}

}  // namespace ms
