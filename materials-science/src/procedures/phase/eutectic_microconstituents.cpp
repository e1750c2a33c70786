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
// below it (alpha against beta). The primary phase and the eutectic take only the end of
// the tie line on the alloy's side, so a question that states that end alone is answered
// for them; the totals of alpha and beta need both ends.
PyResult eutectic_microconstituents(PyValue C0, PyValue C_alpha, PyValue C_E, PyValue C_beta) {
  const bool has_alpha = !C_alpha.is_none();
  const bool has_beta = !C_beta.is_none();
  if ((has_alpha && !TRY(py_lt(C_alpha, C_E))) || (has_beta && !TRY(py_lt(C_E, C_beta))))
    return PyError::value("compositions must satisfy C_alpha < C_E < C_beta");
  if (has_alpha && has_beta) {
    TRY(require_between_compositions(lit("C0"), C0, C_alpha, C_beta, PyValue::from_bool(true)));
  } else if (TRY(py_le(C0, C_E))) {
    if (!has_alpha) return PyError::value("a hypoeutectic alloy needs the composition of alpha");
    if (!TRY(py_lt(C_alpha, C0))) return PyError::value("C0 must lie between the two phase compositions");
  } else {
    if (!has_beta) return PyError::value("a hypereutectic alloy needs the composition of beta");
    if (!TRY(py_lt(C0, C_beta))) return PyError::value("C0 must lie between the two phase compositions");
  }
  // An end not stated stands in as the eutectic itself, which every check holds already.
  TRY(require_finite(lit("the compositions"), {C0, has_alpha ? C_alpha : C_E, C_E, has_beta ? C_beta : C_E}));
  for (const auto& [symbol, value] :
       {std::pair{"C0", &C0}, std::pair{"C_alpha", &C_alpha}, std::pair{"C_E", &C_E}, std::pair{"C_beta", &C_beta}})
    if (!value->is_none()) TRY(require_percent_composition(symbol, *value));
  const bool hypo = TRY(py_le(C0, C_E));
  PyValue phase;
  PyValue W;
  if (hypo) {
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
  PyValue fractions = outputs({{"W_primary", W}, {"W_eutectic", TRY(py_sub(lit(1), W))}});
  if (has_alpha && has_beta) {
    PyValue short_of = TRY(py_sub(C_beta, C0));
    PyValue span = TRY(py_sub(C_beta, C_alpha));
    PyValue W_a = TRY(py_truediv(short_of, span));
    TRY(py_setitem(fractions, lit("W_alpha_total"), W_a));
    TRY(py_setitem(fractions, lit("W_beta_total"), TRY(py_sub(lit(1), W_a))));
  }
  PyValue finished = TRY(finish_result(std::move(fractions)));
  // The phase is a word, not a number: it joins after the rounding.
  PyValue result = make_dict({});
  TRY(dict_update(result, finished));
  TRY(py_setitem(result, lit("primary_phase"), phase));
  return result;
}

}  // namespace ms
