/*
 * Splits a steel into microconstituents and total phases by two separate lever rules. The carbon
 * range is checked first, the side of the eutectoid then picks the proeutectoid phase, and the
 * totals are worked the same way on either side. The optional mass only scales the four fractions.
 */
#include "procedures/phase/iron_carbon_microconstituents.h"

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

// The lever rule just below the eutectoid: proeutectoid phase against pearlite (0.76 wt% C),
// and ferrite (0.022) against cementite (6.7) overall; with a mass, the mass of each.
PyResult iron_carbon_microconstituents(PyValue C0, PyValue mass) {
  // Both ends are excluded, and NaN or an infinity fails one of the comparisons, so the divisions
  // below see only finite contents.
  bool steel = TRY(py_lt(TRY(carbon_max_in_ferrite()), C0)) && TRY(py_lt(C0, lit(2.14)));
  if (!steel) return PyError::value("a steel: the carbon content must lie between 0.022 and 2.14 wt%");
  PyValue phase;
  PyValue W;
  // At exactly 0.76 this branch gives W = 0 and all pearlite, with ferrite still named as the
  // phase. At 0.35, W = 0.41/0.738, about 0.556.
  if (TRY(py_le(C0, TRY(eutectoid_carbon())))) {
    phase = lit("ferrite");
    PyValue above = TRY(py_sub(TRY(eutectoid_carbon()), C0));
    PyValue span = TRY(py_sub(TRY(eutectoid_carbon()), TRY(carbon_max_in_ferrite())));
    W = TRY(py_truediv(above, span));
  } else {
    phase = lit("cementite");
    PyValue beyond = TRY(py_sub(C0, TRY(eutectoid_carbon())));
    PyValue span = TRY(py_sub(TRY(cementite_carbon()), TRY(eutectoid_carbon())));
    W = TRY(py_truediv(beyond, span));
  }
  // The totals also count the ferrite and cementite within pearlite: at 0.35, total ferrite is
  // 6.35/6.678, about 0.951.
  PyValue short_of = TRY(py_sub(TRY(cementite_carbon()), C0));
  PyValue span = TRY(py_sub(TRY(cementite_carbon()), TRY(carbon_max_in_ferrite())));
  PyValue W_fe = TRY(py_truediv(short_of, span));
  PyValue W_pearlite = TRY(py_sub(lit(1), W));
  PyValue W_cementite = TRY(py_sub(lit(1), W_fe));
  PyValue fractions = outputs({{"W_proeutectoid", W},
                               {"W_pearlite", W_pearlite},
                               {"W_ferrite_total", W_fe},
                               {"W_cementite_total", W_cementite}});
  // The masses are multiplied out before finish_result, so they come from the unrounded fractions.
  if (!py_is(mass, PyValue::none())) {
    TRY(require_positive(lit("the mass"), {mass}));
    TRY(py_setitem(fractions, lit("m_proeutectoid"), TRY(py_mul(W, mass))));
    TRY(py_setitem(fractions, lit("m_pearlite"), TRY(py_mul(W_pearlite, mass))));
    TRY(py_setitem(fractions, lit("m_ferrite_total"), TRY(py_mul(W_fe, mass))));
    TRY(py_setitem(fractions, lit("m_cementite_total"), TRY(py_mul(W_cementite, mass))));
  }
  PyValue finished = TRY(finish_result(std::move(fractions)));
  // The phase is a word, not a number: it joins after the rounding.
  PyValue result = make_dict({});
  TRY(dict_update(result, finished));
  TRY(py_setitem(result, lit("proeutectoid_phase"), phase));
  return result;
}

}  // namespace ms
