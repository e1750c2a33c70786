#include "procedures/phase/eutectic_microconstituents.h"

#include <utility>

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/phase/compositions.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/dictset.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// The lever rule just above the eutectic (primary phase against liquid of C_E) and just
// below it (alpha against beta).
PyResult eutectic_microconstituents(PyValue C0, PyValue C_alpha, PyValue C_E, PyValue C_beta) {
  if (!(TRY(py_lt(C_alpha, C_E)) && TRY(py_lt(C_E, C_beta))))
    return PyError::value("compositions must satisfy C_alpha < C_E < C_beta");
  TRY(require_between_compositions(lit("C0"), C0, C_alpha, C_beta, PyValue::from_bool(true)));
  TRY(require_finite(lit("the compositions"), {C0, C_alpha, C_E, C_beta}));
  for (const auto& [symbol, value] :
       {std::pair{"C0", &C0}, std::pair{"C_alpha", &C_alpha}, std::pair{"C_E", &C_E}, std::pair{"C_beta", &C_beta}})
    TRY(require_percent_composition(symbol, *value));
  PyValue phase;
  PyValue W;
  if (TRY(py_le(C0, C_E))) {
    phase = lit("alpha");
    PyValue above = TRY(py_sub(C_E, C0));
    PyValue span = TRY(py_sub(C_E, C_alpha));
    W = TRY(py_truediv(above, span));
  } else {
    phase = lit("beta");
    PyValue beyond = TRY(py_sub(C0, C_E));
    PyValue span = TRY(py_sub(C_beta, C_E));
    W = TRY(py_truediv(beyond, span));
  }
  PyValue short_of = TRY(py_sub(C_beta, C0));
  PyValue span = TRY(py_sub(C_beta, C_alpha));
  PyValue W_a = TRY(py_truediv(short_of, span));
  PyValue W_eutectic = TRY(py_sub(lit(1), W));
  PyValue W_beta = TRY(py_sub(lit(1), W_a));
  PyValue finished = TRY(finish_result(
      outputs({{"W_primary", W}, {"W_eutectic", W_eutectic}, {"W_alpha_total", W_a}, {"W_beta_total", W_beta}})));
  // The phase is a word, not a number: it joins after the rounding.
  PyValue result = make_dict({});
  TRY(dict_update(result, finished));
  TRY(py_setitem(result, lit("primary_phase"), phase));
  return result;
}

}  // namespace ms
