/*
 * Derives the junction potential from the majority densities on the two sides, and the depletion
 * widths when a relative permittivity is passed. Each side is solved as singly doped material by
 * the solver in semiconductor.cpp. The potential, its approximation and the thermal voltage are
 * returned in either case; the width entries are added to the same mapping afterwards.
 */
#include "procedures/electronic/pn_junction_built_in_potential.h"

#include "procedures/common/constants.h"
#include "procedures/common/literals.h"
#include "procedures/common/module_constant.h"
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

PyValue build_vacuum_permittivity() { return PyValue::from_double(8.8541878188e-12); }

}  // namespace

// V_bi = (kT/q) ln(n_n p_p / ni^2) from the charge-neutral majorities of each side, so it
// holds where a doping is not far above ni; the usual ln(Na Nd / ni^2) beside it. With a
// permittivity, W = sqrt(2 eps V_bi (1/Na + 1/Nd) / q) and its shares.
PyResult pn_junction_built_in_potential(PyValue Na, PyValue Nd, PyValue ni, PyValue T, PyValue eps_r) {
  TRY(require_positive(lit("Na, Nd, ni and T"), {Na, Nd, ni, T}));
  // Each call sets the opposite doping to zero. The tuples are ordered (n, p), so the majority is
  // the first element here and the second in the next call.
  auto [n_n, p_n] = TRY(unpack<2>(TRY(doped_carrier_concentrations(Nd, lit(0.0), ni))));
  auto [n_p, p_p] = TRY(unpack<2>(TRY(doped_carrier_concentrations(lit(0.0), Na, ni))));
  PyValue kT = TRY(py_mul(TRY(boltzmann_constant()), T));
  PyValue Vt = TRY(py_truediv(kT, TRY(elementary_charge())));
  PyValue product = TRY(py_mul(n_n, p_p));
  PyValue ni2 = TRY(py_mul(ni, ni));
  // Na = 1e23, Nd = 1e22, ni = 1e16 at 300 K gives ln(1e13) = 29.93 and about 0.774 V.
  PyValue V_bi = TRY(py_mul(Vt, TRY(call_math("log", TRY(py_truediv(product, ni2))))));
  PyValue ln_a = TRY(call_math("log", TRY(py_truediv(Na, ni))));
  PyValue ln_d = TRY(call_math("log", TRY(py_truediv(Nd, ni))));
  // Goes negative when the dopings lie below ni: with Na = Nd = ni/2 it is -1.39 Vt, while V_bi is
  // about +0.49 Vt.
  PyValue V_bi_approx = TRY(py_mul(Vt, TRY(py_add(ln_a, ln_d))));
  PyValue result = outputs({{"V_bi", V_bi}, {"V_bi_approx", V_bi_approx}, {"thermal_voltage", Vt}});
  if (!eps_r.is_none()) {
    TRY(require_positive(lit("the relative permittivity"), {eps_r}));
    // Doping far below ni can round the logarithm to zero, leaving no width to report. The test
    // has to precede the square root, which cannot take a negative argument.
    if (TRY(py_le(V_bi, lit(0)))) return PyError::value("no depletion region for a non-positive built-in potential");
    PyValue v = TRY(py_mul(lit(2), eps_r));
    v = TRY(py_mul(v, TRY(module_constant<build_vacuum_permittivity>())));
    v = TRY(py_mul(v, V_bi));
    v = TRY(py_truediv(v, TRY(elementary_charge())));
    PyValue inverse_sum = TRY(py_add(TRY(py_truediv(lit(1), Na)), TRY(py_truediv(lit(1), Nd))));
    PyValue W = TRY(call_math("sqrt", TRY(py_mul(v, inverse_sum))));
    TRY(py_setitem(result, lit("W"), W));
    TRY(py_setitem(result, lit("W_um"), TRY(py_mul(W, lit(1000000.0)))));
    // The lightly doped side takes the larger share, so that Nd x_n = Na x_p. With Na = 10 Nd, x_n
    // is 10/11 of W and x_p is 1/11.
    PyValue x_n = TRY(py_truediv(TRY(py_mul(W, Na)), TRY(py_add(Na, Nd))));
    TRY(py_setitem(result, lit("x_n_um"), TRY(py_mul(x_n, lit(1000000.0)))));
    PyValue x_p = TRY(py_truediv(TRY(py_mul(W, Nd)), TRY(py_add(Na, Nd))));
    TRY(py_setitem(result, lit("x_p_um"), TRY(py_mul(x_p, lit(1000000.0)))));
  }
  return finish_result(std::move(result));
}

}  // namespace ms
