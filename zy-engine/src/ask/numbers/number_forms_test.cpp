#include "ask/numbers/number_forms.h"

#include <gtest/gtest.h>

#include <cmath>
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

// The things a small model counts, the words that say it asks about a crystal, the names
// it designates materials by and the properties it takes shares of, as its data would list them.
FormWords counting_words() {
  FormWords words;
  words.counted = {"atom", "atoms", "electron", "electrons", "site", "sites", "vacancy", "vacancies"};
  words.bare_indices.context = {"fcc", "bcc", "cubic", "hexagonal", "lattice", "crystal", "plane", "planes"};
  words.designations.after = {"steel", "alloy", "aluminium", "brass"};
  words.designations.before = {"aisi", "grade", "type", "alloy", "kevlar", "nylon"};
  words.share_properties = {"strength", "strengths", "stress", "stresses", "modulus", "moduli", "hardness"};
  return words;
}

std::string read(const std::string& question) {
  static const FormWords words = counting_words();
  return rendered(read_stated_forms(tokenize(question), {}, words));
}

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
      // One value assigned with a space in its digits: never its last group alone.
      {"Mn = 33 900 g/mol", "Mn = ?33 ?900 g / mol"},
      {"Mn = 250 500 g/mol", "Mn = ?250 ?500 g / mol"},
      {"Mn = 1 500 g/mol", "Mn = #1500 g / mol"},
      // A colon after a name assigns as "=" does; only between numbers is it a ratio.
      {"Mn: 250 500 g/mol", "Mn : ?250 ?500 g / mol"},
      {"Mn: 33 900 g/mol", "Mn : ?33 ?900 g / mol"},
      {"Mn: 1 500 g/mol", "Mn : #1500 g / mol"},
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
      {"f = 3/4", "f = #0.75"},
      // Two shares about a slash, making a whole or a hundred, are no quotient.
      {"fractions 0.8/0.2", "fractions ?0.8 / ?0.2"},
      {"x = 0.25/0.75", "x = ?0.25 / ?0.75"},
      {"theta 14\u00BD\u00B0", "theta #14.5 \u00B0"},
      {"a \u00BD", "a #0.5"},
      {"1 in 10000", "#0.0001"},
      {"accepts 1 failure in 1000 parts", "accepts failure #0.001 parts"},
      {"one part in every 500 may fail", "part #0.002 may fail"},
      // The count a chance is out of, written in words or as a power of ten.
      {"one failure in a million", "failure #1e-06"},
      {"one part in a thousand may fail", "part #0.001 may fail"},
      {"1 failure in ten thousand", "failure #0.0001"},
      {"one in a hundred thousand parts may fail", "#1e-05 parts may fail"},
      {"If only 1 in 10^6 components may fail", "If only #1e-06 components may fail"},
      {"1 in 10**3", "#0.001"},
      {"one in a few", "one in a few"},
      {"one in a million million", "#1e-12"},
      {"1 +/- 5 % failure in ten thousand", "?1 + / - ?5 % failure in ten thousand"},
      {"one failure in a million ± 5 %", "one failure in a million ± ?5 %"},
      // Counts with a spread give no chance: which one is meant is not written.
      {"accepts 1 +/- 5 % failure in 1000 parts", "accepts ?1 + / - ?5 % failure in ?1000 parts"},
      {"accepts 1 failure in 1000 \u00B1 5 % parts", "accepts ?1 failure in ?1000 \u00B1 ?5 % parts"},
      {"7075-T651 plate", "- T651 plate"},
      {"a 2 \u00D7 3 mm plate", "a ?2 * ?3 mm plate"},
      {"a 2 x 3 mm plate", "a ?2 x ?3 mm plate"},
      {"A 2 x 3 mm plate", "A ?2 x ?3 mm plate"},
      {"plate 2 x 3 mm", "plate ?2 x ?3 mm"},
      // Three lengths with their own units are a block's edges, each a value; two sides
      // alone are a rectangle's area; a product of other quantities stays one item.
      {"a plate 40 mm \u00D7 500 mm \u00D7 300 mm", "a plate #40 mm * #500 mm * #300 mm"},
      {"a block 2 cm x 30 cm x 40 cm", "a block #2 cm x #30 cm x #40 cm"},
      {"20 mm \u00D7 40 mm in cross section", "#800 mm ^ #2 in cross section"},
      {"5 kg \u00D7 2 m \u00D7 3 m", "?5 kg * ?2 m * ?3 m"},
      // Where the value before it has a symbol of its own, the x is a depth's symbol.
      {"Cs 0.95 x 0.7 mm", "Cs #0.95 x #0.7 mm"},
      {"C0 0.1 x 2mm", "C0 #0.1 x #2 mm"},
      {"\u03C3 0.3 x 2 mm", "\u03C3 #0.3 x #2 mm"},
      {"Cs 1.2 x 10-5 mm", "Cs #1.2e-05 mm"},
      // Angles and times summed exactly.
      {"\u03B2 = 101\u00B030\u2032", "\u03B2 = #101.5 \u00B0"},
      {"\u03B2 = 101\u00B0 30'", "\u03B2 = #101.5 \u00B0"},
      {"after 2 h 15 min at 900 K", "after #2.25 h at #900 K"},
      {"after 1 min 30 s", "after #1.5 min"},
      {"after 2 hours 15 minutes", "after #2.25 h"},
      // A sign before a compound time or angle is the sign of the whole.
      {"after -2 h 15 min", "after #-2.25 h"},
      {"t = -1 min 30 s", "t = #-1.5 min"},
      {"t = -0 h 30 min", "t = #-0.5 h"},
      {"t = +2 h 15 min", "t = #2.25 h"},
      {"\u03B2 = -101\u00B030\u2032", "\u03B2 = #-101.5 \u00B0"},
      {"\u03B2 = -0\u00B030\u2032", "\u03B2 = #-0.5 \u00B0"},
      // Powers computed exactly while they stay small, and in floating point past that.
      {"a = 1.01^400 nm", "a = #53.52411720829438 nm"},
      {"n = sqrt((2^10)^3)", "n = #32768"},
      {"x = 5e-324 and 1.7e308", "x = #5e-324 and #1.7e308"},
      // An uncertainty is no value.
      {"stress 480 \u00B1 6 MPa", "stress #480 MPa"},
      {"stress 195 +/- 5 MPa", "stress #195 MPa"},
      {"stress 480 MPa \u00B1 6 MPa", "stress #480 MPa"},
      // An uncertainty in brackets glued to its value, in every written form.
      {"m = 9.7(4), sigma0 = 300 MPa", "m = #9.7 , sigma0 = #300 MPa"},
      {"a = 0.36149(2) nm", "a = #0.36149 nm"},
      {"a = 0.36149(2)nm", "a = #0.36149 nm"},
      {"E = 72(\u00B13) GPa", "E = #72 GPa"},
      {"E = 72(+/-3 GPa)", "E = #72 GPa"},
      {"E = 72(\u00B1 3 GPa)", "E = #72 GPa"},
      {"e = 1.602(3) \u00D7 10^-19 C", "e = #1.602e-19 C"},
      {"T = 300(5) K", "T = #300 K"},
      {"E = 72 (\u00B1 3) GPa", "E = #72 GPa"},
      {"E = 72 GPa (\u00B1 3 GPa)", "E = #72 GPa"},
      {"m = 9.7 (4)", "m = #9.7 ( #4 )"},
      {"Problem 3(4) at 300 K", "Problem ( ) at #300 K"},
      // A glued k before a unit is a thousand of it, over a whole run; before a
      // temperature's unit or no unit at all it may be kelvin, and stays as written.
      {"Mi = 20k, 40k, 60k g/mol", "Mi = #20000 , #40000 , #60000 g / mol"},
      {"Mn 150k g/mol", "Mn #150000 g / mol"},
      {"Mn 1.5k g/mol", "Mn #1500 g / mol"},
      {"T = 300k", "T = ?300 k"},
      {"T = 300k K", "T = ?300 k K"},
      {"20k and 40k", "?20 k and ?40 k"},
      // Spaced, the k is still a thousand of the unit after it; a capital M glued to the
      // number is a million of it, and spaced or with no unit after it stays as written: with
      // no unit after it, the molar of a concentration.
      {"Mn 150 k g/mol", "Mn #150000 g / mol"},
      {"Mn 1.5M g/mol", "Mn #1500000 g / mol"},
      {"Mi = 1M, 2M g/mol", "Mi = #1000000 , #2000000 g / mol"},
      {"Mn 1.5 M g/mol", "Mn #1.5 M g / mol"},
      {"c = 1.5M", "c = #1.5 M"},
      // A multiple written in words before what it multiplies is that many times it: of a
      // volume or a length a ratio may take the number; of another quantity whose value is
      // not stated it is unread. After "by" (the stretch or what it adds?) and where nothing
      // it multiplies follows, it stays words.
      {"stretched to twice its length", "stretched to #2 times its length"},
      {"drawn to three times its original length", "drawn to #3 times its original length"},
      {"extended to double the initial length", "extended to #2 times the initial length"},
      {"four times the stressed volume of a bar", "#4 times the stressed volume of a bar"},
      {"a volume ten times that of the test bars", "a volume #10 times that of the test bars"},
      {"twice the molecular weight of the sample", "?2 times the molecular weight of the sample"},
      {"heated to twice its temperature", "heated to ?2 times its temperature"},
      {"stretched by twice its length", "stretched by twice its length"},
      {"by three times the volume", "by three times the volume"},
      {"tested three times at 20 MPa", "tested three times at #20 MPa"},
      {"a double bond", "a double bond"},
      // An ampersand between numbers joins them as "and"; between names it stays.
      {"s 300 & 380 MPa at e 0.04 & 0.12", "s [300, 380] MPa at e [0.04, 0.12]"},
      {"n & p at 300 K", "n & p at #300 K"},
      // A number hyphened to its unit before a noun is that measure; a count of a word that
      // is no unit, a range and a "2-D" stay as written.
      {"a 1.5-m rod", "a #1.5 m rod"},
      {"a 2-m-long steel tie", "a #2 m long steel tie"},
      {"a 10-kN load and a 2-mm wire", "a #10 kN load and a #2 mm wire"},
      {"a 2-D model", "a #2 - D model"},
      {"a 2-phase alloy", "a #2 - phase alloy"},
      {"from 10-20 mm wide", "from ?10 - ?20 mm wide"},
      {"a 1.5-m", "a ?1.5 - m"},
      {"a 2-m-Long tie", "a #2 m Long tie"},
      {"a 2-m-2 tie", "a ?2 - m - ?2 tie"},
      // The inch and the foot abbreviated with their period, hyphened to the number: the
      // period is the abbreviation's, and the sentence goes on.
      {"a 120-in. steel rod", "a #120 in steel rod"},
      {"a 4-ft.-long beam", "a #4 ft long beam"},
      {"a 120-in.-thick plate is heated", "a #120 in thick plate is heated"},
      {"the rod is 120-in. Then", "the rod is ?120 - in . Then"},
      // "in" before a dimension's word and a noun after it is the preposition.
      {"fractions 0.15, 0.40 and 0.15 in size ranges", "fractions #0.15 , #0.40 and #0.15 in size ranges"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

// A spread is no value and lends the value no unit of its own kind: a spread in percent is
// a share of the value. Between a value with no unit and a noun it may as well be the
// value's unit ("25 ± 1 % strain": 25 % or 25?), and nothing is placed, unless the spread
// is no smaller than the value, or the noun is the word of a multiple. A sign before a root, a power or a bracket is the sign of the whole,
// as Python reads it. Digits join only the groups of one number: never an operand or a
// spread before them, and thousands commas only where no comma in the question parts
// numbers otherwise.
TEST(StatedForms, SpreadsSignsAndDigitGroups) {
  struct Row {
    const char* question;
    const char* reads;
    std::vector<std::string> unread;
  };
  const Row rows[] = {
      // Spreads.
      {"m = 10 \u00B1 2%", "m = #10", {}},
      {"m = 10 \u00B1 2 %, sigma0 = 400 MPa", "m = #10 , sigma0 = #400 MPa", {}},
      {"m = 10 +/- 2 percent", "m = #10", {}},
      {"at 25 \u00B1 1 % strain", "at ?25 \u00B1 ?1 % strain", {"25 \u00B1 1 %"}},
      {"at 25 +/- 1 percent engineering strain", "at ?25 + / - ?1 percent engineering strain",
       {"25 +/- 1 percent"}},
      {"at 0.3 \u00B1 2% strain", "at #0.3 strain", {}},
      {"at 0.3 +/- 0.3 % strain", "at #0.3 strain", {}},
      {"at 25 % \u00B1 1 % strain", "at #25 % strain", {}},
      {"30 \u00B1 2 % wt% Sn", "#30 wt % Sn", {}},
      {"m = 10 \u00B1 2 % and n = 3", "m = #10 and n = #3", {}},
      {"D0 = 2.3e-5 +/- 2% m^2/s", "D0 = #2.3e-5 m ^ #2 / s", {}},
      {"E = 72 GPa \u00B1 2%", "E = #72 GPa", {}},
      {"m = 10 (\u00B12 %)", "m = #10", {}},
      {"m = 10(\u00B12%)", "m = #10", {}},
      {"s 355 \u00B1 5 370 MPa", "s #355 #370 MPa", {}},
      // A spread after the end of a sentence spreads no value: its number is none.
      {"Y = 1. +/- 5 % Cycles", "Y = #1 . + / - ?5 % Cycles", {"5 %"}},
      {"Y = 1. \u00B1 5 MPa", "Y = #1 . \u00B1 ?5 MPa", {"5 MPa"}},
      // A second spread: which of them the unit belongs to is not written.
      {"s = 350 \u00B1 5 % \u00B1 10 MPa, t", "s = ?350 \u00B1 ?5 % \u00B1 ?10 MPa , t", {"350 \u00B1 5 % \u00B1 10 MPa"}},
      {"s = 350 \u00B1 5 \u00B1 10 MPa", "s = ?350 \u00B1 ?5 \u00B1 ?10 MPa", {"350 \u00B1 5 \u00B1 10 MPa"}},
      {"s = 350 MPa +/- 5% \u00B1 10 MPa", "s = ?350 MPa + / - ?5 % \u00B1 ?10 MPa", {"350 MPa +/- 5% \u00B1 10 MPa"}},
      // A part of a compound time with a spread of its own is summed, never left out.
      {"T = -2 h 15 +/- 2% min and", "T = #-2.25 h and", {}},
      {"t = 2 min 15 \u00B1 1 s, 1 min", "t = #2.25 min , #1 min", {}},
      {"t = 1 +/- 2% day 12 h", "t = #1.5 day", {}},
      // A spread of its own unit inside a compound time: of the hours or of the whole?
      {"T = -2 \u00B1 1 h 4 min and", "T = ?-2 \u00B1 ?1 h ?4 min and", {"-2 \u00B1 1 h 4 min"}},
      {"t = 2 h \u00B1 10 min 15 min 30 s", "t = ?2 h \u00B1 ?10 min ?15 min ?30 s", {"2 h \u00B1 10 min 15 min 30 s"}},
      {"t = 2 \u00B1 0.5 h, 15 min", "t = #2 h , #15 min", {}},
      // Signs of the whole.
      {"dT = -\u221A1600 K", "dT = #-40 K", {}},
      {"dT = -sqrt(1600) K", "dT = #-40 K", {}},
      {"dT = \u2212\u221A1600 K", "dT = #-40 K", {}},
      {"x = -40\u00B2", "x = #-1600", {}},
      {"x = -40^2", "x = #-1600", {}},
      {"x = -10**2", "x = #-100", {}},
      {"x = -(1/2)", "x = #-0.5", {}},
      {"x = -2 \u00D7 10^-3", "x = #-0.002", {}},
      {"x = 5 - \u221A4", "x = #5 - #2", {}},
      // A root or a signed bracket not read whole places nothing inside it.
      {"m = sqrt(3 \u00B1 2%), n = 4", "m = sqrt ( ?3 \u00B1 ?2 % ) , n = #4", {"sqrt(3 \u00B1 2%)"}},
      {"m = \u221A(3 \u00B1 2), n = 4", "m = \u221A ( ?3 \u00B1 ?2 ) , n = #4", {"\u221A(3 \u00B1 2)"}},
      {"dT = -(40 \u00B1 2) K", "dT = - ( ?40 \u00B1 ?2 ) K", {"-(40 \u00B1 2)"}},
      {"dT = -\u221A(1600 \u00B1 2%) K", "dT = - \u221A ( ?1600 \u00B1 ?2 % ) K", {"-\u221A(1600 \u00B1 2%)"}},
      {"x = \u221A-4", "x = \u221A - ?4", {"\u221A-4"}},
      {"x = sqrt(3 + 1) mm", "x = sqrt ( ?3 + ?1 ) mm", {"sqrt(3 + 1)"}},
      {"x = sqrt(E/rho) with E = 200 GPa", "x = sqrt ( E / rho ) with E = #200 GPa", {}},
      // Digit groups.
      {"s 340 355/2 370", "s #340 #177.5 #370", {}},
      {"F = 89,000 N", "F = #89000 N", {}},
      {"Q = 148,000 J/mol", "Q = #148000 J / mol", {}},
      {"E = 1,500,000 psi", "E = #1500000 psi", {}},
      {"n = 140,190,290", "n = #140190290", {}},
      {"Q = 148,000.5 J", "Q = #148000.5 J", {}},
      {"strain 0,25 and Q = 148,000 J", "strain ?0 , ?25 and Q = ?148 , ?000 J", {"148,000", "0,25"}},
      {"x 10,20,30 and 148,000", "x #10 , #20 , #30 and ?148 , ?000", {"148,000"}},
      {"alpha = 0.000 023 1 K^-1", "alpha = #2.31e-05 K ^ - #1", {}},
      {"pi = 3.141 592 65", "pi = #3.14159265", {}},
      {"t 0.000 023 1 2 s", "t ?0.000 ?023 #1 #2 s", {"0.000 023"}},
      {"x = 0.5 023 K", "x = ?0.5 ?023 K", {"0.5 023"}},
  };
  for (const Row& r : rows) {
    const StatedForms forms = read_stated_forms(tokenize(r.question));
    EXPECT_EQ(rendered(forms), r.reads) << r.question;
    EXPECT_EQ(forms.unread, r.unread) << r.question;
  }
  // No value is in percent of a multiple ("25 % times" is no reading): the factor with a
  // spread reads as the factor alone does.
  const std::pair<const char*, const char*> multiples[] = {
      {"is 25 +/- 5 % times that of the 3 GPa matrix", "is 25 times that of the 3 GPa matrix"},
      {"25 \u00B1 5 % times the yield strain", "25 times the yield strain"},
  };
  for (const auto& [spread, plain] : multiples) {
    const StatedForms forms = read_stated_forms(tokenize(spread));
    EXPECT_EQ(rendered(forms), read(plain)) << spread;
    EXPECT_TRUE(forms.unread.empty()) << spread;
  }
}

// A fraction no double writes exactly keeps its exact value for the inputs that take a text.
TEST(StatedForms, ExactFractionsStayExact) {
  const StatedForms forms = read_stated_forms(tokenize("x = 1/3, y = 1/300, z = 1/2, w = 0.1"));
  std::vector<std::string> exact;
  for (const Token& t : forms.tokens)
    if (t.kind == TokenKind::Number) exact.push_back(t.raw + "|" + t.exact);
  EXPECT_EQ(exact, (std::vector<std::string>{"0.3333333333333333|1/3", "0.0033333333333333335|1/300", "0.5|",
                                             "0.1|"}));
}

TEST(StatedForms, UnitsAreReadWhereverTheyAreWritten) {
  const Case cases[] = {
      {"Qv 150 kJ mol-1", "Qv #150 kJ/mol"},
      {"Qv 150 kJ mol^-1", "Qv #150 kJ/mol"},
      {"R 8.314 J mol^-1 K^-1", "R #8.314 J/mol/K"},
      {"rho 2.7 g cm^-3", "rho #2.7 g/cm^3"},
      {"K 50 MPa m^0.5", "K #50 MPa*m^0.5"},
      {"K 50 MPa \u221Am", "K #50 MPa*m^0.5"},
      {"K 50 MPa sqrt m, a 2 mm", "K #50 MPa*m^0.5 , a #2 mm"},
      {"K 50 MPa sqrt(m), a 2 mm", "K #50 MPa*m^0.5 , a #2 mm"},
      {"eta 5.4e12 Pa s", "eta #5.4e12 Pa*s"},
      {"n 1e22 cm-3", "n #1e22 1/cm^3"},
      {"rates 0.002, 0.03 and 0.5 per hour", "rates #0.002 , #0.03 and #0.5 1/h"},
      {"Qv 150 kilojoules per mole", "Qv #150 kJ/mol"},
      {"M 60 grams per mole", "M #60 g/mol"},
      {"n 1e28 atoms per cubic metre", "n #1e28 1/m^3"},
      // A counted thing, with a word that qualifies it, names its value as the words
      // before it do; a power after the unit's factor is its own.
      {"with 8e28 atomic sites per m^3 and", "with atomic sites #8e28 1/m^3 and"},
      {"holds 2.5e24 vacancies/m3 at", "holds vacancies #2.5e24 1/m3 at"},
      {"contains 1e24 vacancies per cubic metre", "contains vacancies #1e24 1/m^3"},
      {"Nv = 2e25 vacancies per m^3", "Nv = #2e25 1/m^3"},
      {"3 tetrahedral sites per unit cell", "#3 tetrahedral sites per unit cell"},
      {"1 free electron per atom", "#1 free electron per atom"},
      {"Q 150 kJ per mol", "Q #150 kJ/mol"},
      {"strain 12 percent", "strain #12 %"},
      {"strain 12 per cent", "strain #12 %"},
      {"C 0.45 weight percent", "C #0.45 wt %"},
      {"C 0.45 at. pct", "C #0.45 at %"},
      {"T 25 degrees Celsius", "T #25 \u00B0C"},
      {"T 77 degrees Fahrenheit", "T #77 \u00B0F"},
      {"T 77\u00B0F", "T #77 \u00B0 F"},
      {"T 800 deg C", "T #800 \u00B0C"},
      {"T 800 deg. C", "T #800 \u00B0C"},
      {"T 212 deg F", "T #212 \u00B0F"},
      {"theta 30 deg", "theta #30 deg"},
      {"a 30 deg tilt", "a #30 deg tilt"},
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
      {"a and c of 1.26e-08 in and 0.5211 nm", "a and c of #1.26e-08 in and #0.5211 nm"},
      // An inch beside another length, or one in so many nanometres: neither is placed. A
      // number in a time is the preposition's ("0.5 in 100 s").
      {"R = 1 in 0.144 nm, A", "R = ?1 in ?0.144 nm , A"},
      {"R = 1 in 1.44 \u00C5", "R = ?1 in ?1.44 \u00C5"},
      {"y = 0.5 in 100 s", "y = #0.5 in #100 s"},
      // A negative power in brackets is the unit's, never a value.
      {"K = 5 MPa \u00B5m^-1/2", "K = #5 MPa/\u00B5m^(1/2)"},
      {"K = 5 MPa \u00B5m^(-1/2)", "K = #5 MPa \u00B5m ^ ( ?-1 / ?2 )"},
      // Headers over the values.
      {"Temperature (\u00B0C): 400, 500, 600", "Temperature : [400, 500, 600] \u00B0C"},
      {"Stress [GPa]: 0.05, 0.1, 0.15 at", "Stress : [0.05, 0.1, 0.15] GPa at"},
      {"T/K 300 400 500", "T [300, 400, 500] K"},
      {"T/K 773 873; D/(m^2/s) 5.8e-13 5.3e-12", "T [773, 873] K ; D [5.8e-13, 5.3e-12] m^2/s"},
      {"Molar mass / (kg/mol): 15, 30", "Molar mass : [15, 30] kg/mol"},
      {"Molar mass / (kg/mol): 15, 30 kg/mol", "Molar mass : #15 kg/mol , #30 kg / mol"},
      {"D in cm^2/s: 1e-11, 1e-10, 1e-9", "D : [1e-11, 1e-10, 1e-9] cm^2/s"},
      {"T (K): 300", "T : #300 K"},
      // A header's unit is read as the same unit after a number is: "cm2" is cm^2, and the
      // unit after a slash may be a degree.
      {"D (cm2/s): 1e-10, 1e-9, 1e-8", "D : [1e-10, 1e-9, 1e-8] cm^2/s"},
      {"D [cm2/s]: 1e-10, 1e-9", "D : [1e-10, 1e-9] cm^2/s"},
      {"Temperature/\u00B0C 25 75 125", "Temperature [25, 75, 125] \u00B0C"},
      {"\u03C3/MPa 10 20 30", "\u03C3 [10, 20, 30] MPa"},
      {"T / K: 300, 400", "T : [300, 400] K"},
      // One letter over another that is no unit is a ratio of two symbols, whose value is a
      // pure number of its own: no header stops it.
      {"c/a = 1.624", "c / a = #1.624"},
      {"c/a: 1.58, a = 0.295 nm", "c / a : #1.58 , a = #0.295 nm"},
      // A slash set apart after a value's unit separates it from the next statement.
      {"d 0.2 nm / theta 30 deg / n=1", "d #0.2 nm / theta #30 deg / n = #1"},
      // A unit on each element.
      {"t 30 s, 2 min and 5 min", "t #30 , #120 and #300 s"},
      {"alpha 11.7e-6 /\u00B0C", "alpha #11.7e-6 1/K"},
      {"alpha 11.7e-6 \u00B0C^-1", "alpha #11.7e-6 1/K"},
      // Per degree Fahrenheit of difference: 1/°F, never 1/K.
      {"alpha 6.5 \u00D7 10^-6 per \u00B0F", "alpha #6.5e-06 1/\u00B0F"},
      {"alpha 6.5e-6 /\u00B0F", "alpha #6.5e-6 1/\u00B0F"},
      {"alpha 6.5e-6 \u00B0F^-1", "alpha #6.5e-6 1/\u00B0F"},
      {"alpha 6.5 \u00D7 10^-6 per \u00B0C", "alpha #6.5e-06 1/K"},
      {"alpha 6.5e-6 per \u00B0K", "alpha #6.5e-6 per \u00B0 K"},
      // Parts per million per degree: a strain of µm per m for each kelvin or °F.
      {"alpha 23 ppm/K", "alpha #23 um/m/K"},
      {"alpha 8 ppm/\u00B0C", "alpha #8 um/m/K"},
      {"alpha 8 ppm per \u00B0C", "alpha #8 um/m/K"},
      {"alpha 4 ppm/\u00B0F", "alpha #4 um/m/\u00B0F"},
      {"impurity 23 ppm", "impurity #23 ppm"},
      // Points of a curve written as pairs: a list per side where units or symbols say which.
      {"(0.001, 70 MPa), (0.002, 140 MPa), (0.004, 230 MPa)", "[0.001, 0.002, 0.004] , [70, 140, 230] MPa"},
      {"[773 K, 5.8e-13 m^2/s], [873 K, 5.3e-12 m^2/s]", "[773, 873] K , [5.8e-13, 5.3e-12] m^2/s"},
      {"(strain, stress in MPa): [0.005, 310], [0.05, 380]", "[0.005, 0.05] , [310, 380] MPa"},
      {"(T, D) = (773, 5.8e-13), (873, 5.3e-12)", "T = [773, 873] , D = [5.8e-13, 5.3e-12]"},
      {"t-y pairs (30, 0.1), (60, 0.4)", "t-y pairs t = [30, 60] , y = [0.1, 0.4]"},
      {"(0.001, 70), (0.002, 140)", "(0.001, 70) , (0.002, 140)"},
      {"(temperature, stress): (810, 40), (810, 80)", "( temperature , stress ) : (810, 40) , (810, 80)"},
      // Points whose units change from one to the next stay points: no number of theirs is
      // a value of its own. A bare zero needs no unit.
      {"(0.001, 70 MPa), (0.002, 0.14 GPa)", "( ?0.001 , ?70 MPa ) , ( ?0.002 , ?0.14 GPa )"},
      {"(0, 0), (0.001, 205 MPa)", "[0, 0.001] , [0, 205] MPa"},
      {"(0.001, 205 MPa), (0, 0), (0.002, 410 MPa)", "[0.001, 0, 0.002] , [205, 0, 410] MPa"},
      {"(0, 1), (0.001, 205 MPa)", "(0, 1) , ( ?0.001 , ?205 MPa )"},
      {"T 300 K, 400 K and 500 K", "T #300 , #400 and #500 K"},
      {"T 300 K and 400 K", "T #300 K and #400 K"},
      // Measured pairs.
      {"y 0.10 after 30 s, 0.45 after 2 min and 0.90 after 5 min",
       "y [0.10, 0.45, 0.90] after [30, 120, 300] s"},
      {"y = 0.2 after 50 s and 0.8 after 100 s.", "y = [0.2, 0.8] after [50, 100] s ."},
      {"120 MPa at d = 0.1 mm, 165 MPa at 25 um and 230 MPa at 8 um",
       "#120 MPa at d = #0.1 mm , #165 MPa at #25 um and #230 MPa at #8 um"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

// Values measured together, written one measurement after another, are a list per
// quantity, each with its unit and the words that name it; the words after a measurement's
// last value stand once. Measurements of another shape, or values whose pairing the text
// leaves open, stay as written.
TEST(StatedForms, MeasurementsStatedTogetherBecomeAListPerQuantity) {
  const Case cases[] = {
      // Words naming the second value, in each measurement.
      {"a flow stress of 210 MPa at a grain size of 40 um and 330 MPa at a mean grain size of 6 um.",
       "a flow stress of [210, 330] MPa at a grain size of [40, 6] um ."},
      // Three quantities: joined by two words, or by a word and "and".
      {"rates of 3e-7 1/s under 50 MPa at 900 K, 8e-6 1/s under 120 MPa at 900 K and 2e-5 1/s under 50 MPa at 1000 K.",
       "rates of [3e-7, 8e-6, 2e-5] #1 / s under [50, 120, 50] MPa at [900, 900, 1000] K ."},
      {"rates of 4e-8 /h at 70 MPa and 800 K, 9e-7 /h at 140 MPa and 800 K, and 3e-6 /h at 70 MPa and 880 K.",
       "rates of [4e-8, 9e-7, 3e-6] / h at [70, 140, 70] MPa and [800, 800, 880] K ."},
      // Words after each measurement's last value.
      {"0.5 kg/m^3 at a depth 2 mm beneath the surface and 0.1 kg/m^3 at a depth 7 mm beneath the surface.",
       "[0.5, 0.1] kg / m ^ #3 at a depth [2, 7] mm beneath the surface ."},
      // Two runs of as many values: the second run's length is the first one's.
      {"flow stresses of 300 MPa and 345 MPa at strains of 0.1 and 0.25.",
       "flow stresses of [300, 345] MPa at strains of [0.1, 0.25] ."},
      {"stresses of 0, 250, 310 and 290 MPa at strains of 0, 0.002, 0.08 and 0.15, where it broke",
       "stresses of [0, 250, 310, 290] MPa at strains of [0, 0.002, 0.08, 0.15] , where it broke"},
      // One quantity in units of one kind is one list in the finest of them; a scale with a
      // zero of its own (°C beside K) is no unit of the same list.
      {"20 % after 90 s and 75 % after 4 min.", "[20, 75] % after [90, 240] s ."},
      {"12 % after 1.5 min and 64 % after 300 s.", "[12, 64] % after [90, 300] s ."},
      {"0.3 after 2 h and 0.7 after 150 min.", "[0.3, 0.7] after [120, 150] min ."},
      {"2e-13 m^2/s at 500 \u00B0C and 5e-12 m^2/s at 900 K",
       "#2e-13 m ^ #2 / s at #500 \u00B0 C and #5e-12 m ^ #2 / s at #900 K"},
      // A time opening each measurement, the value reached by then right after it.
      {"After 40 s, 20 % has transformed and after 90 s, 70 %.", "After [40, 90] s , [20, 70] % has transformed ."},
      {"after 3 h 30 % transformed; after 7 h 70 % transformed",
       "after [3, 7] h [30, 70] % transformed"},
      // Two values of one kind after the time are no measurement of two quantities.
      {"after 40 s, 20 s later it stopped", "after #40 s , #20 s later it stopped"},
      // Unlike words after the measurements: which surface each position is from differs.
      {"1.2 kg/m^3 at 5 mm below the surface and 0.8 kg/m^3 at 10 mm above the surface",
       "#1.2 kg / m ^ #3 at #5 mm below the surface and #0.8 kg / m ^ #3 at #10 mm above the surface"},
      // Unlike joining words, runs of unlike lengths, a range, and values of other things.
      {"0.2 after 50 s and 0.8 at 100 s", "#0.2 after #50 s and #0.8 at #100 s"},
      {"stresses of 300 MPa and 345 MPa at strains of 0.1, 0.25 and 0.3",
       "stresses of #300 MPa and #345 MPa at strains of #0.1 , #0.25 and #0.3"},
      {"between 300 and 400 K at 2 and 3 MPa", "between #300 and #400 K at #2 and #3 MPa"},
      {"E is 200 GPa at 20 \u00B0C and the density 7.8 g/cm^3 at 20 \u00B0C",
       "E is #200 GPa at #20 \u00B0 C and the density #7.8 g / cm ^ #3 at #20 \u00B0 C"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

// Two values that bring about two others, a verb of cause between the runs, pair with them
// as "at" pairs them, in either order of cause and effect; without such a verb, or with runs
// of unlike lengths, the values stay as written.
TEST(StatedForms, RunsJoinedByAVerbOfCauseArePaired) {
  const Case cases[] = {
      {"true stresses of 345 and 415 MPa produce true strains of 0.10 and 0.20.",
       "true stresses of [345, 415] MPa produce true strains of [0.10, 0.20] ."},
      {"stresses of 500 MPa and 600 MPa give strains of 0.08 and 0.20",
       "stresses of [500, 600] MPa give strains of [0.08, 0.20]"},
      {"strains of 0.12 and 0.25 are produced in a steel by stresses of 450 and 520 MPa",
       "strains of [0.12, 0.25] are produced in a steel by stresses of [450, 520] MPa"},
      {"stresses of 500 and 600 MPa correspond to strains of 0.08 and 0.20",
       "stresses of [500, 600] MPa correspond to strains of [0.08, 0.20]"},
      // No verb of cause; a third value in the second run.
      {"stresses of 300 and 360 MPa before strains of 0.08 and 0.16",
       "stresses of #300 and #360 MPa before strains of #0.08 and #0.16"},
      {"stresses of 300 and 360 MPa produce strains of 0.08, 0.16 and 0.2",
       "stresses of #300 and #360 MPa produce strains of #0.08 , #0.16 and #0.2"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

// The two sides of a rectangle, lengths both and each with its unit, written with a times
// sign, an "x" or "by", are its area in the square of their unit; three sides are a block's
// edges, each a value; sides that share one unit written once, sides of unlike units and a
// value that is no length stay as written.
TEST(StatedForms, TwoSidesOfARectangleAreItsArea) {
  const Case cases[] = {
      {"a cross section of 10 mm x 25 mm", "a cross section of #250 mm ^ #2"},
      {"a cross section 12.5 mm \u00D7 20 mm", "a cross section #250 mm ^ #2"},
      {"a 10 x 25 mm bar", "a ?10 x ?25 mm bar"},
      {"a plate 2.0 m by 1.0 m and 5.0 mm thick", "a plate #2 m ^ #2 and #5.0 mm thick"},
      {"Bar 0.50 in. \u00D7 0.25 in., P = 12,000 lbf", "Bar #0.125 in ^ #2 . , P = #12000 lbf"},
      {"a plate 2 m \u00D7 1 m \u00D7 5 mm", "a plate #2 m * #1 m * #5 mm"},
      {"a face 2 cm by 30 mm", "a face #2 cm by #30 mm"},
      {"a load of 5 kN by 2 mm", "a load of #5 kN by #2 mm"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

// A change from a bare number to a number with its unit is in that unit at both ends; a
// start with a unit of its own, an end without one and a span between two values stay as
// written.
TEST(StatedForms, TheUnitAfterTheEndOfAChangeIsItsStartsToo) {
  const Case cases[] = {
      {"heated from 20 to 150 \u00B0C", "heated from #20 \u00B0 C to #150 \u00B0 C"},
      {"cooled from 300 to 250 K.", "cooled from #300 K to #250 K ."},
      {"from -20 to 40 \u00B0F", "from #-20 \u00B0 F to #40 \u00B0 F"},
      {"from 20 \u00B0C to 150 \u00B0C", "from #20 \u00B0 C to #150 \u00B0 C"},
      {"from 2 mm to 5", "from #2 mm to #5"},
      {"from 20 to 150", "from #20 to #150"},
      {"between 300 and 400 K", "between #300 and #400 K"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

// Three numbers or more typed with slashes and no spaces are a list, as with commas; two
// are a ratio, a fraction or a name, and a run glued to a percent is shares.
// An ampersand after a number, with or without its unit, joins the next number as "and".
TEST(StatedForms, SlashesAndAmpersandsBetweenNumbersJoinThemAsAList) {
  const Case cases[] = {
      {"strengths 402/435/451/470/498 MPa", "strengths #402 , #435 , #451 , #470 , #498 MPa"},
      {"t 1.5/3/6 h", "t #1.5 , #3 , #6 h"},
      {"d = 100 um & 20 um", "d = #100 um and #20 um"},
      {"σ 300 & 380 MPa", "σ #300 and #380 MPa"},
      {"a 60/40 brass", "a brass"},
      {"Y = 1/2", "Y = #0.5"},
      {"a 70/20/10% blend", "a ?70 / ?20 / ?10 % blend"},
      {"n & p? E 200 GPa & ν 0.3", "n & p ? E #200 GPa & ν #0.3"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

// A quantity written as a function of a point with a unit and no value after it is asked
// at that point; with a value after it, the value is the quantity's at the point. A point
// with no unit, or after a number whose unit the word is, stays as written.
TEST(StatedForms, AQuantityAskedAsAFunctionOfAPointIsAskedAtIt) {
  const Case cases[] = {
      {"Cv(30 K)? θD 645 K", "Cv at #30 K ? θD #645 K"},
      {"D(900 K) for D0 2e-5 m2/s", "D at #900 K for D0 #2e-5 m2 / s"},
      {"D(700 K) = 3e-16 m^2/s", "D = #3e-16 m ^ #2 / s at #700 K"},
      {"f(2)?", "f ( #2 ) ?"},
      {"5 mm(30 K)", "?5 mm ( ?30 K )"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

TEST(StatedForms, ACountInWordsBeforeAUnitWrittenOutIsItsNumber) {
  const Case cases[] = {
      {"Four kilograms of alloy", "#4 kg of alloy"},
      {"two hundred grams of it", "#200 g of it"},
      {"half a kilogram of it", "#0.5 kg of it"},
      {"for half an hour", "for #0.5 h"},
      {"twenty-five kilograms", "#25 kg"},
      {"twenty five kilograms", "#25 kg"},
      {"Two kilograms (2 kg) of alloy", "#2 kg of alloy"},
      {"2 kilograms (2 kg) of alloy", "#2 kg of alloy"},
      // A count of things, or words with no unit written out after them, stay words.
      {"two phases are present", "two phases are present"},
      {"one of the samples", "one of the samples"},
      {"four kg of alloy", "four kg of alloy"},
      // A multiple of a quantity is a number all the same, unread where nothing is stated of
      // that quantity.
      {"three times the stress", "?3 times the stress"},
      {"half a sample", "half a sample"},
      // An article after a word opening a span of time is one of that time; a count
      // hyphened to a time before a noun is that time.
      {"loses 1.2 g over a week", "loses #1.2 g over #1 week"},
      {"lost 3 g in an hour", "lost #3 g in #1 h"},
      {"after a one-year period", "after a #1 yr period"},
      {"a two-week test", "a #2 week test"},
      // Without such a word the article is no count: "a day" there is per day; nor is a
      // hyphened count before something other than a time.
      {"5 g a day", "#5 g a day"},
      // Nor where no amount comes just before it in the clause: the span says when.
      {"are 1200 ft long; during a day the temperature changes", "are #1200 ft long ; during a day the temperature changes"},
      {"in an hour", "in an hour"},
      {"a year of service", "a year of service"},
      {"a one-phase alloy", "a one-phase alloy"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

// The electrons of a half-reaction written beside its ion, as many as the ion's charge, are
// no stated value; another count, or electrons beside no ion, stay for the reading to doubt.
TEST(StatedForms, AHalfReactionsElectronsAreNoValue) {
  const Case cases[] = {
      {"Fe \u2192 Fe\u00B2\u207A + 2e\u207B when 0.5 A flows", "Fe \u2192 Fe\u00B2 \u207A when #0.5 A flows"},
      {"Fe \u2192 Fe2+ + 2e-; w = 10 g", "Fe \u2192 Fe2 + ; w = #10 g"},
      {"Cu2+ + 2e- -> Cu, E = 0.34 V", "Cu2 + - > Cu , E = #0.34 V"},
      {"Al \u2192 Al3+ + 3e\u2212, I = 1.2 A", "Al \u2192 Al3 + , I = #1.2 A"},
      {"Ag+ + 1e- \u2192 Ag", "Ag + \u2192 Ag"},
      // A count other than the charge, or no ion before the plus.
      {"Fe \u2192 Fe2+ + 3e-", "Fe \u2192 Fe2 + + ?3 e -"},
      {"x + 2e- = 5", "x + ?2 e - = #5"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

// "Initially contains none" among shares written in one percent is a share of zero in it;
// anything else stays words.
TEST(StatedForms, ContainingNoneIsAShareOfZeroInThePercentOfTheOthers) {
  const Case cases[] = {
      {"held at 0.10 wt% and the iron initially contains none", "held at #0.10 wt % and the iron initially contains #0 wt %"},
      {"it contains none; the surface is held at 1.2 at%", "it contains #0 at % ; the surface is held at #1.2 at %"},
      // Shares in two kinds leave which one unsaid; no share, no percent to write it in.
      {"0.2 wt% C, surface 1.0 at% C; the core contains none", "#0.2 wt % C , surface #1.0 at % C ; the core contains none"},
      {"a 2 mm plate that contains none", "a #2 mm plate that contains none"},
      // "none" that no verb of containing holds, or "no" before a noun, stays a word.
      {"0.10 wt% at the surface and none inside", "#0.10 wt % at the surface and none inside"},
      {"0.10 wt% at the surface; it contains no cracks", "#0.10 wt % at the surface ; it contains no cracks"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

TEST(StatedForms, CompositionsByPhaseSymbolsAreTheTieLinesEnds) {
  const Case cases[] = {
      {"W_L? C0 35 CL 31.5 Ca 42.5", "W1 ? C0 #35 C1 #31.5 C2 #42.5"},
      {"W_α? C0=40, C_L=32, C_α=45", "W2 ? C0 = #40 , C1 = #32 , C2 = #45"},
      {"Wα? C0 35 Cα 42.5 C_liq 31.5", "W1 ? C0 #35 C1 #42.5 C2 #31.5"},
      {"m_L? C0 35 C_L 31.5 C_β 42.5", "m1 ? C0 #35 C1 #31.5 C2 #42.5"},
      // A phase asked that neither end is of, a third phase, or element symbols with
      // nothing of a tie line beside them stay as written.
      {"W_β? C0 35 C_L 31.5 C_α 42.5", "W_β ? C0 #35 C_L #31.5 C_α #42.5"},
      {"C0 35 C_L 31.5 C_α 42.5 C_β 50", "C0 #35 C_L #31.5 C_α #42.5 C_β #50"},
      {"Ca 40.08, Cs 132.9", "Ca #40.08 , Cs #132.9"},
      {"C0 40, C_α 18.3, C_E 61.9, C_β 97.8", "C0 #40 , C_α #18.3 , C_E #61.9 , C_β #97.8"},
      {"C0 1.2, Cl 35.45, Ca 40.08", "C0 #1.2 , Cl #35.45 , Ca #40.08"},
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
      // A trade name's grade is its name however the number is written.
      {"Kevlar 49 fibres", "Kevlar fibres"},
      {"Kevlar \u221A2401 fibres", "Kevlar fibres"},
      {"Kevlar sqrt(2401) fibres", "Kevlar fibres"},
      // A spread after a name's digits is of no stated value: its number is none either.
      {"Kevlar 49 +/- 5 % fibres", "Kevlar fibres"},
      {"Kevlar 49 ± 2 fibres, Vf 0.5", "Kevlar fibres , Vf #0.5"},
      {"T300 and AS4 fibres", "T300 and AS4 fibres"},
      {"grade \u221A25 at 300 K", "grade at #300 K"},
      {"type \u221A4 GPa", "type #2 GPa"},
      {"Al2O3 at 300 K", "Al2O3 at #300 K"},
      {"from Eq. 4.2", "from Eq ."},
      {"see Table 3 and Problem 7", "see Table and Problem"},
      // A number with its unit after such a word is a value: "a section 3.8 mm high".
      {"see Section 3.8 and Table 12.3", "see Section and Table"},
      {"a rectangular section 3.8 mm high", "a rectangular section #3.8 mm high"},
      {"a cross section 9 mm wide", "a cross section #9 mm wide"},
      {"in 2019 a study", "in a study"},
      {"2nd order", "2nd order"},
      {"2\u03B8 = 38.2\u00B0", "\u03B8 = #19.1 \u00B0"},
      {"a peak at 38.2\u00B0 (2\u03B8)", "a peak at \u03B8 = #19.1 \u00B0"},
      {"a 2\u03B8 scan", "a ?2 \u03B8 scan"},
      {"(1-10) plane", "( #1 - #10 ) plane"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

// A number is placed only when its whole written item is read: what is not read leaves
// every number of the item unread, and the item is named once, as the question wrote it.
TEST(StatedForms, WhatIsNotReadStopsItsWholeItem) {
  struct Unread {
    const char* question;
    const char* reads;
    std::vector<std::string> texts;
  };
  const Unread cases[] = {
      {"stress 5-10 MPa", "stress ?5 - ?10 MPa", {"5-10 MPa"}},
      {"strain 0,25", "strain ?0 , ?25", {"0,25"}},
      {"strain 0,25.", "strain ?0 , ?25 .", {"0,25"}},
      {"d = 0,2087 nm", "d = ?0 , ?2087 nm", {"0,2087 nm"}},
      {"d=0,2087nm and a = 0.4 nm", "d = ?0 , ?2087 nm and a = #0.4 nm", {"0,2087nm"}},
      {"E 2^x GPa", "E ?2 ^ x GPa", {"2^x"}},
      {"n 6Al", "n ?6 Al", {"6Al"}},
      {"a 300,400 g/mol", "a #300400 g / mol", {}},
      {"stress 200 MPa", "stress #200 MPa", {}},
      {"(111)[-110]", "( #111 ) [-110]", {}},
      // Ratios: neither part is a value.
      {"a Ni:Al atomic ratio of 3:1", "a Ni : Al atomic ratio of ?3 : ?1", {"3:1"}},
      {"a volume ratio of 2:3 in epoxy", "a volume ratio of ?2 : ?3 in epoxy", {"2:3"}},
      {"mixed 1:2.5, then heated", "mixed ?1 : ?2.5 , then heated", {"1:2.5"}},
      // Beside a formula the parts of a hundred are shares of what it names, no name's digits.
      {"a 70/30 C8H8/C4H6 copolymer", "a ?70 / ?30 C8H8 / C4H6 copolymer", {"70/30"}},
      {"C2F4:C2H4 50:50 mol", "C2F4 : C2H4 ?50 : ?50 mol", {"50:50 mol"}},
      // An arrow glued between two values parts them, as a spaced one does.
      {"heated 20\u219260 \u00B0C", "heated #20 \u2192 #60 \u00B0 C", {}},
      {"20\u219260\u219280 \u00B0C", "#20 \u2192 #60 \u2192 #80 \u00B0 C", {}},
      // A 2θ that names the angle asked for is no value; beside any stated angle, or not
      // after "angle", it stays unread, so that angle is never taken as θ.
      {"at what diffraction angle 2\u03B8 does it appear", "at what diffraction angle ?2 \u03B8 does it appear", {}},
      {"the angle 2\u03B8 of 38.2\u00B0", "the angle \u03B8 = #19.1 \u00B0", {}},
      {"the angle 2\u03B8 at 38.2\u00B0", "the angle ?2 \u03B8 at #38.2 \u00B0", {"2\u03B8"}},
      {"the angle 2\u03B8 = ?", "the angle ?2 \u03B8 = ?", {"2\u03B8"}},
      {"a 2\u03B8 of", "a ?2 \u03B8 of", {"2\u03B8"}},
      // A 2θ worked out otherwise than as a plain number is still twice θ: its whole
      // statement stays unread, and what follows the clause is read as ever.
      {"2\u03B8 = half of the 100.8 deg, n 2", "?2 \u03B8 = half of the ?100.8 deg , n #2", {"2\u03B8 = half of the 100.8 deg"}},
      {"2\u03B8 = sqrt(2540.16) deg; \u03BB 0.1542 nm",
       "?2 \u03B8 = sqrt ( ?2540.16 ) deg ; \u03BB #0.1542 nm", {"2\u03B8 = sqrt(2540.16) deg"}},
      // Quoted as typed: "×" and "−" stay, never the "*" and "-" the reader folds them to.
      {"a = 3 \u00D7 10-12 mm", "a = ?3 * ?10 - ?12 mm", {"3 \u00D7 10-12 mm"}},
      {"a = 3 x 10\u221212 mm", "a = ?3 x ?10 - ?12 mm", {"3 x 10\u221212 mm"}},
      {"a 2 \u00D7 3 mm plate", "a ?2 * ?3 mm plate", {"2 \u00D7 3 mm"}},
      // The star of a symbol multiplies nothing; after pi or a number, or spaced, it does.
      {"r* 1.2 nm, ΔT 250 K", "r * #1.2 nm , ΔT #250 K", {}},
      {"ΔG* 1e-18 J", "ΔG * #1e-18 J", {}},
      {"r = pi* 2 mm", "r = pi * ?2 mm", {"2 mm"}},
      {"r * 2 mm", "r * ?2 mm", {"2 mm"}},
      {"1.2.3 and 4", "?1.2 .3 and #4", {"1.2.3"}},
      {"K = 5 MPa \u00B5m^(-1/2)", "K = #5 MPa \u00B5m ^ ( ?-1 / ?2 )", {"\u00B5m^(-1/2)"}},
  };
  for (const Unread& c : cases) {
    const StatedForms forms = read_stated_forms(tokenize(c.question), c.question);
    EXPECT_EQ(rendered(forms), c.reads) << c.question;
    EXPECT_EQ(forms.unread, c.texts) << c.question << " -> " << rendered(forms);
  }
}

// Money is read in one currency, the US dollar, with its sign before the amount or after
// it, as a cost or a price per a unit of mass. An amount in any other currency, and a price
// per a unit the reader does not read, is no value: read as dollars, or as a whole cost, it
// would give a wrong one.
TEST(StatedForms, AnAmountOfMoneyIsReadInDollarsAndNoOtherCurrency) {
  struct Money {
    const char* question;
    const char* reads;
    std::vector<std::string> texts;
  };
  const Money cases[] = {
      {"costing $0.80 per kg", "costing #0.80 USD/kg", {}},
      {"at $1.50/kg", "at #1.50 USD / kg", {}},
      {"price 3.00 $/kg", "price #3.00 USD / kg", {}},
      {"for $45?", "for #45 USD ?", {}},
      {"Budget $1,200, steel", "Budget #1200 USD , steel", {}},
      {"costs 200 dollars", "costs #200 USD", {}},
      {"sells at $2.10 a kilogram", "sells at #2.10 USD/kg", {}},
      {"at $0.40/lb", "at #0.40 USD / lb", {}},
      {"costs \u20AC3.20/kg", "costs \u20AC ?3.20 / kg", {"\u20AC3.20/kg"}},
      {"costs 15 EUR per kg", "costs ?15 EUR per kg", {"15 EUR"}},
      {"a \u00A35 part", "a \u00A3 ?5 part", {"\u00A35"}},
      {"costs $2 per pound", "costs $ ?2 per pound", {"$2 per pound"}},
      {"costs 3 $/bag", "costs ?3 $ / bag", {"3 $/bag"}},
  };
  for (const Money& c : cases) {
    const StatedForms forms = read_stated_forms(tokenize(c.question), c.question);
    EXPECT_EQ(rendered(forms), c.reads) << c.question;
    EXPECT_EQ(forms.unread, c.texts) << c.question << " -> " << rendered(forms);
  }
}

// A power of ten whose "^" was lost after a mantissa from 1 to 10 is read as scientific
// notation where nothing else is meant: a product with a difference or a range falling
// from ten is no reading. A range rising from ten may be a plate's sides in a bare length,
// a mantissa outside 1 to 10 or a spaced or fractional exponent is no scientific notation,
// and those stay unread.
TEST(StatedForms, APowerOfTenWithoutItsCaretIsReadWhereNothingElseIsMeant) {
  struct Flat {
    const char* question;
    const char* reads;
    std::vector<std::string> texts;
  };
  const Flat cases[] = {
      {"D0 = 2.3 x 10-5 m2/s", "D0 = #2.3e-05 m2 / s", {}},
      {"lambda = 1.54 \u00D7 10-10 m", "lambda = #1.54e-10 m", {}},
      {"lambda = 1.54 x 10\u221210 m", "lambda = #1.54e-10 m", {}},
      {"D = 2.5 x 10-12 m^2/s", "D = #2.5e-12 m ^ #2 / s", {}},
      {"D = 2.5 * 10-12 m2/s, T = 900 K", "D = #2.5e-12 m2 / s , T = #900 K", {}},
      {"a = 3 x 10-12 mm", "a = ?3 x ?10 - ?12 mm", {"3 x 10-12 mm"}},
      {"D0 = 23 x 10-6 m2/s", "D0 = ?23 x ?10 - ?6 m2 / s", {"23 x 10-6 m2/s"}},
      {"D0 = 2.3 x 10 - 5 m2/s", "D0 = #2.3 x #10 - #5 m2 / s", {}},
      {"D0 = 2.3 x 10-5.5 m2/s", "D0 = ?2.3 x ?10 - ?5.5 m2 / s", {"2.3 x 10-5.5 m2/s"}},
  };
  for (const Flat& c : cases) {
    const StatedForms forms = read_stated_forms(tokenize(c.question), c.question);
    EXPECT_EQ(rendered(forms), c.reads) << c.question;
    EXPECT_EQ(forms.unread, c.texts) << c.question << " -> " << rendered(forms);
  }
}

// A length stated of a thing whose input is a part of it, by a record of the model's: the
// whole length states the part, a half-length states it as written, a length that may be
// either is no value, and the symbol written after its times ("3w") is the whole length.
// No record, no rewriting.
TEST(StatedForms, AWholeLengthOfAThingOfARecordStatesItsPart) {
  FormWords words;
  FormWords::WholeLength record;
  record.where = {"inner"};
  record.things = {"slit", "slits"};
  record.through = {"across"};
  record.half = {"semi"};
  record.symbol = "w";
  record.times = 3;
  words.whole_lengths = {record};
  struct Slit {
    const char* question;
    const char* reads;
    std::vector<std::string> texts;
  };
  const Slit cases[] = {
      {"contains inner slits 6 \u00B5m long", "contains inner slits #2 \u00B5m long", {}},
      {"an inner slit of total length 3 mm", "an inner slit of total length #1 mm", {}},
      {"an inner across slit 9 mm long", "an inner across slit #3 mm long", {}},
      {"an inner slit of half-length 2 \u00B5m", "an inner slit of half-length #2 \u00B5m", {}},
      {"an inner slit with a semi length of 5 mm", "an inner slit with a semi length of #5 mm", {}},
      {"an inner slit of 4 \u00B5m", "an inner slit of ?4 \u00B5m", {"4 \u00B5m"}},
      {"an outer slit 4 \u00B5m long", "an outer slit #4 \u00B5m long", {}},
      {"an inner slit 3w = 1.5 mm", "an inner slit w = #0.5 mm", {}},
      {"slit 3w = half of the 16 mm, Y 1.0", "slit ?3 w = half of the ?16 mm , Y #1.0", {"3w = half of the 16 mm"}},
      // Twice w is no whole length of this record: the 2 is glued to a letter, unread.
      {"E 70 GPa, 2w = 6 \u00B5m", "E #70 GPa , ?2 w = #6 \u00B5m", {"2w"}},
  };
  for (const Slit& c : cases) {
    const StatedForms forms = read_stated_forms(tokenize(c.question), c.question, words);
    EXPECT_EQ(rendered(forms), c.reads) << c.question;
    EXPECT_EQ(forms.unread, c.texts) << c.question << " -> " << rendered(forms);
  }
  // The length of such a thing asked, none stated: its whole length, which is refused; its
  // half-length asked, or the thing named beside a value of another quantity, is no doubt.
  record.asks = {"length", "long", "size", "largest", "maximum"};
  words.whole_lengths = {record};
  const std::pair<const char*, size_t> asked[] = {
      {"the maximum length of an inner slit that can be tolerated", 1},
      {"the largest inner slit the part can hold", 1},
      {"inner slit size?", 1},
      {"the maximum half-length of an inner slit", 0},
      {"the maximum semi length of an inner slit", 0},
      {"the largest inner slit (half-length) it can hold", 0},
      {"how long may an inner slit be at 300 MPa?", 1},
      {"how long will a part with an inner slit last?", 0},
      {"a plate with an inner slit; w = 2 mm", 0},
      {"the maximum length of an outer slit", 0},
      {"an inner slit 6 mm long; maximum stress?", 0},
  };
  for (const auto& [question, refused] : asked)
    EXPECT_EQ(read_stated_forms(tokenize(question), question, words).refused.size(), refused) << question;
  record.asks.clear();
  words.whole_lengths = {record};
  EXPECT_EQ(read("contains inner slits 6 \u00B5m long"), "contains inner slits #6 \u00B5m long");
}

// A value stated as a share or a multiple of another quantity is no value of any input:
// its number is not read, and it is named once, as written.
TEST(StatedForms, AValueRelativeToAnotherQuantityIsNoValue) {
  struct Relative {
    const char* question;
    const char* reads;
    std::vector<std::string> texts;
  };
  const Relative cases[] = {
      {"a stress of 80 % of its characteristic strength", "a stress of ?80 % of its characteristic strength",
       {"80 % of its characteristic strength"}},
      // A difference from another quantity; a bound after "than" is the question's own.
      {"the alloy has 10 % more nickel than the liquid", "the alloy has ?10 % more nickel than the liquid", {"10 %"}},
      {"a stress 20 MPa higher than the yield strength", "a stress ?20 MPa higher than the yield strength",
       {"20 MPa"}},
      {"held 5 K lower than Tm", "held ?5 K lower than Tm", {"5 K"}},
      {"a stress of no more than 200 MPa", "a stress of no more than #200 MPa", {}},
      {"at 500 K or higher than that", "at #500 K or higher than that", {}},
      {"at 500 K, higher than the anneal", "at #500 K , higher than the anneal", {}},
      {"a 20 MPa stress higher", "a #20 MPa stress higher", {}},
      // A difference from a value stated beside it: the value compared with is no value of
      // the question's either.
      {"Mn is 20 % more than 62,500 g/mol", "Mn is ?20 % more than ?62500 g / mol", {"20 % more than 62,500 g/mol"}},
      {"Mn is 10% above 62,500 g/mol", "Mn is ?10 % above ?62500 g / mol", {"10% above 62,500 g/mol"}},
      {"a stress 5 MPa over the 200 MPa proof stress", "a stress ?5 MPa over the ?200 MPa proof stress",
       {"5 MPa over the 200 MPa"}},
      {"aged 50 K below 700 K", "aged ?50 K below ?700 K", {"50 K below 700 K"}},
      {"held at 3 MPa over 2 h", "held at #3 MPa over #2 h", {}},
      {"a 4 % offset above 2 mm", "a #4 % offset above #2 mm", {}},
      {"at 20 % above 0.5", "at #20 % above #0.5", {}},
      {"loaded to 80% of the yield strength, m = 10", "loaded to ?80 % of the yield strength , m = #10",
       {"80% of the yield strength"}},
      {"at 60 percent of the melting temperature", "at ?60 % of the melting temperature",
       {"60 percent of the melting temperature"}},
      {"at 0.6 of its melting point", "at ?0.6 of its melting point", {"0.6 of its melting point"}},
      {"rolled to 70 % of its original thickness", "rolled to ?70 % of its original thickness",
       {"70 % of its original thickness"}},
      {"creep at 0.6 Tm", "creep at ?0.6 Tm", {"0.6 Tm"}},
      {"T = 0.6Tm.", "T = ?0.6 Tm .", {"0.6Tm"}},
      {"at 0.5 T_m of nickel", "at ?0.5 T_m of nickel", {"0.5 T_m"}},
      {"below 0.4 Tg", "below ?0.4 Tg", {"0.4 Tg"}},
      {"a stress of 0.8 \u03C3y", "a stress of ?0.8 \u03C3y", {"0.8 \u03C3y"}},
      {"at 0.8 sigma0 with sigma0 = 300 MPa", "at ?0.8 sigma0 with sigma0 = #300 MPa", {"0.8 sigma0"}},
      {"at 0.5 \u03C4_crss", "at ?0.5 \u03C4_crss", {"0.5 \u03C4_crss"}},
      {"at 0.9 UTS", "at ?0.9 UTS", {"0.9 UTS"}},
      {"loaded to 80 % of \u03C3y", "loaded to ?80 % of \u03C3y", {"80 % of \u03C3y"}},
      {"at 50% of sigma_0 and m = 9", "at ?50 % of sigma_0 and m = #9", {"50% of sigma_0"}},
      // Values of their own: a composition, a share of occurrences, a symbol naming the
      // next value, a stretch written as a multiple of the length.
      {"0.8 wt% of carbon", "#0.8 wt % of carbon", {}},
      {"20 % of copper", "#20 % of copper", {}},
      // A share of things counted is the fraction itself; the words for them go, so that
      // the words after it ("fail") name it.
      {"may fail 0.5 % of the time", "may fail #0.5 %", {}},
      {"if 0.1 % of the seats may fail", "if #0.1 % may fail", {}},
      {"5 % of all specimens fail", "#5 % fail", {}},
      {"75 % of the yield strengths", "?75 % of the yield strengths", {"75 % of the yield strengths"}},
      {"dHf 1.5e9 J/m3 Tm 933 K", "dHf #1.5e9 J / m3 Tm #933 K", {}},
      {"n 3 Tm = 933 K", "n #3 Tm = #933 K", {}},
      {"m 9.7 sigma0 300 MPa", "m #9.7 sigma0 #300 MPa", {}},
      {"m 9.7 sigmoid", "m #9.7 sigmoid", {}},
      {"stretched to 2.5 times its length", "stretched to #2.5 times its length", {}},
  };
  static const FormWords words = counting_words();
  for (const Relative& c : cases) {
    const StatedForms forms = read_stated_forms(tokenize(c.question), c.question, words);
    EXPECT_EQ(rendered(forms), c.reads) << c.question;
    EXPECT_EQ(forms.relative, c.texts) << c.question;
    EXPECT_TRUE(forms.unread.empty()) << c.question;
  }
}

// A share a value falls to is where the fall ends, the value it is a share of where it
// starts: never the end as the start, nor the start as any other value.
TEST(StatedForms, AValueFallingToAShareOfAnotherStartsAtThatOther) {
  struct Fall {
    const char* question;
    const char* reads;
    std::vector<std::string> texts;
  };
  const Fall cases[] = {
      {"the stress falls to half of the 8 MPa", "the stress falls from #8 MPa to #4 MPa", {}},
      {"stress relaxes to one quarter of its initial 12 MPa;", "stress relaxes from #12 MPa to #3 MPa ;", {}},
      {"drop to 25% of the initial 10 MPa, tau = 100 s", "drop from #10 MPa to #2.5 MPa , tau = #100 s", {}},
      {"decays to a third of the 9 MPa after 120 s", "decays from #9 MPa to #3 MPa after #120 s", {}},
      // The start is not written where the reference names a quantity of its own.
      {"the stress falls to half of the 300 MPa yield strength;",
       "the stress falls to half of the ?300 MPa yield strength ;", {"half of the 300 MPa yield strength"}},
      {"the stress falls to about half of the 8 MPa", "the stress falls to about half of the ?8 MPa",
       {"half of the 8 MPa"}},
      // No fall: the share is the value itself.
      {"loaded to half of the 40 kN it can carry", "loaded to #20 kN", {}},
      {"has fallen, to half of the 8 MPa", "has fallen , to #4 MPa", {}},
  };
  for (const Fall& c : cases) {
    const StatedForms forms = read_stated_forms(tokenize(c.question), c.question);
    EXPECT_EQ(rendered(forms), c.reads) << c.question;
    EXPECT_EQ(forms.relative, c.texts) << c.question;
  }
}

// A chance named by a word of one of the model's complements is written as the chance its
// other word names, one less it; a number that is no chance short of certain, or not beside
// those words, stays as written. The words are the model's: none, no rewriting. The
// built-in model's own records read their corpus in its tests.
TEST(StatedForms, AChanceOfOneWordOfAComplementIsOneLessTheOther) {
  FormWords words;
  words.complements = {{"keeping", "loss"}, {"keep", "lose", true}};
  const Case cases[] = {
      {"sigma for 95% keeping?", "sigma for #5 % loss ?"},
      {"a keeping probability of 99.9 %", "a loss probability of #0.1 %"},
      {"a probability of keeping of 0.99", "a probability of loss of #0.01"},
      {"90% of specimens must keep", "#10 % may lose"},
      {"99.9 % of the parts are to keep", "#0.1 % are may lose"},
      {"keeping of 150 %", "keeping of #150 %"},
      {"keeping probability at 200 MPa", "keeping probability at #200 MPa"},
      {"4 specimens keep", "#4 specimens keep"},
      {"0.5 h keeping", "#0.5 h keeping"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rendered(read_stated_forms(tokenize(c.question), c.question, words)), c.expected) << c.question;
  EXPECT_EQ(read("sigma for 95% keeping?"), "sigma for #95 % keeping ?");
}

// A symbol of the model's that writes a fraction glued to a letter is that symbol, typed
// glued and ending there; spaced, the fraction is a value.
// A count per a measure is a unit only of the things the model counts: without them, or of
// a noun it does not count, the words stay words and the number stands alone.
TEST(StatedForms, ACountPerAMeasureIsAUnitOnlyOfTheModelsCountedThings) {
  const Case counted[] = {
      {"n 1e28 atoms per cubic metre", "n #1e28 1/m^3"},
      {"holds 2.5e24 vacancies/m3 at", "holds vacancies #2.5e24 1/m3 at"},
      {"n 8.5 10^28 electrons per m^3", "n #8.5e+28 1/m^3"},
  };
  const Case others[] = {
      {"n 1e28 atoms per cubic metre", "n #1e28 atoms per cubic metre"},
      {"holds 2.5e24 vacancies/m3 at", "holds #2.5e24 vacancies / m3 at"},
  };
  const Case uncounted[] = {
      {"n 1e28 widgets per cubic metre", "n #1e28 widgets per cubic metre"},
      {"5 apples per cubic metre", "#5 apples per cubic metre"},
  };
  for (const Case& c : counted) EXPECT_EQ(read(c.question), c.expected) << c.question;
  for (const Case& c : others)
    EXPECT_EQ(rendered(read_stated_forms(tokenize(c.question))), c.expected) << "no counted words: " << c.question;
  for (const Case& c : uncounted) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

TEST(StatedForms, AGluedSymbolOfTheModelsIsNoNumber) {
  FormWords words;
  words.glued_symbols = {"x1/2", "X1/2", "x_0.5", "x0.5"};
  const Case cases[] = {
      {"x1/2? y = 0.1 at 2 min", "x1/2 ? y = #0.1 at #2 min"},
      {"X1/2 for n = 2.5", "X1/2 for n = #2.5"},
      {"x = 1/2 h", "x = #0.5 h"},
      {"x1/3? y = 0.1", "x1 / ?3 ? y = #0.1"},
      // A decimal glued to the letter's digit, lowered or not.
      {"x_0.5 = 40 s", "x_0.5 = #40 s"},
      {"x\u2080.\u2085 = 40 s", "x0.5 = #40 s"},
      {"x 0.5 h", "x #0.5 h"},
      {"x0.25 = 40 s", "x0 #.25 = #40 s"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rendered(read_stated_forms(tokenize(c.question), c.question, words)), c.expected) << c.question;
  EXPECT_EQ(read("x1/2? y = 0.1 at 2 min"), "x1 / ?2 ? y = #0.1 at #2 min");
}

TEST(StatedForms, TheSpreadOfAPercentStopsThePercentItself) {
  const StatedForms forms = read_stated_forms(tokenize("C0 = 35 weight percent \u00B1 2 K"));
  EXPECT_EQ(rendered(forms), "C0 = ?35 wt %");
}

// Numbers that a double cannot hold, written plainly, in arithmetic, in a bracket list or
// reached by converting a list element, are never placed: read as one they would be
// infinite, zero or null. Nothing is computed past the bound, so each is read at once.
TEST(StatedForms, ValuesPastTheRangeOfANumberAreRefused) {
  struct Refused {
    const char* question;
    const char* expected;
    std::vector<std::string> values;  // as quoted in the refusal
  };
  const Refused cases[] = {
      {"x = 1e999", "x = ?1e999", {"1e999"}},
      {"D0 = 2.5e-400 m^2/s", "D0 = ?2.5e-400 m ^ #2 / s", {"2.5e-400"}},
      {"D0 = 2.3 \u00D7 10^-400 m^2/s", "D0 = ?2.3 * ?10 ^ - ?400 m ^ #2 / s", {"2.3 * 10^-400"}},
      {"t = sqrt((((1e9^400)^400)^400)^400) s",
       "t = sqrt ( ( ( ( ?1e9 ^ ?400 ) ^ ?400 ) ^ ?400 ) ^ ?400 ) s",
       {"sqrt((((1e9^400)^400)^400)^400)"}},
      {"t = sqrt(((9^400)^400)^400)", "t = sqrt ( ( ( ?9 ^ ?400 ) ^ ?400 ) ^ ?400 )", {"sqrt(((9^400)^400)^400)"}},
      {"t = sqrt(1e99999^400)", "t = sqrt ( ?1e99999 ^ #400 )", {"1e99999"}},
      {"a = 10^400/10^399 m", "a = ?10 ^ ?400 / ?10 ^ ?399 m", {"10^400/10^399"}},
      {"d = [1e-400, 2] m", "d = [1e-400, 2] m", {"1e-400"}},
      {"d = [2.3 \u00D7 10^-400, 1] m", "d = [2.3 * 10^-400, 1] m", {"2.3 * 10^-400"}},
  };
  for (const Refused& c : cases) {
    const StatedForms forms = read_stated_forms(tokenize(c.question));
    EXPECT_EQ(rendered(forms), c.expected) << c.question;
    ASSERT_EQ(forms.refused.size(), c.values.size()) << c.question;
    for (size_t k = 0; k < c.values.size(); ++k)
      EXPECT_EQ(forms.refused[k], "the value '" + c.values[k] +
                                      "' is beyond the range of a number, magnitudes from 5e-324 to 1.8e308, and is "
                                      "not placed")
          << c.question;
    for (const Token& t : forms.tokens) EXPECT_TRUE(t.kind != TokenKind::Number || std::isfinite(t.value)) << c.question;
  }
}

TEST(StatedForms, AListWithAnElementPastTheRangeOnceConvertedIsRefused) {
  const StatedForms forms = read_stated_forms(tokenize("D: 1e-14 m^2/s, 1e-13 m^2/s and 1e308 m^2/ms"));
  EXPECT_EQ(rendered(forms), "D : ?1e-14 m ^ ?2 / s , ?1e-13 m ^ ?2 / s and ?1e308 m ^ ?2 / ms");
  EXPECT_EQ(forms.refused, std::vector<std::string>{"the value '1e308 m^2/ms' is beyond the range of a number once in "
                                                    "m^2/s, magnitudes from 5e-324 to 1.8e308, and its list is not placed"});
  // Within the range the same list is read, converted.
  EXPECT_EQ(read("D: 1e-14 m^2/s, 1e-13 m^2/s and 1e-15 m^2/ms"), "D : #1e-14 , #1e-13 and #1e-12 m ^ #2 / s");
}

// A header whose unit is not read stops the values that would take its unit, and says which
// header; words in brackets that are no unit attempt, labels and indices stay as they were.
TEST(StatedForms, AHeaderWhoseUnitIsNotReadStopsItsValues) {
  struct Header {
    const char* question;
    const char* expected;
    std::vector<std::string> headers;
  };
  const Header cases[] = {
      {"T (\u00B0R): 900, 1000, 1100", "T ( \u00B0 R ) : ?900 , ?1000 , ?1100", {"T (\u00B0R)"}},
      {"\u03C3/tonf 10 20 30", "\u03C3 / tonf ?10 ?20 ?30", {"\u03C3/tonf"}},
      {"Stress [tonf/mm^2]: 10, 20", "Stress [tonf/mm^2] : ?10 , ?20", {"Stress [tonf/mm^2]"}},
      {"T in \u00B0R: 900", "T in \u00B0 R : ?900", {"T in \u00B0R"}},
      // A value with a unit of its own does not need the header's.
      {"T (\u00B0R): 900 K", "T ( \u00B0 R ) : #900 K", {}},
      // Degrees Fahrenheit and kips per square inch are units like any other.
      {"T (\u00B0F): 900, 1000, 1100", "T : [900, 1000, 1100] \u00B0F", {}},
      {"\u03C3/ksi 10 20 30", "\u03C3 [10, 20, 30] ksi", {}},
      {"a rod (brass) 300 mm long", "a rod ( brass ) #300 mm long", {}},
      {"(a) 25 mm", "( a ) #25 mm", {}},
      {"part (a): 25", "part ( a ) : #25", {}},
      {"values in order: 1, 2", "values in order : #1 , #2", {}},
      {"stress/strain 200 MPa", "stress / strain #200 MPa", {}},
  };
  for (const Header& c : cases) {
    const StatedForms forms = read_stated_forms(tokenize(c.question));
    EXPECT_EQ(rendered(forms), c.expected) << c.question;
    std::vector<std::string> expected;
    for (const std::string& h : c.headers)
      expected.push_back("the unit of the header '" + h + "' could not be read, and the values under it are not placed");
    EXPECT_EQ(forms.refused, expected) << c.question;
  }
}

// Forms typed fast into a calculator's box: an exponent, a share's kind or an element typed
// against the number or the unit, a delta apart from its letter, "@" for "at". Read whole
// only where what is typed against the digits starts a unit; else the value stays unread.
TEST(StatedForms, ValuesTypedWithoutSpacesAreReadWhole) {
  const Case cases[] = {
      {"D0=1.1e-4m2/s", "D0 = #1.1e-4 m2 / s"},
      {"D0=1.1E+4m2/s", "D0 = #1.1E+4 m2 / s"},
      {"Nd=5e16cm-3", "Nd = #5e16 1/cm^3"},
      {"eta=5e10Pa\u00B7s", "eta = #5e10 Pa * s"},
      {"t=1e4h", "t = #1e4 h"},
      {"x = 2e5apples", "x = ?2 e5apples"},
      {"x = 1.5e-3zz", "x = ?1.5 e - zz"},
      {"25at% Cu", "#25 at % Cu"},
      {"0.45wt%C steel", "#0.45 wt % C steel"},
      {"0.45 %C steel", "#0.45 % C steel"},
      {"0.45%C steel", "#0.45 % C steel"},
      {"40wt.%Sn", "#40 wt . % Sn"},
      {"del T=150K", "\u0394T = #150 K"},
      {"delta L: 2 mm", "\u0394L : #2 mm"},
      {"delta ferrite 5 %", "delta ferrite #5 %"},
      {"2.5 S/m @ 300K", "#2.5 S / m at #300 K"},
      // A value written as a function of its point is the value at that point; a unit
      // after the last value of the symbol serves those before it.
      {"D(700 K) = 3e-16 m^2/s", "D = #3e-16 m ^ #2 / s at #700 K"},
      {"D(700 K) = 2e-16, D(900 K) = 5e-14 m2/s", "D = [2e-16, 5e-14] m2 / s at [700, 900] K"},
      {"f(2) = 5", "f ( #2 ) = #5"},
      // Spaced from its letter, "1/2" is a value.
      {"t = 1/2 h", "t = #0.5 h"},
      {"D=2.5x10^-4m2/s", "D = #0.00025 m2 / s"},
      {"D=2.5x10^-4 m2/s", "D = #0.00025 m2 / s"},
      {"eta = 5e10 Pa.s", "eta = #5e10 Pa * s"},
      {"after 60 s.A sample", "after #60 s . A sample"},
      // Letters each with its period are one short word; a shortened word's period goes on
      // to the next word. Two letters ("i.e.") and a sentence's end stay as written.
      {"the r.m.s. end-to-end distance", "the rms end-to-end distance"},
      {"R.M.S distance", "RMS distance"},
      {"find crit. length", "find crit length"},
      {"i.e. 5 mm", "i . e . #5 mm"},
      {"at high temp. Then 5 K", "at high temp . Then #5 K"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question), c.expected) << c.question;
}

// What the fuzz target found: the spread of a percent in kelvin stops the percent, and a
// unit whose factor leaves the range of doubles is none, so no time is summed with it.
TEST(StatedForms, FoundByFuzzingTheseStopTheirNumbers) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"C0 = 35 weight percent \u00B1 2 K", {"35 weight percent \u00B1 2 K"}},
      {"t = 2 ks^120/s^119 1 s", {"2 ks^120/s^119"}},
      {"t = 1 yr^99/s^98 1 s", {"1 yr^99/s^98"}},
  };
  for (const auto& [question, texts] : cases) {
    const StatedForms forms = read_stated_forms(tokenize(question), question);
    EXPECT_EQ(forms.unread, texts) << question << " -> " << rendered(forms);
  }
}

}  // namespace
}  // namespace zy::ask
