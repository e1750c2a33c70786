/*
 * Checks the cell geometry from validation through metric and inverse to angles, comparing results
 * as text so that the last digit of a float and the wording of an error both count. The small
 * metric builders in the middle feed the inverse, dot product and angle tests. Several cases sit
 * just either side of a numeric limit, so a reordered product or a changed threshold in the tested
 * code can show up here.
 */
#include "procedures/crystal/lattice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "py/repr.h"
#include "py/testing/values.h"

namespace ms {
namespace {

using namespace zy::py;
using namespace zy::py::testing;

// Comparisons with NaN are false, so a NaN angle fails the 0 < x test in validate_cell and is
// refused there.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Lengths are wrapped as floats, but angles stay PyValue so that a case can pass an int, a float
// or even text.
PyResult cell(double a, double b, double c, PyValue alpha, PyValue beta, PyValue gamma) {
  return validate_cell(F(a), F(b), F(c), alpha, beta, gamma);
}

// The factor depends on the angles alone, which is why edges of 1e-54 still give 1.0. For three
// angles of 60 degrees it is 1 - 3 * 0.25 + 2 * 0.125 = 0.5. At 179.9999 degrees it is the squared
// sine, about 3.05e-12, just above the 1e-12 cutoff.
TEST(ValidateCell, VolumeFactor) {
  EXPECT_EQ(show(cell(5e-10, 6e-10, 7e-10, I(90), I(100), I(90))), "float:0.9698463103929542");
  EXPECT_EQ(show(cell(1, 1, 1, I(90), I(90), I(90))), "float:1.0");
  EXPECT_EQ(show(cell(1, 1, 1, I(60), I(60), I(60))), "float:0.49999999999999983");
  EXPECT_EQ(show(cell(1, 1, 1, I(90), I(90), F(179.9999))), "float:3.0462299349665045e-12");
  EXPECT_TRUE(cell(1, 1, 1, I(90), I(90), F(0.0001)).ok());
  EXPECT_EQ(show(cell(1e-54, 1e-54, 1e-54, I(90), I(90), I(90))), "float:1.0");
}

// Halving the distance to 180 degrees quarters the factor to about 7.6e-13, now under the cutoff.
// Three angles of 120 give 1 - 0.75 - 0.25 = 0, a flat cell, and three of 150 give a negative
// value. The text angle shows that a failed comparison comes back as its own error.
TEST(ValidateCell, Refusals) {
  const std::string incompatible = "Value(\"the cell angles are incompatible (no cell has them)\")";
  const std::string angles = "Value(\"cell angles must lie between 0 and 180 degrees\")";
  const std::string lengths = "Value(\"the cell lengths must be a positive number\")";
  struct Case {
    PyResult got;
    std::string want;
  };
  const Case cases[] = {
      {cell(1, 1, 1, I(90), I(90), F(179.99995)), incompatible},
      {cell(1, 1, 1, I(90), I(90), F(0.00005)), incompatible},
      {cell(1, 1, 1, I(120), I(120), I(120)), incompatible},
      {cell(1, 1, 1, I(60), I(60), I(120)), incompatible},
      {cell(1, 1, 1, I(150), I(150), I(150)), incompatible},
      {cell(1, 1, 1, I(0), I(90), I(90)), angles},
      {cell(1, 1, 1, I(90), I(180), I(90)), angles},
      {cell(1, 1, 1, I(90), I(90), F(kNaN)), angles},
      {cell(1, 1, 1, F(kInf), I(90), I(90)), angles},
      {cell(0, 1, 1, I(90), I(90), I(90)), lengths},
      {cell(1, -1, 1, I(0), I(90), I(90)), lengths},  // lengths are looked at first
      {cell(1, 1, kNaN, I(90), I(90), I(90)), lengths},
      {cell(1, 1, 1, S("90"), I(90), I(90)), "Type(\"'<' not supported\")"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(c.got), c.want);
}

TEST(ValidateIndices, WholeNumbersBecomeInts) {
  EXPECT_EQ(show(validate_indices(S("the Miller indices"), T({F(2.0), I(1), B(true)}))), "list:[2, 1, 1]");
  EXPECT_EQ(show(validate_indices(S("the Miller indices"), L({I(-1), I(0), Big("100000000000000000000")}))),
            "list:[-1, 0, 100000000000000000000]");
  struct Case {
    PyValue group;
    std::string want;
  };
  // The order of checks decides the message. 0.5 truncates to 0 but is refused as not whole before
  // the all-zero test can see it. NaN and infinity fail inside the int conversion, so they carry
  // its error and not the named one. An empty group counts as all zero because no element clears
  // the flag.
  const Case cases[] = {
      {T({I(1), F(2.5), I(0)}), "Value(\"the first plane must be whole numbers\")"},
      {T({I(0), F(0.5), I(0)}), "Value(\"the first plane must be whole numbers\")"},
      {T({I(1), S("2"), I(0)}), "Value(\"the first plane must be whole numbers\")"},
      {T({I(1), Q(1, 2), I(0)}), "Value(\"the first plane must be whole numbers\")"},
      {T({I(1), PyValue::none(), I(0)}), "Value(\"the first plane must be whole numbers\")"},
      {T({I(0), I(0), I(0)}), "Value(\"the first plane must not all be zero\")"},
      {T({F(0.0), I(0), F(-0.0)}), "Value(\"the first plane must not all be zero\")"},
      {T({}), "Value(\"the first plane must not all be zero\")"},
      {T({I(1), F(kNaN), I(0)}), "Value(\"cannot convert float NaN to integer\")"},
      {T({I(1), F(kInf), I(0)}), "Overflow"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(validate_indices(S("the first plane"), c.group)), c.want);
}

// These builders dereference the result with no error check, so their arguments must describe a
// valid cell.
PyValue cubic_metric() { return *cell_metric(F(4e-10), F(4e-10), F(4e-10), I(90), I(90), I(90)); }
PyValue hexagonal_metric() { return *cell_metric(F(3e-10), F(3e-10), F(5e-10), I(90), I(90), I(120)); }
// Integer entries keep dot products over whole indices exact, with an int result.
PyValue unit_metric() { return L({L({I(1), I(0), I(0)}), L({I(0), I(1), I(0)}), L({I(0), I(0), I(1)})}); }

// The hexagonal off-diagonal entry is 9e-20 * cos 120 = -4.5e-20, and the cubic inverse is 1 /
// 1.6e-19 = 6.25e18, each up to rounding.
TEST(CellMetric, CubicAndHexagonal) {
  EXPECT_EQ(py_repr(cubic_metric()),
            "[[1.6000000000000002e-19, 0.0, 0.0], [0.0, 1.6000000000000002e-19, 0.0], "
            "[0.0, 0.0, 1.6000000000000002e-19]]");
  EXPECT_EQ(show(reciprocal_metric(cubic_metric())),
            "list:[[6.249999999999999e+18, 0.0, 0.0], [0.0, 6.249999999999999e+18, 0.0], "
            "[0.0, 0.0, 6.249999999999999e+18]]");
  EXPECT_EQ(py_repr(hexagonal_metric()),
            "[[9e-20, -4.4999999999999983e-20, 0.0], [-4.4999999999999983e-20, 9e-20, 0.0], "
            "[0.0, 0.0, 2.5e-19]]");
}

// Edges of 1e-54 give diagonal entries of 1e-108 and a determinant of 1e-324, which rounds to zero
// in a double and is refused. Doubling the edges gives 6.4e-323, still a positive subnormal
// number. validate_cell cannot catch this, as its factor leaves the lengths out.
TEST(ReciprocalMetric, UnderflowingCellIsRefused) {
  PyValue tiny = *cell_metric(F(1e-54), F(1e-54), F(1e-54), I(90), I(90), I(90));
  EXPECT_EQ(show(reciprocal_metric(tiny)),
            "Value(\"the cell parameters do not form a cell (the angles are incompatible)\")");
  PyValue small = *cell_metric(F(2e-54), F(2e-54), F(2e-54), I(90), I(90), I(90));
  EXPECT_TRUE(reciprocal_metric(small).ok());
}

// Three unequal edges and no right angle leave no metric entry at zero, so a swapped index or sign
// in the adjugate would show.
TEST(ReciprocalMetric, InvertsAGeneralMetric) {
  PyValue G = *cell_metric(F(5.0), F(6.0), F(7.0), I(80), I(100), I(110));
  PyValue Gs = *reciprocal_metric(G);
  // G* G is the identity to rounding.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Row i of the inverse times column j of the metric.
      double s = 0.0;
      for (int k = 0; k < 3; ++k)
        s += Gs.list().items[i].list().items[k].float_value() * G.list().items[k].list().items[j].float_value();
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14);
    }
  }
}

TEST(AngleFromMetric, Table) {
  PyValue recip = *reciprocal_metric(cubic_metric());
  struct Case {
    PyValue G, u, v;
    std::string want;
  };
  // The first case has cosine 1/3 and takes the direct formula. The 1000 1 0 case has a squared
  // sine of about 1e-6, under the 1e-2 limit, and goes through the cross product. For -3000 3 0
  // against 1000 -1 0 that product is exactly zero, so the sign of the dot product alone picks
  // 180. A two-element vector fails when its third item is read.
  const Case cases[] = {
      {recip, L({I(1), I(1), I(1)}), L({I(1), I(1), I(-1)}), "float:70.52877936550931"},
      {hexagonal_metric(), L({I(1), I(0), I(0)}), L({I(0), I(1), I(0)}), "float:119.99999999999999"},
      {unit_metric(), L({I(1), I(0), I(0)}), L({I(1), I(1), I(1)}), "float:54.735610317245346"},
      {unit_metric(), L({I(1), I(0), I(0)}), L({I(0), I(1), I(0)}), "float:90.0"},
      {unit_metric(), L({I(1), I(0), I(0)}), L({I(2), I(0), I(0)}), "float:0.0"},
      // Nearly parallel: uu vv - x^2 keeps few digits (0.05729576041010601, and 0.0 or 180.0
      // past a sine of 1e-6); the cross product of the indices keeps them all.
      {recip, L({I(1000), I(1), I(0)}), L({I(1), I(0), I(0)}), "float:0.05729576041450061"},
      {recip, L({I(10000000), I(1), I(0)}), L({I(1), I(0), I(0)}), "float:5.729577951308213e-06"},
      {recip, L({I(-10000000), I(1), I(0)}), L({I(1), I(0), I(0)}), "float:179.99999427042206"},
      {recip, L({I(2000), I(1), I(1)}), L({I(2000), I(1), I(0)}), "float:0.028647883788232714"},
      {recip, L({I(-3000), I(3), I(0)}), L({I(1000), I(-1), I(0)}), "float:180.0"},
      {unit_metric(), L({I(1), I(0), I(0)}), L({I(-1), I(0), I(0)}), "float:180.0"},
      {unit_metric(), L({I(1), I(0)}), L({I(1), I(0), I(0)}), "Index"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(angle_from_metric(c.G, c.u, c.v)), c.want);
}

// The integer case is 4 + 10 + 18 = 32. In the float case doubles near 1e16 are 2 apart, so adding
// 1 left to right is lost and would end at 0.0.
TEST(MetricDot, ExactOverIntsCompensatedOverFloats) {
  EXPECT_EQ(show(metric_dot(unit_metric(), L({I(1), I(2), I(3)}), L({I(4), I(5), I(6)}))), "int:32");
  // Python's sum keeps the small term that plain addition loses.
  PyValue G = L({L({F(1e16), I(0), I(0)}), L({I(0), F(1.0), I(0)}), L({I(0), I(0), F(-1e16)})});
  EXPECT_EQ(show(metric_dot(G, L({I(1), I(1), I(1)}), L({I(1), I(1), I(1)}))), "float:1.0");
}


TEST(ValidateIndices, UnpackedValuesAreTheListsItems) {
  // The form that writes the ints in place answers as the list form, refusals included.
  const std::vector<ValueVec> groups = {
      {I(1), I(-1), I(0)},        {F(2.0), I(1), B(true)},   {I(0), I(0), I(0)},  {F(-0.0), F(0.0), I(0)},
      {I(1), F(2.5), I(0)},       {I(1), S("2"), I(0)},      {I(1), F(kNaN), I(0)}, {I(1), F(kInf), I(0)},
      {Big("100000000000000000000"), I(INT64_MIN), F(-4.0)}, {I(2), I(-1), I(-1), I(0)}, {}};
  for (const ValueVec& group : groups) {
    // The output must be sized beforehand because the ints are written by position. After a
    // refusal it may be partly filled, so it is read only when the status is ok.
    ValueVec ints(group.size());
    const PyStatus status = validate_index_values(S("the direction indices"), group, ints);
    const std::string unpacked = status.ok() ? show(PyResult(make_list(ints))) : show(PyResult(status.error()));
    EXPECT_EQ(unpacked, show(validate_indices(S("the direction indices"), make_tuple(group))));
  }
}

}  // namespace
}  // namespace ms
