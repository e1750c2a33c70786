// The vector helpers and the slip systems of the two cubic families.
#include "procedures/mechanical/slip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "procedures/common/literals.h"
#include "py/repr.h"

namespace ms {
namespace {

using zy::py::make_list;
using zy::py::PyResult;
using zy::py::PyValue;

// Every failure becomes the one word "error", so a row expecting it checks that the call was
// refused, not why.
std::string show(const PyResult& r) {
  if (!r.ok()) return "error";
  return zy::py::py_repr(*r);
}

PyValue floats(std::vector<double> xs) {
  zy::py::ValueVec items;
  for (double x : xs) items.push_back(lit(x));
  return make_list(std::move(items));
}

TEST(SlipSystems, FamiliesInTableOrder) {
  // Normals form the outer loop and directions the inner one, both in table order. Each normal
  // keeps the three directions whose dot product is 0: (1, 1, 1) with (1, 1, 0) gives 2 and is
  // dropped.
  EXPECT_EQ(show(slip_systems(lit("FCC"))),
            "[((1, 1, 1), (1, -1, 0)), ((1, 1, 1), (1, 0, -1)), ((1, 1, 1), (0, 1, -1)), "
            "((-1, 1, 1), (0, 1, -1)), ((-1, 1, 1), (1, 1, 0)), ((-1, 1, 1), (1, 0, 1)), "
            "((1, -1, 1), (1, 0, -1)), ((1, -1, 1), (1, 1, 0)), ((1, -1, 1), (0, 1, 1)), "
            "((1, 1, -1), (1, -1, 0)), ((1, 1, -1), (1, 0, 1)), ((1, 1, -1), (0, 1, 1))]");
  const std::string bcc =
      "[((1, 1, 0), (-1, 1, 1)), ((1, 1, 0), (1, -1, 1)), ((1, -1, 0), (1, 1, 1)), "
      "((1, -1, 0), (1, 1, -1)), ((1, 0, 1), (-1, 1, 1)), ((1, 0, 1), (1, 1, -1)), "
      "((1, 0, -1), (1, 1, 1)), ((1, 0, -1), (1, -1, 1)), ((0, 1, 1), (1, -1, 1)), "
      "((0, 1, 1), (1, 1, -1)), ((0, 1, -1), (1, 1, 1)), ((0, 1, -1), (-1, 1, 1))]";
  EXPECT_EQ(show(slip_systems(lit("BCC"))), bcc);
  // Only the exact text "FCC" picks the FCC family.
  EXPECT_EQ(show(slip_systems(lit("fcc"))), bcc);
  EXPECT_EQ(show(slip_systems(lit("HCP"))), bcc);
}

TEST(SlipSystems, VectorHelpers) {
  // The square root is a float, so the float and the int vector both print "5.0".
  EXPECT_EQ(show(vector_length(floats({3, 4}))), "5.0");
  EXPECT_EQ(show(vector_length(make_list({lit(3), lit(4)}))), "5.0");
  // Paired as far as the shorter goes; ints stay ints.
  EXPECT_EQ(show(dot_product(make_list({lit(1), lit(2), lit(3)}), make_list({lit(4), lit(5)}))), "14");
  // The full repr pins the last digit of the sum 0.03 + 0.08, so a change in how the products are
  // added can show here.
  EXPECT_EQ(show(dot_product(floats({0.1, 0.2}), floats({0.3, 0.4}))), "0.11000000000000001");
  // Text cannot be multiplied by text, so the helper returns the error before it reaches the
  // square root.
  EXPECT_EQ(show(vector_length(make_list({lit("x")}))), "error");
}

}  // namespace
}  // namespace ms
