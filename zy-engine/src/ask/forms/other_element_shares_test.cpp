#include <gtest/gtest.h>

#include <string>

#include "ask/numbers/number_forms.h"

namespace zy::ask {
namespace {

// The numbers and the words after them, as the readers after the passes see them.
std::string compositions(const std::string& question) {
  std::string out;
  const std::vector<Token>& t = read_stated_forms(tokenize(question)).tokens;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind != TokenKind::Number) continue;
    if (!out.empty()) out += ", ";
    out += t[i].raw;
    for (size_t k = i + 1; k < t.size() && k <= i + 3; ++k) {
      if (t[k].kind == TokenKind::Number || (t[k].kind == TokenKind::Mark && t[k].raw != "%")) break;
      out += (t[k].raw == "%" ? "" : " ") + t[k].raw;
    }
  }
  return out;
}

TEST(OtherElementShares, TheOddCompositionIsTheSameAlloysShareOfTheOtherElement) {
  struct Case {
    const char* question;
    const char* expected;
  } const cases[] = {
      // One alloy of two elements, every other composition of Ag on the same basis.
      {"A Cu-Ag alloy of 60 wt% Cu is cooled; α holds 7.9 wt% Ag, the eutectic is 71.9 wt% Ag and β 91.2 wt% Ag.",
       "40 wt% Ag, 7.9 wt% Ag, 71.9 wt% Ag, 91.2 wt% Ag"},
      {"A copper-silver alloy with 62.5 wt% Cu (α 7.9, eutectic 71.9, β 91.2 wt% Ag)",
       "37.5 wt% Ag, 7.9, 71.9, 91.2 wt% Ag"},
      {"Pb-Sn, 70 at% Pb; α 29 at% Sn, β 99 at% Sn", "30 at% Sn, 29 at% Sn, 99 at% Sn"},
      // Another basis, a third element, two odd ones, or nothing to outnumber: left as written.
      {"A Cu-Ag alloy of 60 at% Cu; α holds 7.9 wt% Ag and β 91.2 wt% Ag", "60 at% Cu, 7.9 wt% Ag, 91.2 wt% Ag"},
      {"A Cu-Ag-Zn alloy of 60 wt% Cu; α 7.9 wt% Ag and β 91.2 wt% Ag", "60 wt% Cu, 7.9 wt% Ag, 91.2 wt% Ag"},
      {"Alloys of 60 wt% Cu and 70 wt% Cu; α 7.9 wt% Ag, β 91.2 wt% Ag, eutectic 71.9 wt% Ag",
       "60 wt% Cu, 70 wt% Cu, 7.9 wt% Ag, 91.2 wt% Ag, 71.9 wt% Ag"},
      {"An alloy of copper and nickel contains 65 wt% Cu and 35 wt% Ni.", "65 wt% Cu, 35 wt% Ni"},
      {"A Cu-Ag alloy of 60 % Cu by weight; α 7.9 wt% Ag, β 91.2 wt% Ag", "60% Cu by, 7.9 wt% Ag, 91.2 wt% Ag"},
  };
  for (const Case& c : cases) EXPECT_EQ(compositions(c.question), c.expected) << c.question;
}

}  // namespace
}  // namespace zy::ask
