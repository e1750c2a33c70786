#include "procedures/crystal/polymorphic_volume_change.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"

namespace ms {

using namespace zy::py;

// Volume per atom: BCC (4R/sqrt3)^3 / 2, FCC (2 sqrt2 R)^3 / 4.
PyResult polymorphic_volume_change(PyValue R_bcc, PyValue R_fcc) {
  TRY(require_positive(lit("the atomic radii"), {R_bcc, R_fcc}));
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
  PyValue change = TRY(py_sub(V_F, V_B));
  change = TRY(py_truediv(change, V_B));
  PyValue volume_change_percent = TRY(py_mul(change, lit(100)));
  PyValue V_atom_bcc_nm3 = TRY(py_mul(V_B, lit(1e27)));
  PyValue V_atom_fcc_nm3 = TRY(py_mul(V_F, lit(1e27)));
  return finish_result(outputs({{"volume_change_percent", volume_change_percent},
                                {"V_atom_bcc_nm3", V_atom_bcc_nm3},
                                {"V_atom_fcc_nm3", V_atom_fcc_nm3}}));
}

}  // namespace ms
