#include "relation/words.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zy::eng {
namespace {

const std::string kClosing = "These inputs cannot all hold at once: check each value and its unit.";

struct Fixture {
  std::vector<RelationSymbol> symbols;
  ModelData data;
  Fixture() {
    RelationSymbol u0;
    u0.name = "u0";
    u0.kind = "speed";
    u0.desc = "launch speed";
    u0.sign = "positive";
    RelationSymbol r;
    r.name = "r";
    r.kind = "strain_ratio";
    r.sign = "nonnegative";
    RelationSymbol v;
    v.name = "v";
    v.kind = "initial_speed";
    v.sign = "whatever";
    symbols = {u0, r, v};
    data.kinds["speed"] = QuantityKind{"speed", "m/s", {}, false};
    data.kinds["strain_ratio"] = QuantityKind{"strain_ratio", "1", {}, false};
  }
};

TEST(ExplainFailure, EveryVariant) {
  Fixture f;
  const RelationGivenTexts texts = {{"r", "default: unstrained"}};
  struct Case {
    RelationOutcome failure;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {rel::WrongSign{"u0", {-2.5}},
       "with these inputs, launch speed (u0) would come out as -2.5 m/s, which is impossible: it must be greater "
       "than zero. " + kClosing},
      {rel::SeveralValues{"u0", {3, 5}},
       "these inputs allow 2 values of launch speed (u0): 3 m/s, 5 m/s. The formula alone cannot choose between "
       "them; use a capability or a condition that tells them apart."},
      {rel::SeveralValues{"r", {0.123456, 2}},
       "these inputs allow 2 values of strain ratio (r): 0.1235, 2. The formula alone cannot choose between them; "
       "use a capability or a condition that tells them apart."},
      {rel::NoRealValue{"u0"},
       "with these inputs, no real value of launch speed (u0) satisfies the formula (it would need, for example, "
       "the square root or logarithm of a negative number, or a division by zero). " + kClosing},
      {rel::BeyondRange{-310.2, "u0"},
       "with these inputs, launch speed (u0) comes out at about 1e-311 m/s, smaller than the smallest number this "
       "program can represent (about 1e-308): it is effectively zero."},
      {rel::BeyondRange{434.3, "u0"},
       "with these inputs, launch speed (u0) comes out at about 1e434 m/s, larger than the largest number this "
       "program can represent (about 1e308)."},
      {rel::BeyondRange{NAN, "r"},
       "with these inputs, strain ratio (r) comes out at about 1enan, larger than the largest number this program "
       "can represent (about 1e308)."},
      {rel::StepBeyondRange{"u0"},
       "with these inputs, launch speed (u0) cannot be computed: a step of the calculation passes the range of "
       "numbers this program can represent (about 1e-308 to 1.8e308)."},
      {rel::Unreliable{"u0"},
       "with these inputs launch speed (u0) cannot be computed reliably: nearly equal quantities cancel in the "
       "formula and no digit of the result survives in double precision. Check each value and its unit."},
      {rel::ImpossibleBeyondRange{-1, 400.5, "u0"},
       "with these inputs, launch speed (u0) would come out at about -1e400 m/s, which is impossible: it must be "
       "greater than zero. " + kClosing},
      {rel::ImpossibleBeyondRange{1, 400.5, "r"},
       "with these inputs, strain ratio (r) would come out at about 1e400, which is impossible: it must be zero or "
       "more. " + kClosing},
      {rel::GivenOutsideSign{-1, "r"},
       "strain ratio (r) must be zero or more, but it was given as default: unstrained. Check this input."},
      {rel::GivenOutsideSign{-0.5, "u0"},
       "launch speed (u0) must be greater than zero, but it was given as -0.5 m/s. Check this input."},
      {rel::WrongSign{"v", {-1}},
       "with these inputs, initial speed (v) would come out as -1, which is impossible: it must be valid. " +
           kClosing},
      {rel::WrongSign{"u0", {}}, ""},
      {rel::SeveralValues{"u0", {}}, ""},
      {rel::NoRealValue{"nobody"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(explain_failure(c.failure, f.symbols, f.data, texts), c.expected);
  }
}

}  // namespace
}  // namespace zy::eng
