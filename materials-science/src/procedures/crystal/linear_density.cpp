/*
 * Computes how many atoms sit per length along a direction of a cubic crystal, and how much of
 * that line they cover. The repeat length L starts as a·sqrt(u² + v² + w²) and is halved where a
 * lattice point lies midway; the density is its reciprocal, and the other outputs are scaled from
 * these two.
 */
#include "procedures/crystal/linear_density.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/density_indices.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

PyResult linear_density(PyValue structure, PyValue u_in, PyValue v_in, PyValue w_in, PyValue a) {
  TRY(require_positive(lit("the lattice parameter"), {a}));
  auto [u, v, w] = TRY(reduced_triple(lit("the direction indices"), u_in, v_in, w_in));

  PyValue length_squared = TRY(sum_of_squares(u, v, w));
  PyValue root = TRY(math_sqrt(length_squared));
  PyValue L = TRY(py_mul(a, root));

  // The parity count needs indices in lowest terms: [2 2 2] would give odd = 0 and miss the
  // halving that BCC [1 1 1] gets.
  PyValue two = lit(2);
  PyValue u_odd = TRY(py_mod(u, two));
  PyValue v_odd = TRY(py_mod(v, two));
  PyValue w_odd = TRY(py_mod(w, two));
  const PyValue odd_flags[] = {u_odd, v_odd, w_odd};
  PyValue odd = TRY(py_sum_items(odd_flags));
  // The half vector is a lattice translation: body centre (BCC, all odd) or face
  // centre (FCC, two odd).
  bool half = (values_equal(structure, lit("BCC")) && values_equal(odd, lit(3))) ||
              (values_equal(structure, lit("FCC")) && values_equal(odd, lit(2)));
  // FCC [1 1 0] has two odd indices, so a·sqrt(2) becomes a·sqrt(2)/2.
  if (half) L = TRY(py_truediv(L, two));

  PyValue LD = TRY(py_truediv(lit(1), L));
  PyValue LD_per_nm = TRY(py_mul(LD, lit(1e-9)));
  PyValue repeat_nm = TRY(py_mul(L, lit(1e9)));
  PyValue factors = TRY(burgers_factor_table());
  PyValue f = TRY(py_getitem(factors, structure));
  PyValue fa = TRY(py_mul(f, a));
  PyValue LPF = TRY(py_mul(fa, LD));
  return finish_result(
      make_dict({{lit("LD_per_nm"), LD_per_nm}, {lit("LD"), LD}, {lit("repeat_nm"), repeat_nm}, {lit("LPF"), LPF}}));
}

}  // namespace ms
