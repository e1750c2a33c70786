#include "procedures/diffraction/reflections.h"

#include <array>
#include <span>
#include <utility>

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/module_constant.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

// A coordinate 0 is the int, every other one a float, as the positions are written.
PyValue position(double x, double y, double z) {
  auto coordinate = [](double v) { return v == 0.0 ? lit(0) : lit(v); };
  return make_tuple({coordinate(x), coordinate(y), coordinate(z)});
}

PyValue build_structure_basis_table() {
  ValuePairs pairs;
  pairs.emplace_back(lit("SC"), make_list({position(0, 0, 0)}));
  pairs.emplace_back(lit("BCC"), make_list({position(0, 0, 0), position(0.5, 0.5, 0.5)}));
  pairs.emplace_back(
      lit("FCC"), make_list({position(0, 0, 0), position(0.5, 0.5, 0), position(0.5, 0, 0.5), position(0, 0.5, 0.5)}));
  pairs.emplace_back(lit("diamond"),
                     make_list({position(0, 0, 0), position(0.5, 0.5, 0), position(0.5, 0, 0.5), position(0, 0.5, 0.5),
                                position(0.25, 0.25, 0.25), position(0.75, 0.75, 0.25), position(0.75, 0.25, 0.75),
                                position(0.25, 0.75, 0.75)}));
  return make_dict(std::move(pairs));
}

Result<bool> remainder_is(const PyValue& n, int divisor, int remainder) {
  PyValue r = TRY(py_mod(n, lit(divisor)));
  return values_equal(r, lit(remainder));
}

PyResult sum_of_three(const PyValue& h, const PyValue& k, const PyValue& l) {
  PyValue s = TRY(py_add(h, k));
  return py_add(s, l);
}

// sum of math.<function>(2 pi (hx + ky + lz)) over the structure's positions.
PyResult phase_sum(PyResult (*function)(const PyValue&), const PyValue& structure, const PyValue& h, const PyValue& k,
                   const PyValue& l) {
  PyValue table = TRY(structure_basis_table());
  PyValue positions = TRY(py_getitem(table, structure));
  // The loop only reads the positions, so it walks them where they stand.
  return with_items(positions, [&](std::span<const PyValue> items) -> PyResult {
    ValueVec terms;
    terms.reserve(items.size());
    for (const PyValue& p : items) {
      // The table's positions are tuples of three, read where they stand; anything else
      // is unpacked as `x, y, z = p` unpacks it.
      std::array<PyValue, 3> unpacked;
      const bool in_place = p.is_tuple() && p.tuple().items.size() == 3;
      if (!in_place) unpacked = TRY(unpack<3>(p));
      const PyValue& x = in_place ? p.tuple().items[0] : unpacked[0];
      const PyValue& y = in_place ? p.tuple().items[1] : unpacked[1];
      const PyValue& z = in_place ? p.tuple().items[2] : unpacked[2];
      PyValue two_pi = TRY(py_mul(lit(2), lit(3.141592653589793)));
      PyValue hx = TRY(py_mul(h, x));
      PyValue ky = TRY(py_mul(k, y));
      PyValue s = TRY(py_add(hx, ky));
      PyValue lz = TRY(py_mul(l, z));
      s = TRY(py_add(s, lz));
      PyValue phase = TRY(py_mul(two_pi, s));
      terms.push_back(TRY(function(phase)));
    }
    return py_sum_items(terms);
  });
}

}  // namespace

PyResult structure_basis_table() { return module_constant<build_structure_basis_table>(); }

PyResult cubic_structure_factor(const PyValue& structure, const PyValue& h, const PyValue& k, const PyValue& l) {
  if (values_equal(structure, lit("SC"))) return lit(1.0);
  if (values_equal(structure, lit("BCC"))) {
    PyValue s = TRY(sum_of_three(h, k, l));
    return lit(TRY(remainder_is(s, 2, 0)) ? 2.0 : 0.0);
  }
  PyValue hp = TRY(py_mod(h, lit(2)));
  PyValue kp = TRY(py_mod(k, lit(2)));
  bool same = values_equal(hp, kp);
  if (same) {
    PyValue lp = TRY(py_mod(l, lit(2)));
    same = values_equal(kp, lp);
  }
  if (values_equal(structure, lit("FCC"))) return lit(same ? 4.0 : 0.0);
  // Diamond: the FCC lattice with a two-atom basis at (0 0 0) and (1/4 1/4 1/4).
  if (!same) return lit(0.0);
  PyValue h_odd = TRY(py_mod(h, lit(2)));
  if (py_truthy(h_odd)) {
    PyValue root = TRY(sqrt_2());
    return py_mul(lit(4), root);
  }
  PyValue s = TRY(sum_of_three(h, k, l));
  return lit(TRY(remainder_is(s, 4, 0)) ? 8.0 : 0.0);
}

PyResult structure_factor_from_basis(const PyValue& structure, const PyValue& h, const PyValue& k, const PyValue& l) {
  // Every position is a whole number of quarters, so each phase factor depends only on the
  // indices modulo 4. Reduced first, the phases stay exact for an index of any size; taken
  // as they stand, a half-index past about 2^22 leaves a float phase whose lost bits of angle
  // no longer cancel below 1e-9.
  PyValue h4 = TRY(py_mod(h, lit(4)));
  PyValue k4 = TRY(py_mod(k, lit(4)));
  PyValue l4 = TRY(py_mod(l, lit(4)));
  PyValue C = TRY(phase_sum(math_cos, structure, h4, k4, l4));
  PyValue S = TRY(phase_sum(math_sin, structure, h4, k4, l4));
  PyValue both[] = {C, S};
  PyValue F = TRY(py_hypot(both));
  // An extinct reflection cancels only to within rounding (FCC (1 0 0) leaves about 2e-16).
  if (TRY(py_lt(F, lit(1e-9)))) return lit(0.0);
  return F;
}

}  // namespace ms
