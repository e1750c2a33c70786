/*
 * Finds the atoms per area of a cubic lattice plane as atoms per volume times the spacing between
 * layers, then the share of that area covered by atom discs.
 */
#include "procedures/crystal/planar_density.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/density_indices.h"
#include "procedures/crystal/indices.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

PyResult planar_density(PyValue structure, PyValue h_in, PyValue k_in, PyValue l_in, PyValue a) {
  TRY(require_positive(lit("the lattice parameter"), {a}));
  auto [h, k, l] = TRY(reduced_triple(lit("the Miller indices"), h_in, k_in, l_in));

  PyValue N = TRY(sum_of_squares(h, k, l));
  PyValue root_N = TRY(math_sqrt(N));
  PyValue d = TRY(py_truediv(a, root_N));
  // A plane that is no reciprocal-lattice vector has a second layer halfway between.
  PyValue reciprocal = TRY(is_reciprocal_lattice_vector(structure, h, k, l));
  // The divisor 2 - b is 1 or 2. For FCC (1 0 0) with a = 4e-10 it is 2, so d drops to 2e-10 and
  // PD = 6.25e28 * 2e-10 = 1.25e19.
  PyValue b = lit(py_truthy(reciprocal) ? 1 : 0);
  PyValue halving = TRY(py_sub(lit(2), b));
  d = TRY(py_truediv(d, halving));

  PyValue atoms = TRY(atoms_per_cell_table());
  PyValue n = TRY(py_getitem(atoms, structure));
  PyValue volume = TRY(py_pow(a, lit(3)));
  PyValue per_volume = TRY(py_truediv(n, volume));
  PyValue PD = TRY(py_mul(per_volume, d));

  PyValue factors = TRY(burgers_factor_table());
  PyValue f = TRY(py_getitem(factors, structure));
  PyValue fa = TRY(py_mul(f, a));
  // The factor times a is the nearest-neighbour distance, so half of it is the radius of touching
  // spheres, as the packing fraction needs.
  PyValue R = TRY(py_truediv(fa, lit(2)));

  PyValue PD_per_nm2 = TRY(py_mul(PD, lit(1e-18)));
  PyValue PD_pi = TRY(py_mul(PD, lit(3.141592653589793)));
  PyValue PD_pi_R = TRY(py_mul(PD_pi, R));
  PyValue PPF = TRY(py_mul(PD_pi_R, R));
  return finish_result(make_dict({{lit("PD_per_nm2"), PD_per_nm2}, {lit("PD"), PD}, {lit("PPF"), PPF}}));
}

}  // namespace ms
