#include "procedures/crystal/theoretical_density.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// rho = n A / (V_cell N_A), a from R.
PyResult theoretical_density(PyValue structure, PyValue A, PyValue R) {
  TRY(require_positive(lit("the molar mass"), {A}));
  TRY(require_positive(lit("the atomic radius"), {R}));
  PyValue factors = TRY(lattice_factor_table());
  PyValue f = TRY(py_getitem(factors, structure));
  PyValue a = TRY(py_mul(f, R));
  PyValue counts = TRY(atoms_per_cell_table());
  PyValue n = TRY(py_getitem(counts, structure));
  PyValue m = TRY(py_mul(n, A));
  PyValue V = TRY(cell_volume(structure, a));
  PyValue N_A = TRY(avogadro_constant());
  PyValue d = TRY(py_mul(V, N_A));
  PyValue rho = TRY(py_truediv(m, d));
  PyValue rho_gcc = TRY(py_truediv(rho, lit(1000)));
  PyValue a_nm = TRY(py_mul(a, lit(1e9)));
  return finish_result(outputs({{"rho", rho}, {"rho_gcc", rho_gcc}, {"a_nm", a_nm}}));
}

}  // namespace ms
