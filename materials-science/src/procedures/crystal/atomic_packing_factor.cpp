#include "procedures/crystal/atomic_packing_factor.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// APF = n (4/3) pi R^3 / V_cell with the edge written in R (R = 1).
PyResult atomic_packing_factor(PyValue structure) {
  PyValue factors = TRY(lattice_factor_table());
  PyValue f = TRY(py_getitem(factors, structure));
  PyValue counts = TRY(atoms_per_cell_table());
  PyValue n = TRY(py_getitem(counts, structure));
  PyValue four_thirds = TRY(py_truediv(lit(4), lit(3)));
  PyValue t = TRY(py_mul(n, four_thirds));
  t = TRY(py_mul(t, lit(3.141592653589793)));
  PyValue V = TRY(cell_volume(structure, f));
  PyValue apf = TRY(py_truediv(t, V));
  PyValue neighbours = TRY(coordination_number_table());
  PyValue coordination = TRY(py_getitem(neighbours, structure));
  PyValue counts_again = TRY(atoms_per_cell_table());
  PyValue atoms_per_cell = TRY(py_getitem(counts_again, structure));
  return finish_result(outputs({{"apf", apf}, {"coordination", coordination}, {"atoms_per_cell", atoms_per_cell}}));
}

}  // namespace ms
