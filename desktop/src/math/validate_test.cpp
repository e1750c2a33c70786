/*
 * Pins the exact error texts of formula validation, of typesetting and of float formatting. The
 * first test runs small JSON trees through validate_node; the second goes through typeset_formula
 * with a fake measurer, whose fixed proportions make the sizes predictable. The third covers
 * shortest_float_text, whose style of number also appears in the size errors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/formula.h"
#include "math/layout.h"
#include "math/testing/fake_measurer.h"

namespace qd::math {
namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. Text that does not
// parse marks the test failed and yields a default Value, so the caller still has something to
// work on.
Value parse(std::string_view text) {
  auto r = zy::json::parse(text);
  EXPECT_TRUE(r.ok()) << text;
  return r.ok() ? *r.value : Value();
}

TEST(FormulaValidation, FirstProblemFoundDepthFirst) {
  struct Case {
    const char* tree;
    const char* error;  // nullptr: valid
  };
  // The expected text shows which check comes first. A wrong argument count is reported with the
  // same "unknown node" wording as an unknown tag, and an error in a child replaces any message
  // about its parent: ["f", ["n", "1"], ["k"]] gives "k: text".
  const Case cases[] = {
      {"5", "not a node: 5"},
      {"[]", "not a node: []"},
      {"[3, \"x\"]", "not a node: [3,\"x\"]"},
      {"[\"x\", 1]", "unknown node x with 1 arguments"},
      {"[\"i\"]", "i: text"},
      {"[\"t\", 4]", "t: text"},
      {"[\"i\", \"x\", 7]", nullptr},
      {"[\"s\"]", "s: em"},
      {"[\"s\", \"1\"]", "s: em"},
      {"[\"s\", 1]", nullptr},
      {"[\"s\", 1e400]", "s: em"},
      {"[\"g\"]", "g: row"},
      {"[\"g\", 3]", "g: row"},
      {"[\"g\", [\"i\"]]", "not a node: \"i\""},
      {"[\"g\", [[\"i\", \"a\"], [\"n\"]]]", "n: text"},
      {"[\"f\", [\"n\", \"1\"]]", "unknown node f with 1 arguments"},
      {"[\"f\", [\"n\", \"1\"], [\"n\", \"2\"], 0, \"extra\"]", nullptr},
      {"[\"f\", [\"n\", \"1\"], [\"k\"]]", "k: text"},
      {"[\"^\", [\"i\", \"x\"]]", "unknown node ^ with 1 arguments"},
      {"[\"_\", [\"i\", \"x\"], [\"n\", \"1\"], [\"n\", \"2\"]]", "unknown node _ with 3 arguments"},
      {"[\"^_\", [\"i\", \"x\"], [\"n\", \"1\"]]", "unknown node ^_ with 2 arguments"},
      {"[\"^_\", [\"i\", \"x\"], [\"p\"], [\"o\"]]", "p: text"},
      {"[\"_^\", [\"i\", \"x\"], [\"n\", \"1\"], [\"n\", \"2\"]]", "unknown node _^ with 3 arguments"},
      {"[\"a\", \"bar\"]", "unknown node a with 1 arguments"},
      {"[\"a\", 1, [\"n\", \"3\"]]", "a: text"},
      {"[\"d\", \"(\", [\"i\", \"x\"]]", "unknown node d with 2 arguments"},
      {"[\"d\", \"(\", null, [\"i\", \"x\"]]", "d: text"},
      {"[\"L\", \"∑\", null, null]", nullptr},
      {"[\"L\", null, null, null]", "L: text"},
      {"[\"L\", \"∑\", [\"r\"], null]", "r: text"},
      {"[\"q\"]", "unknown node q with 0 arguments"},
      {"[\"q\", [\"n\", \"2\"], [\"n\"]]", "n: text"},
      {"[\"q\", [\"n\", \"2\"], [\"n\", \"3\"], 9]", nullptr},
      {"[\"m\", [[[\"i\", \"a\"]]], \"(\", \")\"]", nullptr},
      {"[\"m\", [[[\"i\", \"a\"]]], \"(\"]", "unknown node m with 2 arguments"},
      {"[\"m\", [5], \"(\", \")\"]", "m: row"},
      {"[\"m\", 5, \"(\", \")\"]", "m: rows"},
      {"[\"m\", [[[\"i\"]]], \"(\", \")\"]", "i: text"},
      {"[\"m\", [], 1, \")\"]", "m: text"},
  };
  for (const Case& c : cases) {
    // Names the tree in a failure message, as the cases share the same assertions.
    SCOPED_TRACE(c.tree);
    const auto error = validate_node(parse(c.tree));
    if (c.error == nullptr) {
      // The dereference is evaluated only when the expectation fails, which is when an error
      // exists.
      EXPECT_FALSE(error.has_value()) << *error;
    } else {
      // Must stop the test here, because the next line dereferences the optional.
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(*error, c.error);
    }
  }
}

TEST(FormulaMeasuring, FailuresAreReportedAsText) {
  const testing::FakeMeasurer fake;
  // An empty row is a valid tree, so this failure comes from the measured size, written as width x
  // height+depth.
  const auto empty = typeset_formula(fake, parse(R"(["g", []])"), 21.0f);
  ASSERT_TRUE(std::holds_alternative<std::string>(empty));
  EXPECT_EQ(std::get<std::string>(empty), "empty or not finite: 0 x 0+0");
  // The validation message comes through unchanged.
  const auto invalid = typeset_formula(fake, parse(R"(["i"])"), 21.0f);
  ASSERT_TRUE(std::holds_alternative<std::string>(invalid));
  EXPECT_EQ(std::get<std::string>(invalid), "i: text");
  // The negative size shows the numbers at work: the width is 0.5 * -2 = -1, the height 0.74 * -2
  // = -1.48 and the depth 0.02 * -2 = -0.04. The plus sign is a fixed separator, hence "+-0.04".
  const std::pair<float, const char*> sizes[] = {{NAN, "empty or not finite: NaN x NaN+NaN"},
                                                 {INFINITY, "empty or not finite: inf x inf+inf"},
                                                 {0.0f, "empty or not finite: 0 x 0+0"},
                                                 {-2.0f, "empty or not finite: -1 x -1.48+-0.04"}};
  for (const auto& [size, message] : sizes) {
    const auto r = typeset_formula(fake, parse(R"(["n", "2"])"), size);
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << size;
    EXPECT_EQ(std::get<std::string>(r), message);
  }
  const auto ok = typeset_formula(fake, parse(R"(["n", "2"])"), 20.0f);
  ASSERT_TRUE(std::holds_alternative<FormulaSize>(ok));
  EXPECT_EQ(std::get<FormulaSize>(ok).width, 10.0f);
  // Written as a float product rather than as 14.8 because EXPECT_EQ compares exactly, without a
  // tolerance for rounding.
  EXPECT_EQ(std::get<FormulaSize>(ok).height, 0.74f * 20.0f);
  EXPECT_EQ(std::get<FormulaSize>(ok).depth, 0.02f * 20.0f);
}

TEST(FormulaMeasuring, FloatsWrittenShortestWithoutExponent) {
  // The shortest digits that identify the float are expected, not its exact value: 1e20f really
  // holds 100000002004087734272 but is written as 1 and twenty zeros. Small values are also
  // spelled out, without an exponent.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0"}, {380.0f, "380"}, {0.1f, "0.1"}, {1e20f, "100000000000000000000"},
      {1.5e-7f, "0.00000015"}, {-2.25f, "-2.25"}, {INFINITY, "inf"}, {-INFINITY, "-inf"}, {NAN, "NaN"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(shortest_float_text(v), text);
}

}  // namespace
}  // namespace qd::math
