#include "lib/helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "py/repr.h"

namespace zy::eng {
namespace {

using py::PyValue;

// Cv and Cv_over_3R of a successful call.
std::pair<double, double> debye(PyValue theta, PyValue t) {
  const PyValue args[] = {theta, t};
  py::PyResult r = call_helper("materials_science:debye_heat_capacity", args);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
  if (!r.ok()) return {NAN, NAN};
  const py::ValuePairs& items = r->dict().items;
  EXPECT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].first.str(), "Cv");
  EXPECT_EQ(items[1].first.str(), "Cv_over_3R");
  return {items[0].second.float_value(), items[1].second.float_value()};
}

py::PyError debye_error(PyValue theta, PyValue t) {
  const PyValue args[] = {theta, t};
  py::PyResult r = debye_heat_capacity(args);
  EXPECT_FALSE(r.ok());
  return r.ok() ? py::PyError{} : r.error();
}

TEST(Debye, WorkedValues) {
  EXPECT_EQ(debye(PyValue::from_int(343), PyValue::from_int(300)),
            std::make_pair(23.3862272812, 0.937572210223));
  EXPECT_EQ(debye(PyValue::from_int(343), PyValue::from_double(1e6)),
            std::make_pair(24.9433877077, 0.999999994118));
  // x_D exactly 300 is still computed (300 panels).
  EXPECT_EQ(debye(PyValue::from_int(300), PyValue::from_int(1)), std::make_pair(7.19914885396e-05, 2.8861952899e-06));
  // A bool counts as a number.
  EXPECT_EQ(debye(PyValue::from_bool(true), PyValue::from_int(1)), std::make_pair(23.7394237944, 0.951732135703));
  EXPECT_EQ(debye(PyValue::from_bool(true), PyValue::from_int(1)), debye(PyValue::from_double(1.0), PyValue::from_int(1)));
}

// Cv/3R against the Debye integral (3/x^3) * integral of t^4 e^t/(e^t - 1)^2 dt from 0 to x,
// evaluated once with mpmath (mp.dps = 60, mp.quad of the integrand written with mp.expm1,
// times 3R = 3 * 8.31446261815324) and rounded to 12 figures:
//   x = 1e-3:  Cv/3R = 0.999999950000001785714..., Cv = 24.9433866072903718...
//   x = 1e-5:  Cv/3R = 0.999999999995000000000017857..., Cv = 24.9433878543350030...
//   x = 1e-8:  Cv/3R = 0.999999999999999995, Cv = 24.9433878544597198...
//   x = 1e-12: Cv/3R = 1 - 5e-26, Cv = 24.94338785445972 to the last digit of 3R.
// 1e-3 lies above the end of the quadrature (3.371339845587423e-05), the others below it,
// where the series 1 - x^2/20 + x^4/560 takes over.
TEST(Debye, HighTemperatureAgainstTheDebyeIntegral) {
  struct Row {
    double x_d;
    double cv, cv_over_3r;
  };
  const Row rows[] = {
      {1e-3, 24.9433866073, 0.99999995},
      {1e-5, 24.9433878543, 0.999999999995},
      {1e-8, 24.9433878545, 1.0},
      {1e-12, 24.9433878545, 1.0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(debye(PyValue::from_double(343.0 * row.x_d), PyValue::from_int(343)),
              std::make_pair(row.cv, row.cv_over_3r))
        << row.x_d;
    EXPECT_EQ(debye(PyValue::from_int(1), PyValue::from_double(1.0 / row.x_d)), std::make_pair(row.cv, row.cv_over_3r))
        << row.x_d;
  }
}

TEST(Debye, TheClassicalLimitIsReachedWithoutAFault) {
  // Either side of the end of the quadrature, and as far as the float range goes.
  const double edge = 3.371339845587423e-05;
  const std::pair<double, double> just_above = debye(PyValue::from_double(edge), PyValue::from_int(1));
  const std::pair<double, double> just_below =
      debye(PyValue::from_double(std::nextafter(edge, 0.0)), PyValue::from_int(1));
  EXPECT_EQ(just_above, std::make_pair(24.943387853, 0.999999999943));
  EXPECT_EQ(just_below, std::make_pair(24.943387853, 0.999999999943));
  EXPECT_EQ(debye(PyValue::from_int(343), PyValue::from_double(1e9)), std::make_pair(24.9433878545, 1.0));
  EXPECT_EQ(debye(PyValue::from_int(343), PyValue::from_double(1.7e308)), std::make_pair(24.9433878545, 1.0));
  // theta_D / T below the smallest subnormal is 0: the limit itself.
  EXPECT_EQ(debye(PyValue::from_double(5e-324), PyValue::from_double(1e308)), std::make_pair(24.9433878545, 1.0));
  // Cv never passes 3R and never falls as T grows.
  double previous = 0.0;
  for (double T = 1e3; T <= 1e15; T *= 1.7) {
    const double cv = debye(PyValue::from_int(343), PyValue::from_double(T)).first;
    EXPECT_LE(cv, 24.9433878545) << T;
    EXPECT_GE(cv, previous) << T;
    previous = cv;
  }
}

TEST(Debye, Refusals) {
  const py::PyError positive =
      py::PyError::value("the Debye temperature and the temperature must be a positive number");
  EXPECT_EQ(debye_error(PyValue::from_int(343), PyValue::from_int(1)),
            py::PyError::value("T is below theta_D/300: use the low-temperature T^3 law"));
  EXPECT_EQ(debye_error(PyValue::from_int(0), PyValue::from_int(300)), positive);
  EXPECT_EQ(debye_error(PyValue::from_int(343), PyValue::from_int(-5)), positive);
  EXPECT_EQ(debye_error(PyValue::from_int(343), py::make_str("300")), positive);
  EXPECT_EQ(debye_error(PyValue::from_double(INFINITY), PyValue::from_int(300)), positive);
  // A huge int fails in float() with its own error, passed on unchanged.
  const PyValue huge = py::int_from_bigint(mpz_class(1) << 2000);
  EXPECT_EQ(debye_error(huge, PyValue::from_int(1)).kind, py::PyErrorKind::Overflow);
}

TEST(Helpers, Names) {
  const PyValue args[] = {PyValue::from_int(343), PyValue::from_int(300)};
  EXPECT_EQ(call_helper("materials_science:other", args).error(),
            py::PyError::unsupported("no hand-written materials_science.other"));
  EXPECT_EQ(call_helper("debye_heat_capacity", args).error(), py::PyError::unsupported("helper debye_heat_capacity"));
  EXPECT_EQ(call_helper("other:debye_heat_capacity:x", args).error(),
            py::PyError::unsupported("no hand-written other.debye_heat_capacity:x"));
}

TEST(Helpers, RoundTo12Figures) {
  EXPECT_EQ(round_to_12_figures(0.1 + 0.2), 0.3);
  EXPECT_EQ(round_to_12_figures(2.0 / 3.0), 0.666666666667);
  EXPECT_FALSE(std::signbit(round_to_12_figures(-0.0)));
  EXPECT_FALSE(std::signbit(round_to_12_figures(-1e-320 * 1e-10)));
  EXPECT_EQ(round_to_12_figures(-INFINITY), -INFINITY);
  EXPECT_TRUE(std::isnan(round_to_12_figures(NAN)));
}

}  // namespace
}  // namespace zy::eng
