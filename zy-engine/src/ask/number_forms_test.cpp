#include "ask/number_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zy::ask {
namespace {

// The rewritten question: every token's raw text, a number as "#value-text" and a number
// left unread as "?text".
std::string rendered(const StatedForms& forms) {
  std::string out;
  for (const Token& t : forms.tokens) {
    if (!out.empty()) out += ' ';
    const bool digits = !t.raw.empty() && ((t.raw[0] >= '0' && t.raw[0] <= '9') || t.raw[0] == '-');
    if (t.kind == TokenKind::Number) out += "#";
    else if (t.kind == TokenKind::Mark && digits && t.raw.size() > 0 && t.raw != "-") out += "?";
    out += t.raw;
  }
  return out;
}

std::string read(const std::string& question) { return rendered(read_stated_forms(tokenize(question))); }

struct Case {
  const char* question;
  const char* expected;
};

TEST(StatedForms, NumbersAreReadWhole) {
  const Case cases[] = {
      // Thousands separators, also in a run; bracket groups stay lists.
      {"weights of 15,000, 30,000 and 60,000 g/mol", "weights of #15000 , #30000 and #60000 g / mol"},
      {"1,200,000 cycles", "#1200000 cycles"},
      {"a stress of 1 200 MPa", "a stress of #1200 MPa"},
      {"t/s 51 100", "t [51, 100] s"},
      {"100 000 Pa", "#100000 Pa"},
      {"t 100 200 400 s", "t #100 #200 #400 s"},
      {"d = [1,0,0]", "d = [1,0,0]"},
      {"x 10,20,30", "x #10 , #20 , #30"},
      // Powers of ten in every written form.
      {"P = 2 × 10^-3", "P = #0.002"},
      {"P = 2 x 10^-3", "P = #0.002"},
      {"P = 2\u00B710\u207B\u00B3", "P = #0.002"},
      {"P = 2\u00D710\u207B\u00B3", "P = #0.002"},
      {"P = 2*10^-3", "P = #0.002"},
      {"P = 2E-3", "P = #2E-3"},
      {"P = 10**-4", "P = #0.0001"},
      {"P = 5*10^-4", "P = #0.0005"},
      {"P = 10^(-4)", "P = #0.0001"},
      {"D = [5.8 x 10^-13, 5.3\u00D710\u207B\u00B9\u00B2] m^2/s", "D = [5.8e-13, 5.3e-12] m ^ #2 / s"},
      {"d = [1 x 10^-7, apple]", "d = [1 x 10^-7, apple]"},
      {"lambda 1.542 angstrom", "lambda #1.542 \u00C5"},
      {"lambda 1.542 Angstroms", "lambda #1.542 \u00C5"},
      {"lambda 1.542 \u00E5ngstr\u00F6m", "lambda #1.542 \u00C5"},
      {"a = 2.507\u00C5", "a = #2.507 \u00C5"},
      {"a = 2.507 \u212B", "a = #2.507 \u00C5"},  // the reader folds the ångström sign
      // Plain arithmetic on numbers.
      {"stretch sqrt(3)", "stretch #1.7320508075688772"},
      {"ratio \u221A3", "ratio #1.7320508075688772"},
      {"f = 2/pi", "f = #0.6366197723675814"},
      {"theta 14\u00BD\u00B0", "theta #14.5 \u00B0"},
      {"a \u00BD", "a #0.5"},
      {"1 in 10000", "#0.0001"},
      {"a 2 \u00D7 3 mm plate", "a ?2 * ?3 mm plate"},
      {"a 2 x 3 mm plate", "a ?2 x ?3 mm plate"},
      // Angles and times summed exactly.
      {"\u03B2 = 101\u00B030\u2032", "\u03B2 = #101.5 \u00B0"},
      {"\u03B2 = 101\u00B0 30'", "\u03B2 = #101.5 \u00B0"},
      {"after 2 h 15 min at 900 K", "after #2.25 h at #900 K"},
      {"after 1 min 30 s", "after #1.5 min"},
      {"after 2 hours 15 minutes", "after #2.25 h"},
      // An uncertainty is no value.
      {"stress 480 \u00B1 6 MPa", "stress #480 MPa"},
      {"stress 195 +/- 5 MPa", "stress #195 MPa"},
      {"stress 480 MPa \u00B1 6 MPa", "stress #480 MPa"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

TEST(StatedForms, UnitsAreReadWhereverTheyAreWritten) {
  const Case cases[] = {
      {"Qv 150 kJ mol-1", "Qv #150 kJ/mol"},
      {"Qv 150 kJ mol^-1", "Qv #150 kJ/mol"},
      {"R 8.314 J mol^-1 K^-1", "R #8.314 J/mol/K"},
      {"rho 2.7 g cm^-3", "rho #2.7 g/cm^3"},
      {"K 50 MPa m^0.5", "K #50 MPa*m^0.5"},
      {"K 50 MPa \u221Am", "K #50 MPa*m^0.5"},
      {"eta 5.4e12 Pa s", "eta #5.4e12 Pa*s"},
      {"n 1e22 cm-3", "n #1e22 1/cm^3"},
      {"rates 0.002, 0.03 and 0.5 per hour", "rates #0.002 , #0.03 and #0.5 1/h"},
      {"Qv 150 kilojoules per mole", "Qv #150 kJ/mol"},
      {"M 60 grams per mole", "M #60 g/mol"},
      {"n 1e28 atoms per cubic metre", "n #1e28 1/m^3"},
      {"Q 150 kJ per mol", "Q #150 kJ/mol"},
      {"strain 12 percent", "strain #12 %"},
      {"strain 12 per cent", "strain #12 %"},
      {"C 0.45 weight percent", "C #0.45 wt %"},
      {"C 0.45 at. pct", "C #0.45 at %"},
      {"T 25 degrees Celsius", "T #25 \u00B0C"},
      {"T 77 degrees Fahrenheit", "T #77 \u00B0F"},
      {"T 77\u00B0F", "T #77 \u00B0 F"},
      {"a bar 2 inches long", "a bar #2 inch long"},
      {"a 2 inch bar", "a #2 inch bar"},
      {"sigma 60 ksi, 4.2 psi", "sigma #60 ksi , #4.2 psi"},
      // "in" after a number: an inch where it cannot be the word, the word where it begins
      // a phrase, and neither where a missing unit reads as well: that number is not placed.
      {"a rod 2 in long", "a rod #2 in long"},
      {"a rod of 2 in.", "a rod of #2 in ."},
      {"a 2 in the sample", "a #2 in the sample"},
      {"a wire 2 in diameter", "a wire ?2 in diameter"},
      {"a wire 2 mm in diameter", "a wire #2 mm in diameter"},
      // Headers over the values.
      {"Temperature (\u00B0C): 400, 500, 600", "Temperature : [400, 500, 600] \u00B0C"},
      {"Stress [GPa]: 0.05, 0.1, 0.15 at", "Stress : [0.05, 0.1, 0.15] GPa at"},
      {"T/K 300 400 500", "T [300, 400, 500] K"},
      {"T/K 773 873; D/(m^2/s) 5.8e-13 5.3e-12", "T [773, 873] K ; D [5.8e-13, 5.3e-12] m^2/s"},
      {"Molar mass / (kg/mol): 15, 30", "Molar mass : [15, 30] kg/mol"},
      {"Molar mass / (kg/mol): 15, 30 kg/mol", "Molar mass : #15 kg/mol , #30 kg / mol"},
      {"D in cm^2/s: 1e-11, 1e-10, 1e-9", "D : [1e-11, 1e-10, 1e-9] cm^2/s"},
      {"T (K): 300", "T : #300 K"},
      // A unit on each element.
      {"t 30 s, 2 min and 5 min", "t #30 , #120 and #300 s"},
      {"alpha 11.7e-6 /\u00B0C", "alpha #11.7e-6 1/K"},
      {"alpha 11.7e-6 \u00B0C^-1", "alpha #11.7e-6 1/K"},
      {"T 300 K, 400 K and 500 K", "T #300 , #400 and #500 K"},
      {"T 300 K and 400 K", "T #300 K and #400 K"},
      // Measured pairs.
      {"y 0.10 after 30 s, 0.45 after 2 min and 0.90 after 5 min",
       "y #0.10 , #0.45 and #0.90 after #30 , #120 and #300 s"},
      {"y = 0.2 after 50 s and 0.8 after 100 s.", "y = [0.2, 0.8] after [50, 100] s ."},
      {"120 MPa at d = 0.1 mm, 165 MPa at 25 um and 230 MPa at 8 um",
       "#120 MPa at d = #0.1 mm , #165 MPa at #25 um and #230 MPa at #8 um"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

TEST(StatedForms, NamesAreNoValues) {
  const Case cases[] = {
      {"a 60/40 brass", "a brass"},
      {"70-30 brass", "brass"},
      {"a 50:50 mixture", "a mixture"},
      {"Ti-6Al-4V", "Ti - Al - V"},
      {"1040 steel", "steel"},
      {"AISI 4340 at 300 K", "AISI at #300 K"},
      {"6061-T6 aluminium", "- T6 aluminium"},
      {"Al2O3 at 300 K", "Al2O3 at #300 K"},
      {"from Eq. 4.2", "from Eq ."},
      {"see Table 3 and Problem 7", "see Table and Problem"},
      {"in 2019 a study", "in a study"},
      {"2nd order", "2nd order"},
      {"2\u03B8 = 38.2\u00B0", "\u03B8 = #19.1 \u00B0"},
      {"a peak at 38.2\u00B0 (2\u03B8)", "a peak at \u03B8 = #19.1 \u00B0"},
      {"a 2\u03B8 scan", "a ?2 \u03B8 scan"},
      {"(1-10) plane", "( #1 - #10 ) plane"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

TEST(StatedForms, WhatIsNotReadStopsItsNumber) {
  struct Unread {
    const char* question;
    std::vector<std::string> texts;
  };
  const Unread cases[] = {
      {"stress 5-10 MPa", {"5-10", "-10 MPa"}},
      {"strain 0,25", {"0,25", ",25"}},
      {"E 2^x GPa", {"2^x"}},
      {"n 6Al", {"6Al"}},
      {"a 300,400 g/mol", {"300,400"}},
      {"R = 0.1278(2) nm", {"0.1278(2)"}},
      {"stress 200 MPa", {}},
      {"(111)[-110]", {}},
  };
  for (const Unread& c : cases) {
    const StatedForms forms = read_stated_forms(tokenize(c.question));
    EXPECT_EQ(forms.unread, c.texts) << c.question << " -> " << rendered(forms);
  }
}

}  // namespace
}  // namespace zy::ask
