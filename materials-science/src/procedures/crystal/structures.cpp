#include "procedures/crystal/structures.h"

#include <utility>

#include "procedures/common/literals.h"
#include "procedures/common/module_constant.h"
#include "py/arith.h"
#include "py/compare.h"

namespace ms {

using namespace zy::py;

namespace {

// Literal doubles rather than run-time square roots: the tables must hold these exact
// values on every thread (sqrt(8)/sqrt(3), for one, lands one unit in the last place higher).
PyValue build_sqrt_3() { return lit(1.7320508075688772); }
PyValue build_sqrt_8_over_3() { return lit(1.632993161855452); }

PyValue build_lattice_factor_table() {
  ValuePairs pairs;
  pairs.emplace_back(lit("SC"), lit(2.0));
  pairs.emplace_back(lit("BCC"), lit(2.3094010767585034));
  pairs.emplace_back(lit("FCC"), lit(2.8284271247461903));
  pairs.emplace_back(lit("diamond"), lit(4.618802153517007));
  pairs.emplace_back(lit("HCP"), lit(2.0));
  return make_dict(std::move(pairs));
}

PyValue build_atoms_per_cell_table() {
  ValuePairs pairs;
  pairs.emplace_back(lit("SC"), lit(1));
  pairs.emplace_back(lit("BCC"), lit(2));
  pairs.emplace_back(lit("FCC"), lit(4));
  pairs.emplace_back(lit("diamond"), lit(8));
  pairs.emplace_back(lit("HCP"), lit(6));
  return make_dict(std::move(pairs));
}

PyValue build_coordination_number_table() {
  ValuePairs pairs;
  pairs.emplace_back(lit("SC"), lit(6));
  pairs.emplace_back(lit("BCC"), lit(8));
  pairs.emplace_back(lit("FCC"), lit(12));
  pairs.emplace_back(lit("diamond"), lit(4));
  pairs.emplace_back(lit("HCP"), lit(12));
  return make_dict(std::move(pairs));
}

PyValue build_ceramic_prototype_table() {
  ValuePairs pairs;
  pairs.emplace_back(lit("rocksalt"), make_tuple({lit(4), lit(1), lit(2.0)}));
  pairs.emplace_back(lit("CsCl"), make_tuple({lit(1), lit(1), lit(1.1547005383792517)}));
  pairs.emplace_back(lit("zincblende"), make_tuple({lit(4), lit(1), lit(2.3094010767585034)}));
  pairs.emplace_back(lit("fluorite"), make_tuple({lit(4), lit(2), lit(2.3094010767585034)}));
  return make_dict(std::move(pairs));
}

PyValue build_radius_ratio_table() {
  // The exact critical ratios (2/sqrt3 - 1, sqrt(3/2) - 1, sqrt2 - 1, sqrt3 - 1), not the
  // three-digit forms the method text shows.
  return make_list({
      make_tuple({lit(0.15470053837925168), lit(3), lit("triangular")}),
      make_tuple({lit(0.22474487139158894), lit(4), lit("tetrahedral")}),
      make_tuple({lit(0.41421356237309515), lit(6), lit("octahedral")}),
      make_tuple({lit(0.7320508075688772), lit(8), lit("cubic")}),
  });
}

PyValue build_space_group_table() {
  ValuePairs pairs;
  auto add = [&](const char* key, int number, const char* symbol) {
    pairs.emplace_back(lit(key), make_tuple({lit(number), lit(symbol)}));
  };
  add("SC", 221, "Pm-3m");
  add("BCC", 229, "Im-3m");
  add("FCC", 225, "Fm-3m");
  add("HCP", 194, "P6_3/mmc");
  add("diamond", 227, "Fd-3m");
  add("rocksalt", 225, "Fm-3m");
  add("CsCl", 221, "Pm-3m");
  add("zincblende", 216, "F-43m");
  add("fluorite", 225, "Fm-3m");
  return make_dict(std::move(pairs));
}

}  // namespace

PyResult sqrt_3() { return module_constant<build_sqrt_3>(); }
PyResult sqrt_8_over_3() { return module_constant<build_sqrt_8_over_3>(); }
PyResult lattice_factor_table() { return module_constant<build_lattice_factor_table>(); }
PyResult atoms_per_cell_table() { return module_constant<build_atoms_per_cell_table>(); }
PyResult coordination_number_table() { return module_constant<build_coordination_number_table>(); }
PyResult ceramic_prototype_table() { return module_constant<build_ceramic_prototype_table>(); }
PyResult radius_ratio_table() { return module_constant<build_radius_ratio_table>(); }
PyResult space_group_table() { return module_constant<build_space_group_table>(); }

PyResult cell_volume(const PyValue& structure, const PyValue& a) {
  if (values_equal(structure, lit("HCP"))) {
    // (3 sqrt3 / 2) a^2 c with c = sqrt(8/3) a, as exactly these products.
    PyValue root3 = TRY(sqrt_3());
    PyValue t = TRY(py_mul(lit(1.5), root3));
    t = TRY(py_mul(t, a));
    t = TRY(py_mul(t, a));
    PyValue ideal_ratio = TRY(sqrt_8_over_3());
    PyValue c = TRY(py_mul(ideal_ratio, a));
    return py_mul(t, c);
  }
  return py_pow(a, lit(3));
}

}  // namespace ms
