#include "procedures/polymers/degree_of_polymerization.h"

#include "procedures/common/formula.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"

namespace ms {

using namespace zy::py;

// m from the repeat-unit formula (g/mol); DP = Mn / m with Mn in kg/mol.
PyResult degree_of_polymerization(PyValue formula, PyValue Mn) {
  TRY(require_positive(lit("the number-average molecular weight"), {Mn}));
  PyValue m = TRY(molar_mass_of_formula(formula));
  // The reader takes zero counts ("C0"); a unit that weighs nothing has no degree of
  // polymerization, and is the user's input to correct rather than a defect.
  if (values_equal(m, lit(0))) return PyError::value("the repeat-unit formula has no mass (every count is zero)");
  PyValue DP = TRY(py_truediv(TRY(py_mul(Mn, lit(1000))), m));
  return finish_result(outputs({{"repeat_unit_g_mol", m}, {"DP", DP}}));
}

}  // namespace ms
