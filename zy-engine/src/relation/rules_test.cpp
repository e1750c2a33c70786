#include "relation/rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zy::eng {
namespace {

RelationSymbol symbol(std::string sign, std::optional<SymbolRange> range) {
  RelationSymbol s;
  s.name = "x";
  s.kind = "angle";
  s.sign = std::move(sign);
  s.range = std::move(range);
  return s;
}

SymbolRange degrees_up_to_90() {
  SymbolRange r;
  r.at_most = 90.0;
  r.unit = "deg";
  return r;
}

SymbolRange open_poisson() {
  SymbolRange r;
  r.above = -1.0;
  r.at_most = 0.5;
  return r;
}

struct RuleRow {
  const char* what;
  RelationSymbol sym;
  double value;
  bool breaks;
};

TEST(SymbolRules, SignAndRangeInSi) {
  const double half_pi = std::acos(0.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const RuleRow rows[] = {
      {"a sign rule alone", symbol("positive", std::nullopt), 0.0, true},
      {"a sign rule alone, inside", symbol("positive", std::nullopt), 1e-300, false},
      {"no rule", symbol("any", std::nullopt), -1e300, false},
      {"90 degrees in radians, acos(0)", symbol("nonnegative", degrees_up_to_90()), half_pi, false},
      {"a few units past the closed end are rounding", symbol("nonnegative", degrees_up_to_90()),
       std::nextafter(std::nextafter(half_pi, 4.0), 4.0), false},
      {"2 rad is past 90 degrees", symbol("nonnegative", degrees_up_to_90()), 2.0, true},
      {"168.8 degrees", symbol("nonnegative", degrees_up_to_90()), 2.946, true},
      {"the sign still holds below", symbol("nonnegative", degrees_up_to_90()), -1e-9, true},
      {"an open end excludes its value", symbol("any", open_poisson()), -1.0, true},
      {"inside both ends", symbol("any", open_poisson()), -0.999, false},
      {"the closed end", symbol("any", open_poisson()), 0.5, false},
      {"past the closed end", symbol("any", open_poisson()), 0.5000001, true},
      {"NaN breaks nothing", symbol("positive", degrees_up_to_90()), nan, false},
  };
  for (const RuleRow& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(breaks_rule(rule_of(row.sym), row.value), row.breaks);
  }
}

TEST(SymbolRules, Words) {
  EXPECT_EQ(rule_words(symbol("positive", std::nullopt)), "greater than zero");
  EXPECT_EQ(rule_words(symbol("nonnegative", std::nullopt)), "zero or more");
  EXPECT_EQ(rule_words(symbol("any", std::nullopt)), "valid");
  EXPECT_EQ(rule_words(symbol("nonnegative", degrees_up_to_90())), "at least 0 deg and at most 90 deg");
  EXPECT_EQ(rule_words(symbol("any", open_poisson())), "greater than -1 and at most 0.5");
  SymbolRange below_one;
  below_one.below = 1.0;
  EXPECT_EQ(rule_words(symbol("positive", below_one)), "greater than 0 and less than 1");
  EXPECT_EQ(rule_words(symbol("any", below_one)), "less than 1");
  EXPECT_EQ(ruled_value_text(symbol("nonnegative", degrees_up_to_90()), 2.946, " rad"), "168.8 deg");
  EXPECT_EQ(ruled_value_text(symbol("any", open_poisson()), 1.0, ""), "1");
  EXPECT_EQ(ruled_value_text(symbol("any", std::nullopt), 0.25, " m"), "0.25 m");
}

}  // namespace
}  // namespace zy::eng
