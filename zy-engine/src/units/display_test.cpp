#include "units/display.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace zy::eng {
namespace {

TEST(DisplayUnit, WritesUnitsAsATextbookPrintsThem) {
  const struct {
    const char* unit;
    const char* shown;
  } cases[] = {
      {"g/cm^3", "g/cm\u00B3"},
      {"m^2/s", "m\u00B2/s"},
      {"m^2/V/s", "m\u00B2/V/s"},
      {"m^3/2", "m^3/2"},  // a fraction of a power, as written
      {"kg/m^3", "kg/m\u00B3"},
      {"K^-1", "K\u207B\u00B9"},
      {"1/K", "1/K"},
      {"m^-10", "m\u207B\u00B9\u2070"},
      {"J/(mol*K)", "J/(mol\u00B7K)"},
      {"MPa*um^0.5", "MPa\u00B7\u00B5m^\u00BD"},
      {"MPa*m^(1/2)", "MPa\u00B7m^\u00BD"},
      {"MPa*um^(-1/2)", "MPa\u00B7\u00B5m^\u2212\u00BD"},
      {"um^-0.5", "\u00B5m^\u2212\u00BD"},
      {"m^1.5", "m^1.5"},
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
  for (const auto& c : cases) EXPECT_EQ(display_unit(c.unit), c.shown) << c.unit;
}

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
  EXPECT_EQ(display_value("30", "deg"), "30\u00B0");
  EXPECT_EQ(display_value("3", ""), "3");
}

// A value from data is read with six significant digits where it has more than anyone
// types; what a person would type is kept as written.
TEST(DataNumberText, ShortensOnlyNumbersWithMoreDigitsThanAnyoneTypes) {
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
  EXPECT_EQ(plain_number("[1e+00, 2.5e-09]"), "[1e0, 2.5e-9]");
  EXPECT_EQ(plain_number("8.9"), "8.9");
}

TEST(DisplayPowers, WritesPowersInAFormula) {
  EXPECT_EQ(display_powers("V = a^3"), "V = a\u00B3");
  EXPECT_EQ(display_powers("sigma_y against d^(-1/2)"), "sigma_y against d^\u2212\u00BD");
  EXPECT_EQ(display_powers("x^1.5 + y^-2"), "x^1.5 + y\u207B\u00B2");
}

TEST(DisplayText, WritesMarksAndNamesAsAReaderDoes) {
  EXPECT_EQ(display_text("C1 != C2"), "C1 \u2260 C2");
  EXPECT_EQ(display_text("0 <= x >= 1"), "0 \u2264 x \u2265 1");
  EXPECT_EQ(display_text("bulk modulus and Lame constant"), "bulk modulus and Lam\u00E9 constant");
  EXPECT_EQ(display_text("Lamellar"), "Lamellar");
  EXPECT_EQ(display_text("is 70.5 \u00B0, at 25 \u00B0C and 77 \u00B0F"), "is 70.5\u00B0, at 25 \u00B0C and 77 \u00B0F");
}

}  // namespace
}  // namespace zy::eng
