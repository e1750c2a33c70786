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

TEST(Debye, Refusals) {
  const py::PyError positive =
      py::PyError::value("the Debye temperature and the temperature must be a positive number");
  EXPECT_EQ(debye_error(PyValue::from_int(343), PyValue::from_int(1)),
            py::PyError::value("T is below theta_D/300: use the low-temperature T^3 law"));
  EXPECT_EQ(debye_error(PyValue::from_int(0), PyValue::from_int(300)), positive);
  EXPECT_EQ(debye_error(PyValue::from_int(343), PyValue::from_int(-5)), positive);
  EXPECT_EQ(debye_error(PyValue::from_int(343), py::make_str("300")), positive);
  EXPECT_EQ(debye_error(PyValue::from_double(INFINITY), PyValue::from_int(300)), positive);
  EXPECT_EQ(debye_error(PyValue::from_int(1), PyValue::from_double(30000.0)), py::PyError::zero_division());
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
