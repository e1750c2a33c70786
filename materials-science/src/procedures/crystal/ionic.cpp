// Ionic crystals: the density of four cubic prototypes, Pauling's radius-ratio rule, and
// the space groups of common structures.
#include "procedures/common/constants.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/capabilities.h"
#include "procedures/crystal/literals.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// a = f (rc + ra), rho = n (Ac + k Aa) / (a^3 N_A).
PyResult ceramic_density(PyValue prototype, PyValue rc, PyValue ra, PyValue Ac, PyValue Aa) {
  TRY(require_positive(lit("the ionic radii"), make_tuple({rc, ra})));
  TRY(require_positive(lit("the molar masses"), make_tuple({Ac, Aa})));
  PyValue prototypes = TRY(ceramic_prototype_table());
  PyValue entry = TRY(py_getitem(prototypes, prototype));
  ValueVec nkf = TRY(unpack(entry, 3));
  const PyValue& n = nkf[0];
  const PyValue& k = nkf[1];
  const PyValue& f = nkf[2];
  PyValue contact = TRY(py_add(rc, ra));
  PyValue a = TRY(py_mul(f, contact));
  PyValue anions = TRY(py_mul(k, Aa));
  PyValue formula_mass = TRY(py_add(Ac, anions));
  PyValue m = TRY(py_mul(n, formula_mass));
  PyValue cube = TRY(py_pow(a, lit(3)));
  PyValue N_A = TRY(avogadro_constant());
  PyValue d = TRY(py_mul(cube, N_A));
  PyValue rho = TRY(py_truediv(m, d));
  PyValue a_nm = TRY(py_mul(a, lit(1e9)));
  PyValue rho_gcc = TRY(py_truediv(rho, lit(1000)));
  return finish_result(outputs({{"a", a}, {"a_nm", a_nm}, {"rho", rho}, {"rho_gcc", rho_gcc}}));
}

// The largest critical ratio not above rc/ra decides; below the first, two neighbours.
PyResult radius_ratio_coordination(PyValue rc, PyValue ra) {
  TRY(require_positive(lit("the ionic radii"), make_tuple({rc, ra})));
  PyValue ratio = TRY(py_truediv(rc, ra));
  if (TRY(py_le(lit(1), ratio)))
    return PyError::value("the cation must be smaller than the anion (rc/ra < 1) for the radius-ratio rules");
  PyValue CN = lit(2);
  PyValue geometry = lit("linear");
  PyValue table = TRY(radius_ratio_table());
  for (const PyValue& row : TRY(iterate(table))) {
    ValueVec entry = TRY(unpack(row, 3));
    if (TRY(py_le(entry[0], ratio))) {
      CN = entry[1];
      geometry = entry[2];
    }
  }
  // Only the ratio needs rounding; the comparisons above used it unrounded.
  PyValue shown = TRY(round_result_value(ratio));
  return outputs({{"ratio", shown}, {"CN", CN}, {"geometry", geometry}});
}

// International Tables number and Hermann-Mauguin symbol; the system from the number.
PyResult space_group(PyValue structure) {
  PyValue groups = TRY(space_group_table());
  PyValue entry = TRY(py_getitem(groups, structure));
  ValueVec number_symbol = TRY(unpack(entry, 2));
  const PyValue& number = number_symbol[0];
  const PyValue& symbol = number_symbol[1];
  struct SystemBound {
    int last_number;
    const char* name;
  };
  static constexpr SystemBound kSystems[] = {{2, "triclinic"},   {15, "monoclinic"}, {74, "orthorhombic"},
                                             {142, "tetragonal"}, {167, "trigonal"},  {194, "hexagonal"},
                                             {230, "cubic"}};
  PyValue crystal_system;
  for (const SystemBound& bound : kSystems) {
    if (TRY(py_le(number, lit(bound.last_number)))) {
      crystal_system = lit(bound.name);
      break;
    }
  }
  return outputs({{"number", number}, {"symbol", symbol}, {"crystal_system", crystal_system}});
}

}  // namespace ms
