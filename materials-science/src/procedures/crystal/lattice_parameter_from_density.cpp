/*
 * Finds the cell edge a from a density by way of the cell volume, then the atomic radius from a.
 * Both inputs are checked as positive before any division by rho. The hexagonal structure folds
 * its cell shape into the denominator; other structures take the cube root of the volume directly.
 */
#include "procedures/crystal/lattice_parameter_from_density.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// The inverse of theoretical_density: V_cell = n A / (rho N_A), a = V_cell^(1/3), R = a/f.
PyResult lattice_parameter_from_density(PyValue structure, PyValue rho, PyValue A) {
  TRY(require_positive(lit("the density"), {rho}));
  TRY(require_positive(lit("the molar mass"), {A}));
  PyValue third = TRY(py_truediv(lit(1), lit(3)));
  PyValue a;
  // With c tied to a, the volume is 1.5 * 1.7321 * 1.6330 * a^3, about 4.243 a^3, so one cube root
  // still yields a.
  if (values_equal(structure, lit("HCP"))) {
    // The prism 1.5 sqrt3 a^2 c at the ideal c = sqrt(8/3) a, the volume cell_volume uses.
    PyValue counts = TRY(atoms_per_cell_table());
    PyValue n = TRY(py_getitem(counts, lit("HCP")));
    PyValue m = TRY(py_mul(n, A));
    PyValue N_A = TRY(avogadro_constant());
    PyValue d = TRY(py_mul(rho, N_A));
    d = TRY(py_mul(d, lit(1.5)));
    PyValue root3 = TRY(sqrt_3());
    d = TRY(py_mul(d, root3));
    PyValue ideal_ratio = TRY(sqrt_8_over_3());
    d = TRY(py_mul(d, ideal_ratio));
    PyValue base = TRY(py_truediv(m, d));
    a = TRY(py_pow(base, third));
  } else {
    PyValue counts = TRY(atoms_per_cell_table());
    PyValue n = TRY(py_getitem(counts, structure));
    PyValue m = TRY(py_mul(n, A));
    PyValue N_A = TRY(avogadro_constant());
    PyValue d = TRY(py_mul(rho, N_A));
    PyValue V = TRY(py_truediv(m, d));
    a = TRY(py_pow(V, third));
  }
  PyValue factors = TRY(lattice_factor_table());
  PyValue f = TRY(py_getitem(factors, structure));
  // The factor f is a/R for the structure, hence the division.
  PyValue R = TRY(py_truediv(a, f));
  PyValue a_nm = TRY(py_mul(a, lit(1e9)));
  PyValue R_nm = TRY(py_mul(R, lit(1e9)));
  return finish_result(outputs({{"a", a}, {"a_nm", a_nm}, {"R_nm", R_nm}}));
}

}  // namespace ms
