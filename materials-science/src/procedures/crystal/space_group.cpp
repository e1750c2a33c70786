#include "procedures/crystal/space_group.h"

#include "procedures/common/literals.h"
#include "procedures/crystal/structures.h"
#include "py/compare.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// International Tables number and Hermann-Mauguin symbol; the system from the number.
PyResult space_group(PyValue structure) {
  PyValue groups = TRY(space_group_table());
  PyValue entry = TRY(py_getitem(groups, structure));
  auto [number, symbol] = TRY(unpack<2>(entry));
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
