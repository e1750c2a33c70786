/*
 * Solves a doped sample for its electron and hole densities and names the majority carrier. Inputs
 * are checked first, the shared solver in semiconductor.cpp then returns n and p, and the result
 * mapping is built from them. A temperature is optional and adds one more entry before
 * finish_result receives the mapping.
 */
#include "procedures/electronic/extrinsic_carrier_concentration.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/electronic/semiconductor.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

Result<bool> is_finite(const PyValue& v) { return py_truthy(TRY(zy::py::call_math("isfinite", v))); }

}  // namespace

// n - p = Nd - Na, n p = ni^2 (complete ionisation); E_F - E_i = kT ln(n/ni) with T.
PyResult extrinsic_carrier_concentration(PyValue Nd, PyValue Na, PyValue ni, PyValue T) {
  // Zero doping is allowed. NaN fails the ordering test and infinity fails the isfinite test, so
  // both end in the same refusal; the first failed check skips the later ones.
  bool doping_ok = TRY(py_le(lit(0), Nd));
  if (doping_ok) doping_ok = TRY(py_le(lit(0), Na));
  if (doping_ok) doping_ok = TRY(is_finite(Nd));
  if (doping_ok) doping_ok = TRY(is_finite(Na));
  if (!doping_ok) return PyError::value("the donor and acceptor concentrations must be zero or positive");
  TRY(require_positive(lit("the intrinsic concentration"), {ni}));
  auto [n, p] = TRY(unpack<2>(TRY(doped_carrier_concentrations(Nd, Na, ni))));
  PyValue log10_n = TRY(call_math("log10", n));
  PyValue log10_p = TRY(call_math("log10", p));
  // Exact comparisons of the unrounded values: equal doping reads "intrinsic" only when
  // ni^2/ni comes back bit for bit.
  const char* type = "intrinsic";
  if (TRY(py_lt(p, n))) {
    type = "n-type";
  } else if (TRY(py_lt(n, p))) {
    type = "p-type";
  }
  PyValue result =
      outputs({{"n", n}, {"p", p}, {"log10_n", log10_n}, {"log10_p", log10_p}, {"carrier_type", lit(type)}});
  if (!T.is_none()) {
    // T is checked after n and p are known, yet a bad T still refuses the whole call.
    TRY(require_positive(lit("the temperature"), {T}));
    PyValue kT = TRY(py_mul(TRY(boltzmann_constant()), T));
    PyValue Vt = TRY(py_truediv(kT, TRY(elementary_charge())));
    // Negative for p-type, where n < ni. For n = 1e22, ni = 1e16 and T = 300, ln(1e6) = 13.816
    // times 0.02585 V gives about 0.357 eV.
    PyValue ln = TRY(call_math("log", TRY(py_truediv(n, ni))));
    TRY(py_setitem(result, lit("EF_minus_Ei_eV"), TRY(py_mul(Vt, ln))));
  }
  return finish_result(std::move(result));
}

}  // namespace ms
