#include "procedures/polymers/copolymer_degree_of_polymerization.h"

#include "procedures/common/formula.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"

namespace ms {

using namespace zy::py;

// m = f1 m1 + (1 - f1) m2 from the two repeat-unit formulas (g/mol); DP = Mn / m.
PyResult copolymer_degree_of_polymerization(PyValue formula1, PyValue formula2, PyValue f1, PyValue Mn) {
  TRY(require_fraction(lit("the mole fraction of repeat unit 1"), f1, PyValue::from_bool(true)));
  TRY(require_positive(lit("Mn"), {Mn}));
  PyValue m1 = TRY(molar_mass_of_formula(formula1));
  PyValue m2 = TRY(molar_mass_of_formula(formula2));
  PyValue a = TRY(py_mul(f1, m1));
  PyValue b = TRY(py_sub(lit(1), f1));
  PyValue c = TRY(py_mul(b, m2));
  PyValue m_avg = TRY(py_add(a, c));
  // Zero counts ("C0") read as a unit of no mass; when the mole fraction leaves only such
  // units, there is nothing to divide by.
  if (values_equal(m_avg, lit(0)))
    return PyError::value("the repeat-unit formulas have no mass at this mole fraction (every count is zero)");
  PyValue DP = TRY(py_truediv(TRY(py_mul(Mn, lit(1000))), m_avg));
  return finish_result(outputs({{"m_avg_g_mol", m_avg}, {"DP", DP}}));
}

}  // namespace ms
