// The shared diffraction routines on their own: the general-cell spacing and its
// crystal-family reading, and the two structure-factor computations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "procedures/common/literals.h"
#include "procedures/diffraction/reflections.h"
#include "procedures/diffraction/spacing.h"
#include "py/repr.h"
#include "py/sequence.h"

namespace ms {
namespace {

using namespace zy::py;

// "float:<repr>", or the error as the check diagnostics print it.
std::string described(const PyResult& r) {
  if (!r.ok()) return py_error_debug(r.error());
  return std::string(r->is_float() ? "float:" : "other:") + py_repr(*r);
}

PyValue inputs(std::vector<std::pair<const char*, PyValue>> pairs) {
  ValuePairs items;
  for (auto& [k, v] : pairs) items.emplace_back(lit(k), v);
  return make_dict(std::move(items));
}

TEST(DiffractionRoutines, GeneralSpacingValidatesCellThenIndices) {
  struct Case {
    std::vector<PyValue> cell;  // a, b, c, alpha, beta, gamma
    std::vector<PyValue> hkl;
    const char* want;
  };
  const std::vector<PyValue> cube = {lit(4e-10), lit(4e-10), lit(4e-10), lit(90), lit(90), lit(90)};
  const std::vector<Case> cases = {
      {cube, {lit(2.0), lit(0), lit(0)}, "float:2e-10"},
      {cube, {lit(1.5), lit(0), lit(0)}, "Value(\"the Miller indices must be whole numbers\")"},
      {cube, {lit(0), lit(0), lit(0)}, "Value(\"the Miller indices must not all be zero\")"},
      {{lit(0.0), lit(4e-10), lit(4e-10), lit(90), lit(90), lit(90)},
       {lit(0), lit(0), lit(0)},
       "Value(\"the cell lengths must be a positive number\")"},
      {{lit(4e-10), lit(4e-10), lit(4e-10), lit(120), lit(120), lit(120)},
       {lit(1), lit(0), lit(0)},
       "Value(\"the cell angles are incompatible (no cell has them)\")"},
      {{lit(4e-10), lit(4e-10), lit(4e-10), lit(0), lit(90), lit(90)},
       {lit(1), lit(0), lit(0)},
       "Value(\"cell angles must lie between 0 and 180 degrees\")"},
      {{lit(4e-10), lit(4e-10), lit(4e-10), lit(90), lit(180), lit(90)},
       {lit(1), lit(0), lit(0)},
       "Value(\"cell angles must lie between 0 and 180 degrees\")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(described(general_d_spacing(c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5], c.hkl[0],
                                          c.hkl[1], c.hkl[2])),
              c.want);
  }
}

TEST(DiffractionRoutines, FamilyCellsAgreeWithTheClosedFormulas) {
  // Cubic (1 1 1): a/sqrt(3) to within about 1e-15 relative.
  PyResult cubic =
      d_spacing_by_family(lit("cubic"), inputs({{"a", lit(3.615e-10)}, {"h", lit(1)}, {"k", lit(1)}, {"l", lit(1)}}));
  ASSERT_TRUE(cubic.ok());
  EXPECT_NEAR(cubic->float_value(), 3.615e-10 / std::sqrt(3.0), 3.615e-10 / std::sqrt(3.0) * 2e-15);
  // Hexagonal (1 0 1), although cos 120 degrees is not exactly -0.5.
  PyResult hexagonal = d_spacing_by_family(
      lit("hexagonal"),
      inputs({{"a", lit(3.209e-10)}, {"c", lit(5.211e-10)}, {"h", lit(1)}, {"k", lit(0)}, {"l", lit(1)}}));
  ASSERT_TRUE(hexagonal.ok());
  const double a = 3.209e-10, c = 5.211e-10;
  const double closed = 1.0 / std::sqrt(4.0 / (3.0 * a * a) + 1.0 / (c * c));
  EXPECT_NEAR(hexagonal->float_value(), closed, closed * 2e-15);
  // A general cell.
  PyResult triclinic = d_spacing_by_family(lit("triclinic"), inputs({{"a", lit(5e-10)},
                                                                     {"b", lit(6e-10)},
                                                                     {"c", lit(7e-10)},
                                                                     {"alpha", lit(80.0)},
                                                                     {"beta", lit(95.0)},
                                                                     {"gamma", lit(105.0)},
                                                                     {"h", lit(1)},
                                                                     {"k", lit(1)},
                                                                     {"l", lit(0)}}));
  ASSERT_TRUE(triclinic.ok());
  EXPECT_NEAR(triclinic->float_value(), 3.3064405e-10, 1e-17);
  // Any other family text reads the general row, "a" then "b": the first missing key is the error.
  EXPECT_EQ(described(d_spacing_by_family(lit("monoclinic"), inputs({{"a", lit(5e-10)}, {"c", lit(7e-10)}}))),
            "Key(\"'b'\")");
  // The cubic row reads only "a" and the indices.
  EXPECT_EQ(described(d_spacing_by_family(lit("cubic"), inputs({{"a", lit(4e-10)}, {"h", lit(1)}, {"k", lit(0)}}))),
            "Key(\"'l'\")");
}

TEST(DiffractionRoutines, StructureFactorTwoWays) {
  EXPECT_EQ(described(cubic_structure_factor(lit("diamond"), lit(1), lit(1), lit(1))), "float:5.656854249492381");
  EXPECT_EQ(described(cubic_structure_factor(lit("diamond"), lit(-3), lit(1), lit(-1))), "float:5.656854249492381");
  // Any text other than the first three takes the diamond rules.
  EXPECT_EQ(described(cubic_structure_factor(lit("BCT"), lit(4), lit(0), lit(0))), "float:8.0");
  EXPECT_EQ(described(structure_factor_from_basis(lit("FCC"), lit(1), lit(0), lit(0))), "float:0.0");
  EXPECT_EQ(described(structure_factor_from_basis(lit("FCC"), lit(1), lit(1), lit(1))), "float:4.0");
  EXPECT_EQ(described(structure_factor_from_basis(lit("BCT"), lit(1), lit(1), lit(1))), "Key(\"'BCT'\")");
  // Coordinates written 0 are ints, every other one a float.
  PyValue table = *structure_basis_table();
  EXPECT_EQ(py_repr(*py_getitem(table, lit("BCC"))), "[(0, 0, 0), (0.5, 0.5, 0.5)]");
  EXPECT_EQ(py_repr(*py_getitem(table, lit("FCC"))), "[(0, 0, 0), (0.5, 0.5, 0), (0.5, 0, 0.5), (0, 0.5, 0.5)]");
}

}  // namespace
}  // namespace ms
