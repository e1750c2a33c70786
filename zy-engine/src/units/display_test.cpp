#include "units/display.h"
#include "units/unit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace zy::eng {
namespace {

// The root sign stands only for a power of exactly one half on a single unit: um^0.5 gives √µm,
// but (m/s)^0.5 and um^-0.5 take a raised fraction. Fractions written with a slash are raised
// (m^(2/3)), while the decimals m^1.5 and m^1.25 come back unchanged, and a power of 1 disappears.
TEST(DisplayUnit, WritesUnitsAsATextbookPrintsThem) {
  const struct {
    const char* unit;
    // Used twice: as the expected output and, further down, as input to parse_unit.
    const char* shown;
  } cases[] = {
      {"g/cm^3", "g/cm\u00B3"},
      {"m^2/s", "m\u00B2/s"},
      {"m^2/V/s", "m\u00B2/V/s"},
      {"m^3/2", "m\u00B3\u141F\u00B2"},  // the unit reader reads m^3/2 as a power of three halves
      {"kg/m^3", "kg/m\u00B3"},
      {"K^-1", "K\u207B\u00B9"},
      {"1/K", "1/K"},
      {"m^-10", "m\u207B\u00B9\u2070"},
      {"J/(mol*K)", "J/(mol\u00B7K)"},
      {"MPa*um^0.5", "MPa\u00B7\u221A\u00B5m"},
      {"MPa*m^(1/2)", "MPa\u00B7\u221Am"},
      {"ksi*in^0.5", "ksi\u00B7\u221Ain"},
      {"MPa*um^(-1/2)", "MPa\u00B7\u00B5m\u207B\u00B9\u141F\u00B2"},
      {"um^-0.5", "\u00B5m\u207B\u00B9\u141F\u00B2"},
      {"(m/s)^0.5", "(m/s)\u00B9\u141F\u00B2"},
      {"m^(2/3)", "m\u00B2\u141F\u00B3"},
      {"m^1.5", "m^1.5"},
      {"m^1.25", "m^1.25"},
      {"m^1", "m"},
      {"degC", "\u00B0C"},
      {"1/degC", "1/\u00B0C"},
      {"degF", "\u00B0F"},
      {"deg", "\u00B0"},
      {"um", "\u00B5m"},
      {"us", "\u00B5s"},
      {"ohm*m", "\u03A9\u00B7m"},
      {"kohm", "k\u03A9"},
      {"\u00B0C", "\u00B0C"},
      {"\u00C5", "\u00C5"},
      {"eV", "eV"},
      {"Pa*s", "Pa\u00B7s"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(display_unit(c.unit), c.shown) << c.unit;
    // What a unit box shows is typed back into it: every spelling reads as the same unit.
    const MessageOr<Unit> plain = parse_unit(c.unit);
    // A row whose plain text parse_unit rejects has no unit to compare with, so only its spelling
    // is checked.
    if (!plain.ok()) continue;
    const MessageOr<Unit> shown = parse_unit(c.shown);
    // This must be fatal: dereferencing a MessageOr that holds a Message makes std::get throw. A
    // failure here ends the whole test, so later rows are not tried.
    ASSERT_TRUE(shown.ok()) << c.shown;
    // Compares the parsed units, not their texts: "MPa·√µm" has to give the same Unit as
    // "MPa*um^0.5".
    EXPECT_EQ(*shown, *plain) << c.shown;
  }
}

// The exponent loses its plus sign and leading zeros, and an exponent of zero drops the power
// altogether (2e0 gives 2). A letter touching either end of the number, as in x1e5 or 1e5x, keeps
// the text as it is. The hyphen before a mantissa stays a hyphen here; display_value is what turns
// it into a minus sign.
TEST(DisplayNumber, WritesPowersOfTenAndKeepsTheRest) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"4.8e+08", "4.8 \u00D7 10\u2078"},
      {"4.8e8", "4.8 \u00D7 10\u2078"},
      {"-1e-10", "-1 \u00D7 10\u207B\u00B9\u2070"},
      {"1.5E-05", "1.5 \u00D7 10\u207B\u2075"},
      {"2e0", "2"},
      {"[1e-10, 2.5e-9]", "[1 \u00D7 10\u207B\u00B9\u2070, 2.5 \u00D7 10\u207B\u2079]"},
      {"8.89528", "8.89528"},
      {"x1e5", "x1e5"},
      {"C2e3", "C2e3"},
      {"12 elements", "12 elements"},
      {"1e5x", "1e5x"},
      {"inf", "inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(display_number(c.text), c.shown) << c.text;
}

TEST(DisplayValue, JoinsAValueAndItsUnit) {
  EXPECT_EQ(display_value("4.8e+08", "Pa"), "4.8 \u00D7 10\u2078 Pa");
  EXPECT_EQ(display_value("8.9", "g/cm^3"), "8.9 g/cm\u00B3");
  EXPECT_EQ(display_value("25", "degC"), "25 \u00B0C");
  // The bare degree sign joins the number directly, unlike °C in the line above.
  EXPECT_EQ(display_value("30", "deg"), "30\u00B0");
  // An empty unit must not leave a trailing space.
  EXPECT_EQ(display_value("3", ""), "3");
  // A negative value with the minus sign, in a list too.
  EXPECT_EQ(display_value("-20", "degC"), "\u221220 \u00B0C");
  EXPECT_EQ(display_value("-1.6e-19", "C"), "\u22121.6 \u00D7 10\u207B\u00B9\u2079 C");
  EXPECT_EQ(display_value("[-1, 1, 1]", ""), "[\u22121, 1, 1]");
}

// A value from data is read with six significant digits where it has more than anyone
// types; what a person would type is kept as written.
TEST(DataNumberText, ShortensOnlyNumbersWithMoreDigitsThanAnyoneTypes) {
  // The digit count alone does not decide: 12345678 keeps its eight digits, while 0.00012345678,
  // also with eight significant ones, is rounded to 0.000123457. An exponent comes back with its
  // sign, so e23 turns into e+23, and a unit after the number is carried over untouched.
  const std::pair<const char*, const char*> cases[] = {
      {"1.2763277400417183", "1.27633"},
      {"1.2763277400417183 Å", "1.27633 Å"},
      {"0.00012345678 m^2/s", "0.000123457 m^2/s"},
      {"6.02214076e23", "6.02214e+23"},
      {"63.546 g/mol", "63.546 g/mol"},
      {"12345678", "12345678"},
      {"4.08", "4.08"},
      {"FCC", "FCC"},
      {"nylon 6,6", "nylon 6,6"},
      {"", ""},
  };
  for (const auto& [value, shown] : cases) EXPECT_EQ(data_number_text(value), shown) << value;
}

TEST(PlainNumber, KeepsAFormOtherProgramsRead) {
  EXPECT_EQ(plain_number("4.8e+08"), "4.8e8");
  EXPECT_EQ(plain_number("1e-05"), "1e-5");
  // A zero exponent keeps one digit: e+00 becomes e0, not a bare e.
  EXPECT_EQ(plain_number("[1e+00, 2.5e-09]"), "[1e0, 2.5e-9]");
  EXPECT_EQ(plain_number("8.9"), "8.9");
}

TEST(DisplayPowers, WritesPowersInAFormula) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"V = a^3", "V = a\u00B3"},
      {"sigma_y against d^(-1/2)", "sigma_y against d\u207B\u00B9\u141F\u00B2"},
      {"Grain size d^-1/2 (\u00B5m^-1/2)", "Grain size d\u207B\u00B9\u141F\u00B2 (\u00B5m\u207B\u00B9\u141F\u00B2)"},
      {"in proportion to d^(-1/2).", "in proportion to d\u207B\u00B9\u141F\u00B2."},
      {"k = 500 MPa\u00B7\u00B5m^0.5 (0.5 MPa\u00B7m^0.5)", "k = 500 MPa\u00B7\u221A\u00B5m (0.5 MPa\u00B7\u221Am)"},
      {"\u03C3^0.5 and d_0^(1/2)", "\u221A\u03C3 and \u221Ad_0"},
      {"y = 1 - exp(-k t^n) and (\u03C3/\u03C30)^m", "y = 1 - exp(-k t\u207F) and (\u03C3/\u03C30)\u1D50"},
      {"time unit^-n", "time unit\u207B\u207F"},
      {"y = 1 \u2212 exp(\u22123.2 t^2.851); r\u00B2 = 1", "y = 1 \u2212 exp(\u22123.2 t\u00B2\u00B7\u2078\u2075\u00B9); r\u00B2 = 1"},
      {"ends at t^2.", "ends at t\u00B2."},
      {"with (\u03C3/\u03C30)^m. Then \u03B5T^n.", "with (\u03C3/\u03C30)\u1D50. Then \u03B5T\u207F."},
      {"500 MPa\u00B7\u00B5m^\u00BD \u00D7 d^-\u00BD", "500 MPa\u00B7\u221A\u00B5m \u00D7 d\u207B\u00B9\u141F\u00B2"},
      {"x^1.5 + y^-2 + 4^(1/2)", "x\u00B9\u00B7\u2075 + y\u207B\u00B2 + 4\u00B9\u141F\u00B2"},
      {"e^x, e^(-Q/RT) and t^name", "e^x, e^(-Q/RT) and t^name"},
      // A letter less or more a whole number is raised whole; a sum of two letters, a
      // letter with no raised form or a signed sum stays as written.
      {"n = 2^(G \u2212 1) and 2^G", "n = 2\u1D33\u207B\u00B9 and 2\u1D33"},
      {"r^(n-1), r^(n+12)", "r\u207F\u207B\u00B9, r\u207F\u207A\u00B9\u00B2"},
      {"x^(n - m), x^(Q - 1), x^(-(n-1))", "x^(n - m), x^(Q - 1), x^(-(n-1))"},
  };
  for (const auto& c : cases) EXPECT_EQ(display_powers(c.text), c.shown) << c.text;
}

TEST(DisplayText, WritesMarksAndNamesAsAReaderDoes) {
  EXPECT_EQ(display_text("C1 != C2"), "C1 \u2260 C2");
  EXPECT_EQ(display_text("0 <= x >= 1"), "0 \u2264 x \u2265 1");
  EXPECT_EQ(display_text("bulk modulus and Lame constant"), "bulk modulus and Lam\u00E9 constant");
  // Only the whole word is changed, so a longer word that begins with the same letters stays.
  EXPECT_EQ(display_text("Lamellar"), "Lamellar");
  // A logarithm's base lowered and twice the angle as one symbol; names that only hold
  // them keep their letters.
  EXPECT_EQ(display_text("log10 of k, C + log10 t, log2(x)"), "log\u2081\u2080 of k, C + log\u2081\u2080 t, log\u2082(x)");
  // An underscore or digit after the base, or a letter before "log", makes it part of a name.
  EXPECT_EQ(display_text("log10_D, xlog10, log100"), "log10_D, xlog10, log100");
  EXPECT_EQ(display_text("Log10 of Nv against T"), "Log\u2081\u2080 of Nv against T");
  EXPECT_EQ(display_text("Diffraction angle 2-theta at 2-theta=43"), "Diffraction angle 2\u03B8 at 2\u03B8=43");
  // A digit before the 2 or a letter after "theta" blocks the change, since 12-theta is not twice
  // an angle.
  EXPECT_EQ(display_text("12-theta, 2-thetas"), "12-theta, 2-thetas");
  // The unit after "in" ends at the first word that is not one: "m^2/s at those" changes only
  // m^2/s. A space between two units becomes a dot, and a closing full stop stays outside the
  // unit.
  const struct {
    const char* text;
    const char* shown;
  } units[] = {
      {"k in MPa um^0.5", "k in MPa\u00B7\u221A\u00B5m"},
      {"depletion width on the n side in um", "depletion width on the n side in \u00B5m"},
      {"Lorenz number in W ohm/K^2", "Lorenz number in W\u00B7\u03A9/K\u00B2"},
      {"log10 of D in m^2/s at those temperatures", "log\u2081\u2080 of D in m\u00B2/s at those temperatures"},
      {"temperatures in degC, ascending", "temperatures in \u00B0C, ascending"},
      {"yield strength in MPa; present only when given", "yield strength in MPa; present only when given"},
      {"in the time unit of the data", "in the time unit of the data"},
      {"flux in kg/(m^2 h)", "flux in kg/(m^2 h)"},  // its powers are display_powers' own
      {"grain size in um.", "grain size in \u00B5m."},
  };
  for (const auto& c : units) EXPECT_EQ(display_text(c.text), c.shown) << c.text;
  EXPECT_EQ(display_text("is 70.5 \u00B0, at 25 \u00B0C and 77 \u00B0F"), "is 70.5\u00B0, at 25 \u00B0C and 77 \u00B0F");
}

// The word becomes a sign only directly after a number, and what follows can veto it: "of
// freedom", "Celsius" and "F" keep the word. In a list only the last number takes the sign.
TEST(DisplayText, AnAnglesDegreesAreItsDegreeSign) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"the Bragg angle at 21.6805 degrees. A diffractometer", "the Bragg angle at 21.6805\u00B0. A diffractometer"},
      {"at 2\u03B8 = 43.361 degrees.", "at 2\u03B8 = 43.361\u00B0."},
      {"angles 90, 90, 120 degrees", "angles 90, 90, 120\u00B0"},
      // A value already carrying its sign reads once.
      {"the Bragg angle 30 \u00B0 degrees in", "the Bragg angle 30\u00B0 in"},
      {"The system has 2 degrees of freedom", "The system has 2 degrees of freedom"},
      {"at 25 degrees Celsius and 77 degrees F", "at 25 degrees Celsius and 77 degrees F"},
      {"converted to degrees, then", "converted to degrees, then"},
      {"12 degreesX", "12 degreesX"},
  };
  for (const auto& c : cases) EXPECT_EQ(display_text(c.text), c.shown) << c.text;
}

// What surrounds the hyphen decides. After a space, bracket, "=" or "/" and before a term it is a
// sign, and with spaces on both sides it is a subtraction. Between two letters or digits it stays,
// as it does with no term after it ("a-"). The first row already holds a raised n, the form
// display_powers gives, and that must pass through unchanged.
TEST(DisplayMinus, AMinusSignWhereAHyphenStandsForOne) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"y = 1 - exp(-k t\u207F)", "y = 1 \u2212 exp(\u2212k t\u207F)"},
      {"raised to -n. The result is -1.164 \u00D7 10\u2078 Pa (-116.4 MPa)",
       "raised to \u2212n. The result is \u22121.164 \u00D7 10\u2078 Pa (\u2212116.4 MPa)"},
      {"the slip direction [-1, 1, 1], x=-2, a/-b, ln(-ln(1 - F))",
       "the slip direction [\u22121, 1, 1], x=\u22122, a/\u2212b, ln(\u2212ln(1 \u2212 F))"},
      {"-\u03B5 at -.5", "\u2212\u03B5 at \u2212.5"},
      // Hyphens inside words, and a lone one at either end, stay.
      {"X-rays, least-squares, the Fe-C diagram, 2-fold, a-", "X-rays, least-squares, the Fe-C diagram, 2-fold, a-"},
      {"- ", "- "},
  };
  for (const auto& c : cases) EXPECT_EQ(display_minus(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace zy::eng
