#include "procedures/composites/composite_rule_of_mixtures.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"

namespace ms {

using namespace zy::py;

// Isostrain (Voigt) E_l = Ef Vf + Em (1 - Vf); isostress (Reuss) multiplied out,
// E_t = Ef Em / (Vf Em + (1 - Vf) Ef), so that no reciprocal is taken.
PyResult composite_rule_of_mixtures(PyValue Ef, PyValue Em, PyValue Vf) {
  TRY(require_positive(lit("the moduli"), {Ef, Em}));
  TRY(require_fraction(lit("the fibre volume fraction"), Vf, PyValue::from_bool(false)));
  PyValue fibre = TRY(py_mul(Ef, Vf));
  PyValue Vm = TRY(py_sub(lit(1), Vf));
  PyValue E_long = TRY(py_add(fibre, TRY(py_mul(Em, Vm))));
  PyValue product = TRY(py_mul(Ef, Em));
  PyValue fibre_share = TRY(py_mul(Vf, Em));
  PyValue Vm_again = TRY(py_sub(lit(1), Vf));
  PyValue E_trans = TRY(py_truediv(product, TRY(py_add(fibre_share, TRY(py_mul(Vm_again, Ef))))));
  return finish_result(outputs({{"E_long_GPa", TRY(py_truediv(E_long, lit(1e9)))},
                                {"E_trans_GPa", TRY(py_truediv(E_trans, lit(1e9)))},
                                {"fiber_load_fraction", TRY(py_truediv(TRY(py_mul(Ef, Vf)), E_long))},
                                {"E_long", E_long},
                                {"E_trans", E_trans}}));
}

}  // namespace ms
