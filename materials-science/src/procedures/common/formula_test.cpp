#include "procedures/common/formula.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "py/repr.h"
#include "pyre/pyre.h"

namespace ms {
namespace {

using namespace zy::py;

const char* kCharacters = "write the formula with element symbols, counts and parentheses only (e.g. C2H3Cl)";
const char* kUnbalanced = "unbalanced parentheses in the formula";

std::string outcome(const std::string& text) {
  PyResult r = molar_mass_of_formula(make_str(text));
  if (r.ok()) return py_repr(*r);
  return r.error().kind == PyErrorKind::Value ? r.error().message : py_error_debug(r.error());
}

TEST(MolarMassOfFormula, ReadsTypedFormulas) {
  struct Case {
    const char* text;
    std::string expect;
  } cases[] = {
      {"C2H3Cl", "62.49822"},
      {"C4H6", "54.09044"},
      {"C8H8", "104.14912"},
      {"Ca(OH)2", "74.09268"},
      {"Al2(SO4)3", "342.15087719999997"},
      {"((CH3)2)3", "90.20712"},
      {"CH3(CH2)2CH3", "58.1222"},
      {"H()", "1.00794"},
      {"C 2 H 4", "28.05316"},
      {"CO", "28.0101"},
      {"Co", "58.933195"},
      {"H.5", "0.50397"},
      {"H2.", "2.01588"},
      {"H.", "could not convert string to float: '.'"},
      {"", kCharacters},
      {"   ", kCharacters},
      {"C2H3Cl-", kCharacters},
      {"C2H3Cl\t", kCharacters},
      {"h2o", "cannot read the formula at 'h2o'"},
      {"2H", "cannot read the formula at '2H'"},
      {"(OH)2.5", "cannot read the formula at '.5'"},
      {"C2Xq3", "unknown element Xq"},
      {"Cx2", "unknown element Cx"},
      {"()", kUnbalanced},
      {"H2)O", kUnbalanced},
      {"H2O)", kUnbalanced},
      {"(H2O", kUnbalanced},
      {"((H2O)", kUnbalanced},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(c.text), c.expect) << c.text;
}

// A count written or multiplied past a float's range has no molar mass; one within the
// range still has one, and a multiplier past the digits int() reads keeps CPython's error.
TEST(MolarMassOfFormula, CountsPastAFloatsRangeAreRefused) {
  const std::string too_large =
      "the counts in the formula are too large: the molar mass would exceed about 1.8e308 g/mol";
  const std::string past_range(400, '7');
  const struct Case {
    std::string text;
    std::string expect;
  } cases[] = {
      {"C" + past_range, too_large},
      {"C" + std::string(308, '7'), too_large},
      {"(CH2)" + past_range, too_large},
      {"(C)" + past_range, too_large},
      {"((C)" + past_range + ")2", too_large},
      {"H" + std::string(300, '7'), "7.839533333333335e+299"},
      {"(C)" + std::string(5000, '7'),
       "Exceeds the limit (4300 digits) for integer string conversion: value has 5000 digits; use "
       "sys.set_int_max_str_digits() to increase the limit"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(c.text), c.expect) << c.text.substr(0, 12);
}

TEST(MolarMassOfFormula, NestingIsBounded) {
  auto nested = [](int depth) {
    return std::string(depth, '(') + "H" + std::string(depth, ')');
  };
  EXPECT_EQ(outcome(nested(kMaxFormulaNesting)), "1.00794");
  EXPECT_EQ(outcome(nested(kMaxFormulaNesting + 1)), kUnbalanced);
  // A typed run of openings far deeper than any stack could follow.
  EXPECT_EQ(outcome(std::string(200000, '(') + "H"), kUnbalanced);
  EXPECT_EQ(outcome(nested(100000)), kUnbalanced);
}

TEST(MolarMassOfFormula, PatternIsOnePerThread) {
  PyValue a = *formula_token_pattern();
  PyValue b = *formula_token_pattern();
  EXPECT_EQ(a.box(), b.box());
}

TEST(FormulaToken, FoundWhereThePatternMatches) {
  // Texts of formula characters only, as the reader sees them, and every position in each.
  const CompiledPattern& pattern = pattern_of(*formula_token_pattern());
  const char alphabet[] = "CHOcloX0129..()";
  std::mt19937 rng(53);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int n = static_cast<int>(rng() % 9); n > 0; --n) text += alphabet[rng() % (sizeof alphabet - 1)];
    const PyValue subject = make_str(text);
    for (size_t at = 0; at <= text.size(); ++at) {
      const std::optional<FormulaToken> token = formula_token_at(text, at);
      const auto spans = re_search_spans(pattern, "match", subject, static_cast<int64_t>(at));
      ASSERT_TRUE(spans.ok());
      ASSERT_EQ(token.has_value(), spans->has_value()) << text << " at " << at;
      if (!token) continue;
      EXPECT_EQ(token->symbol_end, (**spans)[1].end) << text << " at " << at;
      EXPECT_EQ(token->end, (**spans)[0].end) << text << " at " << at;
    }
  }
}

}  // namespace
}  // namespace ms
