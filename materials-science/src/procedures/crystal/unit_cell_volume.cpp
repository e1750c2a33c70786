#include "procedures/crystal/unit_cell_volume.h"

#include <cmath>

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/lattice.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"
#include "pymath/kernels.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

// The relative error that rounding leaves in V = abc sqrt(q): each cosine's own rounding
// and that of its angle (as stated, and in radians) carried through q's terms, q's own
// roundings, and a few units for the lengths, their product and the root. A nearly flat
// cell (q near 0, an angle near 180 degrees) magnifies the first two: at gamma = 179.999
// only about six digits of 1 - cos^2(gamma) hold.
Result<double> volume_relative_error(const PyValue& alpha, const PyValue& beta, const PyValue& gamma) {
  constexpr double u = 0x1p-53;
  double c[3];
  double e[3];
  const PyValue* angles[3] = {&alpha, &beta, &gamma};
  for (int i = 0; i < 3; ++i) {
    c[i] = TRY(to_float(TRY(cos_degrees(*angles[i]))));
    const double s = std::sqrt(std::max(0.0, 1.0 - c[i] * c[i]));
    e[i] = u * std::fabs(c[i]) + 2.0 * u * s * std::fabs(zy::pymath::radians_f64(TRY(to_float(*angles[i]))));
  }
  const double aa = c[0] * c[0];
  const double bb = c[1] * c[1];
  const double gg = c[2] * c[2];
  const double p1 = 1.0 - aa;
  const double p2 = p1 - bb;
  const double p3 = p2 - gg;
  const double triple = 2.0 * c[0] * c[1] * c[2];
  const double q = p3 + triple;
  const double rounding =
      u * (aa + bb + gg + 3.0 * std::fabs(triple) + std::fabs(p1) + std::fabs(p2) + std::fabs(p3) + std::fabs(q));
  const double carried = std::fabs(2.0 * c[1] * c[2] - 2.0 * c[0]) * e[0] +
                         std::fabs(2.0 * c[0] * c[2] - 2.0 * c[1]) * e[1] +
                         std::fabs(2.0 * c[0] * c[1] - 2.0 * c[2]) * e[2];
  return (rounding + carried) / (2.0 * q) + 8.0 * u;
}

}  // namespace

// V = abc sqrt(1 - cos^2 alpha - cos^2 beta - cos^2 gamma + 2 cos alpha cos beta cos gamma)
PyResult unit_cell_volume(PyValue a, PyValue b, PyValue c, PyValue alpha, PyValue beta, PyValue gamma) {
  PyValue q = TRY(validate_cell(a, b, c, alpha, beta, gamma));
  PyValue p = TRY(py_mul(a, b));
  p = TRY(py_mul(p, c));
  PyValue s = TRY(math_sqrt(q));
  PyValue V = TRY(py_mul(p, s));
  PyValue V_nm3 = TRY(py_mul(V, lit(1e27)));
  // Only the digits that hold are shown.
  const double error = TRY(volume_relative_error(alpha, beta, gamma));
  if (V.is_float()) V = PyValue::from_double(to_certain_digits(V.float_value(), error));
  if (V_nm3.is_float()) V_nm3 = PyValue::from_double(to_certain_digits(V_nm3.float_value(), error));
  return finish_result(outputs({{"V", V}, {"V_nm3", V_nm3}}));
}

}  // namespace ms
