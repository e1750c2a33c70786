/*
 * Computes how densely atoms sit on the planes and along the directions of cubic crystals. Both
 * public functions check the lattice parameter first and then reduce the index triple, so
 * multiples of one triple give one answer. The plane path goes from layer spacing to atoms per
 * area, the direction path from repeat length to atoms per length. Each then scales its density by
 * the atom size from the same factor table to get a packing fraction.
 */
#include "procedures/crystal/planes_directions.h"

#include <array>
#include <utility>

#include "procedures/common/constants.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/indices.h"
#include "procedures/crystal/lattice.h"
#include "procedures/crystal/literals.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

// x, y, z = seq
Result<std::array<PyValue, 3>> unpack3(const PyValue& seq) {
  ValueVec items = TRY(iterate(seq));
  // The size check keeps the three fixed subscripts below within bounds.
  if (items.size() != 3) return PyError::value("unpack");
  return std::array<PyValue, 3>{items[0], items[1], items[2]};
}

// (x·x + y·y) + z·z, exact for ints.
PyResult sum_of_squares(const PyValue& x, const PyValue& y, const PyValue& z) {
  PyValue xx = TRY(py_mul(x, x));
  PyValue yy = TRY(py_mul(y, y));
  PyValue zz = TRY(py_mul(z, z));
  PyValue xy = TRY(py_add(xx, yy));
  return py_add(xy, zz);
}

// The triple divided by its greatest common divisor: (2 0 0) means the same as (1 0 0).
Result<std::array<PyValue, 3>> reduced_triple(const PyValue& name, const PyValue& x, const PyValue& y,
                                              const PyValue& z) {
  PyValue valid = TRY(validate_indices(name, make_tuple({x, y, z})));
  auto [i, j, k] = TRY(unpack3(valid));
  // Validation has already refused the all-zero triple, whose divisor would be 0. The divisor goes
  // into each index evenly, so floor division is exact for negative indices too.
  PyValue g = TRY(indices_gcd(make_tuple({i, j, k})));
  PyValue ri = TRY(py_floordiv(i, g));
  PyValue rj = TRY(py_floordiv(j, g));
  PyValue rk = TRY(py_floordiv(k, g));
  return std::array<PyValue, 3>{ri, rj, rk};
}

}  // namespace

PyResult planar_density(PyValue structure, PyValue h_in, PyValue k_in, PyValue l_in, PyValue a) {
  TRY(require_positive(lit("the lattice parameter"), make_tuple({a})));
  auto [h, k, l] = TRY(reduced_triple(lit("the Miller indices"), h_in, k_in, l_in));

  PyValue N = TRY(sum_of_squares(h, k, l));
  PyValue root_N = TRY(call_math("sqrt", N));
  PyValue d = TRY(py_truediv(a, root_N));
  // A plane that is no reciprocal-lattice vector has a second layer halfway between.
  PyValue reciprocal = TRY(is_reciprocal_lattice_vector(structure, h, k, l));
  // For BCC (1 0 0) with a = 2.866e-10 the flag is 0, so the spacing halves to 1.433e-10; (1 1 0)
  // keeps its full 2.027e-10.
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
  PyValue R = TRY(py_truediv(fa, lit(2)));

  PyValue PD_per_nm2 = TRY(py_mul(PD, lit(1e-18)));
  PyValue PD_pi = TRY(py_mul(PD, lit(3.141592653589793)));
  PyValue PD_pi_R = TRY(py_mul(PD_pi, R));
  PyValue PPF = TRY(py_mul(PD_pi_R, R));
  return finish_result(make_dict({{lit("PD_per_nm2"), PD_per_nm2}, {lit("PD"), PD}, {lit("PPF"), PPF}}));
}

PyResult linear_density(PyValue structure, PyValue u_in, PyValue v_in, PyValue w_in, PyValue a) {
  TRY(require_positive(lit("the lattice parameter"), make_tuple({a})));
  auto [u, v, w] = TRY(reduced_triple(lit("the direction indices"), u_in, v_in, w_in));

  PyValue length_squared = TRY(sum_of_squares(u, v, w));
  PyValue root = TRY(call_math("sqrt", length_squared));
  PyValue L = TRY(py_mul(a, root));

  PyValue two = lit(2);
  // Python's modulo gives 1 for -1 mod 2, so negative odd indices count as odd; a C++ remainder of
  // -1 would spoil the sum.
  PyValue u_odd = TRY(py_mod(u, two));
  PyValue v_odd = TRY(py_mod(v, two));
  PyValue w_odd = TRY(py_mod(w, two));
  PyValue odd = TRY(py_sum(make_list({u_odd, v_odd, w_odd})));
  // The half vector is a lattice translation: body centre (BCC, all odd) or face
  // centre (FCC, two odd).
  bool half = (values_equal(structure, lit("BCC")) && values_equal(odd, lit(3))) ||
              (values_equal(structure, lit("FCC")) && values_equal(odd, lit(2)));
  // BCC [1 1 1] with a = 2.866e-10 has L = 4.964e-10, halved to 2.482e-10. This must precede LD
  // and repeat_nm, which both derive from L.
  if (half) L = TRY(py_truediv(L, two));

  PyValue LD = TRY(py_truediv(lit(1), L));
  PyValue LD_per_nm = TRY(py_mul(LD, lit(1e-9)));
  PyValue repeat_nm = TRY(py_mul(L, lit(1e9)));
  PyValue factors = TRY(burgers_factor_table());
  PyValue f = TRY(py_getitem(factors, structure));
  PyValue fa = TRY(py_mul(f, a));
  // Here fa is one atom diameter, so the fraction reaches 1 where neighbours touch, as along FCC
  // [1 1 0].
  PyValue LPF = TRY(py_mul(fa, LD));
  return finish_result(
      make_dict({{lit("LD_per_nm"), LD_per_nm}, {lit("LD"), LD}, {lit("repeat_nm"), repeat_nm}, {lit("LPF"), LPF}}));
}

}  // namespace ms
