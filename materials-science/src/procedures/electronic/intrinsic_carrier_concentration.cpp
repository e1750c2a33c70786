/*
 * Computes both band-edge densities of states, the intrinsic density and the shift of the
 * intrinsic level from midgap. The work is done on ln(ni), from which ni and its base-10 logarithm
 * are derived separately. The shared header supplies the density-of-states formula.
 */
#include "procedures/electronic/intrinsic_carrier_concentration.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/electronic/semiconductor.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// ni = sqrt(Nc Nv) exp(-Eg/(2kT)), formed from its logarithm so that log10 ni stays
// finite where ni underflows; Ei - midgap = (3/4) k T ln(mh/me).
PyResult intrinsic_carrier_concentration(PyValue Eg, PyValue T, PyValue me, PyValue mh) {
  TRY(require_positive(lit("the band gap, temperature and effective masses"), {Eg, T, me, mh}));
  PyValue Nc = TRY(effective_density_of_states(me, T));
  PyValue Nv = TRY(effective_density_of_states(mh, T));
  PyValue log_NcNv = TRY(call_math("log", TRY(py_mul(Nc, Nv))));
  PyValue half_log = TRY(py_mul(lit(0.5), log_NcNv));
  PyValue two_k = TRY(py_mul(lit(2), TRY(boltzmann_constant())));
  PyValue two_kT = TRY(py_mul(two_k, T));
  // Eg must be in joules here, because k T is.
  PyValue gap_term = TRY(py_truediv(Eg, two_kT));
  PyValue ln_ni = TRY(py_sub(half_log, gap_term));
  // Can reach 0 while log10_ni stays usable: a 5.5 eV gap at 30 K with both mass ratios 1 gives
  // ln_ni near -1009, so exp returns 0 but log10_ni is about -438.
  PyValue ni = TRY(call_math("exp", ln_ni));
  PyValue log10_ni = TRY(py_truediv(ln_ni, TRY(call_math("log", lit(10)))));
  PyValue log10_Nc = TRY(call_math("log10", Nc));
  // Positive when mh > me and zero for equal masses. At 300 K with mh/me = 2 it is 0.75 * 25.85
  // meV * 0.693, about 13.4 meV.
  PyValue offset = TRY(py_mul(lit(0.75), TRY(boltzmann_constant())));
  offset = TRY(py_mul(offset, T));
  offset = TRY(py_mul(offset, TRY(call_math("log", TRY(py_truediv(mh, me))))));
  offset = TRY(py_truediv(offset, TRY(elementary_charge())));
  PyValue Ei_offset_meV = TRY(py_mul(offset, lit(1000)));
  return finish_result(outputs({{"Nc", Nc},
                                {"Nv", Nv},
                                {"ni", ni},
                                {"log10_ni", log10_ni},
                                {"log10_Nc", log10_Nc},
                                {"Ei_offset_meV", Ei_offset_meV}}));
}

}  // namespace ms
