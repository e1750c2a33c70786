/*
 * Computes a tetragonal plane spacing by rescaling both edges to a common unit, summing the
 * inverse-square terms and scaling the root's reciprocal back. A companion check passes the
 * finished result to the crystal-family route.
 */
#include "procedures/diffraction/d_spacing_tetragonal.h"

#include <utility>

#include "procedures/common/literals.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/lattice.h"
#include "procedures/diffraction/spacing.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

PyResult d_spacing_tetragonal(PyValue a, PyValue c, PyValue h_in, PyValue k_in, PyValue l_in) {
  TRY(require_positive(lit("the lattice parameters"), {a, c}));
  PyValue indices = TRY(validate_indices(lit("the Miller indices"), {h_in, k_in, l_in}));
  auto [h, k, l] = TRY(unpack<3>(indices));
  // The squares of the edges leave a float's range long before the spacing does.
  PyValue edges[] = {a, c};
  // The edge a matters only when h or k is nonzero, and c only when l is; (0 0 1) gives {false,
  // true}.
  const bool indexed[] = {py_truthy(h) || py_truthy(k), py_truthy(l)};
  PyValue unit = TRY(edges_in_unit(edges, indexed));
  // The call above rewrites the array, so the scaled edges must be read back before they are
  // squared.
  a = edges[0];
  c = edges[1];
  PyValue hh = TRY(py_mul(h, h));
  PyValue kk = TRY(py_mul(k, k));
  PyValue in_plane = TRY(py_add(hh, kk));
  PyValue aa = TRY(py_mul(a, a));
  PyValue s = TRY(py_truediv(in_plane, aa));
  PyValue ll = TRY(py_mul(l, l));
  PyValue cc = TRY(py_mul(c, c));
  PyValue along_c = TRY(py_truediv(ll, cc));
  s = TRY(py_add(s, along_c));
  PyValue root = TRY(math_sqrt(s));
  PyValue d = TRY(py_truediv(lit(1), root));
  // Until this product, d is still in the shared unit.
  return spacing_dict(TRY(py_mul(d, unit)));
}

zy::eng::CapabilityOutcome check_d_spacing_tetragonal(const CapabilityRow&, PyResult result,
                                                      const zy::eng::InputMap& inputs) {
  return check_by_crystal_family("tetragonal", std::move(result), inputs);
}

}  // namespace ms
