#include "procedures/common/fit_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "py/repr.h"

namespace ms {
namespace {

using namespace zy::py;

std::string fit(const std::vector<double>& xs, const std::vector<double>& ys) {
  PyResult r = fit_line(make_float_list(xs), make_float_list(ys));
  if (r.ok()) return py_repr(*r);
  return r.error().kind == PyErrorKind::Value ? r.error().message : py_error_debug(r.error());
}

TEST(FitLine, LeastSquaresWithCompensatedSums) {
  struct Case {
    std::vector<double> xs, ys;
    std::string expect;
  } cases[] = {
      {{1.0, 2.0, 3.0}, {2.0, 4.0, 6.0}, "(2.0, 0.0, 1.0)"},
      {{1.0, 2.0, 3.0, 4.0}, {2.1, 3.9, 6.2, 7.8}, "(1.94, 0.15000000000000036, 0.9956613756613756)"},
      {{0.0, 1.0}, {1.0, 1.0}, "(0.0, 1.0, 1.0)"},
      {{0.0, 1e-11}, {0.0, 1.0}, "(100000000000.0, 5.551115123125783e-17, 1.0)"},
      {{1.0, 1.0}, {1.0, 2.0}, "the x values must not all be equal"},
      {{1e12, 1e12 + 1}, {0.0, 1.0}, "the x values must not all be equal"},
      {{0.0, 1e-13}, {3.0, -4.0}, "the x values must not all be equal"},
      {{1.0}, {1.0}, "give at least two points"},
      {{1.0, 2.0}, {1.0}, "the two lists must have the same length"},
      {{}, {1.0}, "the two lists must have the same length"},
  };
  for (const Case& c : cases) EXPECT_EQ(fit(c.xs, c.ys), c.expect);
}

TEST(FitLine, IntItemsMeetFloatMeans) {
  PyValue xs = make_list({PyValue::from_int(1), PyValue::from_int(2), PyValue::from_int(3)});
  PyValue ys = make_list({PyValue::from_int(1), PyValue::from_int(3), PyValue::from_int(5)});
  EXPECT_EQ(py_repr(*fit_line(xs, ys)), "(2.0, -1.0, 1.0)");
  PyResult bad = fit_line(make_list({PyValue::from_double(1.0), make_str("x")}), make_float_list(std::vector<double>{1.0, 2.0}));
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().kind, PyErrorKind::Type);
}

}  // namespace
}  // namespace ms
