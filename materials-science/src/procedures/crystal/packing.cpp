// Packing of hard spheres in the five structures, and the volume change of the BCC to
// FCC transformation.
#include "procedures/common/constants.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/capabilities.h"
#include "procedures/crystal/literals.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// APF = n (4/3) pi R^3 / V_cell with the edge written in R (R = 1).
PyResult atomic_packing_factor(PyValue structure) {
  PyValue factors = TRY(lattice_factor_table());
  // A name the table lacks ends the call here with the lookup's error, before any arithmetic.
  PyValue f = TRY(py_getitem(factors, structure));
  PyValue counts = TRY(atoms_per_cell_table());
  PyValue n = TRY(py_getitem(counts, structure));
  PyValue four_thirds = TRY(py_truediv(lit(4), lit(3)));
  PyValue t = TRY(py_mul(n, four_thirds));
  t = TRY(py_mul(t, lit(3.141592653589793)));
  // With R = 1 the sphere volume needs no R^3 factor, but the cell volume must then come from the
  // edge in units of R too. For FCC the edge is 2 sqrt2, so V = 22.63, t = 4 (4/3) pi = 16.76 and
  // apf = 0.74.
  PyValue V = TRY(cell_volume(structure, f));
  PyValue apf = TRY(py_truediv(t, V));
  PyValue neighbours = TRY(coordination_number_table());
  PyValue coordination = TRY(py_getitem(neighbours, structure));
  PyValue counts_again = TRY(atoms_per_cell_table());
  PyValue atoms_per_cell = TRY(py_getitem(counts_again, structure));
  return finish_result(outputs({{"apf", apf}, {"coordination", coordination}, {"atoms_per_cell", atoms_per_cell}}));
}

// Volume per atom: BCC (4R/sqrt3)^3 / 2, FCC (2 sqrt2 R)^3 / 4.
PyResult polymorphic_volume_change(PyValue R_bcc, PyValue R_fcc) {
  // Both radii are checked before use because V_B, built from R_bcc, is later a divisor.
  TRY(require_positive(lit("the atomic radii"), make_tuple({R_bcc, R_fcc})));
  PyValue four_r = TRY(py_mul(lit(4), R_bcc));
  PyValue root3 = TRY(sqrt_3());
  PyValue a_B = TRY(py_truediv(four_r, root3));
  PyValue cube_B = TRY(py_pow(a_B, lit(3)));
  PyValue V_B = TRY(py_truediv(cube_B, lit(2)));
  PyValue root2 = TRY(sqrt_2());
  PyValue k = TRY(py_mul(lit(2), root2));
  PyValue a_F = TRY(py_mul(k, R_fcc));
  PyValue cube_F = TRY(py_pow(a_F, lit(3)));
  PyValue V_F = TRY(py_truediv(cube_F, lit(4)));
  // The change is relative to BCC. With both radii equal to 1, V_B = 6.158 and V_F = 5.657, so the
  // result is -8.14 percent: a contraction.
  PyValue change = TRY(py_sub(V_F, V_B));
  change = TRY(py_truediv(change, V_B));
  PyValue volume_change_percent = TRY(py_mul(change, lit(100)));
  // The factor 1e27 turns cubic metres into cubic nanometres, so the radii must be given in
  // metres.
  PyValue V_atom_bcc_nm3 = TRY(py_mul(V_B, lit(1e27)));
  PyValue V_atom_fcc_nm3 = TRY(py_mul(V_F, lit(1e27)));
  return finish_result(outputs({{"volume_change_percent", volume_change_percent},
                                {"V_atom_bcc_nm3", V_atom_bcc_nm3},
                                {"V_atom_fcc_nm3", V_atom_fcc_nm3}}));
}

}  // namespace ms
