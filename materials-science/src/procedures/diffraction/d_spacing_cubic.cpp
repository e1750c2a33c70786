/*
 * Computes a cubic plane spacing by dividing the lattice parameter by the root of the summed index
 * squares, and offers a check that hands the finished result to the crystal-family route. Inputs
 * are validated before any arithmetic, and the first failure is returned at once.
 */
#include "procedures/diffraction/d_spacing_cubic.h"

#include <utility>

#include "procedures/common/literals.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/lattice.h"
#include "procedures/diffraction/spacing.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

PyResult d_spacing_cubic(PyValue a, PyValue h_in, PyValue k_in, PyValue l_in) {
  TRY(require_positive(lit("the lattice parameter"), {a}));
  PyValue indices = TRY(validate_indices(lit("the Miller indices"), {h_in, k_in, l_in}));
  auto [h, k, l] = TRY(unpack<3>(indices));
  // An exact integer of at least 1 under the root, so the division is always defined.
  PyValue hh = TRY(py_mul(h, h));
  PyValue kk = TRY(py_mul(k, k));
  PyValue N = TRY(py_add(hh, kk));
  PyValue ll = TRY(py_mul(l, l));
  N = TRY(py_add(N, ll));
  PyValue root = TRY(math_sqrt(N));
  // For (2 2 1), N is 9 and the spacing is a third of a.
  PyValue d = TRY(py_truediv(a, root));
  return spacing_dict(d);
}

zy::eng::CapabilityOutcome check_d_spacing_cubic(const CapabilityRow&, PyResult result,
                                                 const zy::eng::InputMap& inputs) {
  return check_by_crystal_family("cubic", std::move(result), inputs);
}

}  // namespace ms
