// A capability body written the way generated procedures are: one runtime call per step
// of the formula, each wrapped in TRY so the first error is the body's result.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "num/number_text.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/repr.h"
#include "py/testing/values.h"

namespace zy::py {
namespace {

using namespace testing;

// Minimal stand-ins for the model's tables and helpers, enough for the body below.
PyValue lattice_factor_table() {
  // Each factor times the radius is the edge a of the cubic cell. For FCC and a radius of 1.28e-10
  // it is 2.828427 * 1.28e-10, about 3.62039e-10, which the body reports as 0.362 under a_nm.
  return make_dict({{S("SC"), F(2.0)}, {S("FCC"), F(2.0 * std::sqrt(2.0))}, {S("BCC"), F(4.0 / std::sqrt(3.0))}});
}
PyValue atoms_per_cell_table() { return make_dict({{S("SC"), I(1)}, {S("FCC"), I(4)}, {S("BCC"), I(2)}}); }
PyValue avogadro_constant() { return F(6.02214076e23); }

// Scans the pairs with values_equal, and a missing key gives a key error holding the key's repr,
// quotes included.
PyResult lookup(const PyValue& dict, const PyValue& key) {
  for (const auto& [k, v] : dict.dict().items)
    if (values_equal(k, key)) return v;
  return PyError::key(py_repr(key));
}

// The structure isn't used, since each cell in the tables is a cube.
PyResult cell_volume(const PyValue&, const PyValue& a) { return py_pow(a, I(3)); }

PyStatus require_positive(const char* name, const PyValue& x) {
  const auto v = to_float(x);
  // A failed conversion, a NaN, an infinity, zero and a negative number all give this one message.
  if (!v.ok() || !std::isfinite(*v) || !(*v > 0.0)) return PyError::value(std::string(name) + " must be a positive number");
  return Ok{};
}

PyResult finish_result(const PyValue& dict) {
  ValuePairs out;
  for (const auto& [k, v] : dict.dict().items) {
    const double x = TRY(to_float(v));
    // Goes through text with 12 significant digits and back, so noise in the last digits of a
    // double can't reach the expected strings.
    out.emplace_back(k, F(std::strtod(num::format_sig(x, 12).c_str(), nullptr)));
  }
  return make_dict(std::move(out));
}

// Density is n * A / (a^3 * N_A). With A in kg/mol and R in metres rho is in kg/m^3, so dividing
// by 1000 gives g/cm^3.
PyResult theoretical_density(PyValue structure, PyValue A, PyValue R) {
  TRY(require_positive("the molar mass", A));
  TRY(require_positive("the atomic radius", R));
  const PyValue f = TRY(lookup(lattice_factor_table(), structure));
  const PyValue a = TRY(py_mul(f, R));
  const PyValue n = TRY(lookup(atoms_per_cell_table(), structure));
  const PyValue m = TRY(py_mul(n, A));
  const PyValue V = TRY(cell_volume(structure, a));
  const PyValue N_A = avogadro_constant();
  const PyValue d = TRY(py_mul(V, N_A));
  const PyValue rho = TRY(py_truediv(m, d));
  return finish_result(make_dict({
      {S("rho"), rho},
      {S("rho_gcc"), TRY(py_truediv(rho, I(1000)))},
      {S("a_nm"), TRY(py_mul(a, F(1e9)))},
  }));
}

TEST(ProcedureShape, TheoreticalDensityWorkedExamples) {
  EXPECT_EQ(py_repr(*theoretical_density(S("FCC"), F(0.06355), F(1.28e-10))),
            "{'rho': 8895.2826897, 'rho_gcc': 8.8952826897, 'a_nm': 0.362038671968}");
  EXPECT_EQ(py_repr(*theoretical_density(S("BCC"), F(0.05585), F(1.241e-10))),
            "{'rho': 7879.32173529, 'rho_gcc': 7.87932173529, 'a_nm': 0.286596673626}");
  EXPECT_EQ(py_repr(lookup(*theoretical_density(S("BCC"), F(0.06355), F(1.28e-10)), S("rho")).value()),
            "8170.83889034");
}

TEST(ProcedureShape, FirstFailingStepIsTheResult) {
  // Both numbers are invalid, and the error names only the molar mass, which shows that the second
  // check was never reached. With valid numbers the unknown structure fails in the first lookup
  // instead.
  const PyResult r = theoretical_density(S("FCC"), F(0.0), F(-1.0));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), PyError::value("the molar mass must be a positive number"));
  EXPECT_EQ(theoretical_density(S("XYZ"), F(1.0), F(1.0)).error(), PyError::key("'XYZ'"));
}

}  // namespace
}  // namespace zy::py
