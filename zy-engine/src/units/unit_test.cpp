#include "units/unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

namespace zy::eng {
namespace {

const Ratio R(int64_t n, int64_t d = 1) { return Ratio{n, d}; }

Unit parsed(std::string_view text) {
  auto u = parse_unit(text);
  EXPECT_TRUE(u.ok()) << text << ": " << (u.ok() ? "" : u.message());
  return u.ok() ? *u : Unit{};
}

std::string failure(std::string_view text) {
  auto u = parse_unit(text);
  EXPECT_FALSE(u.ok()) << text;
  return u.ok() ? std::string() : u.message();
}

TEST(ParseRatio, ReadsIntegersFractionsAndDecimals) {
  struct Case {
    const char* text;
    std::optional<Ratio> want;
  } cases[] = {
      {"-1/2", R(-1, 2)}, {"0.5", R(1, 2)},  {"-0.25", R(-1, 4)}, {"2/4", R(1, 2)},
      {"3", R(3)},        {" 1 / -2 ", R(-1, 2)}, {"+7", R(7)},   {".5", R(1, 2)},
      {"0/5", R(0)},      {"9223372036854775807", R(INT64_MAX)},
      {"1/0", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt}, {"1e-3", std::nullopt},
      {"1.2.3", std::nullopt}, {"9223372036854775808", std::nullopt}, {"0.00000000000000000001", std::nullopt},
      {"1/2/3", std::nullopt}, {"a", std::nullopt}, {".", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_ratio(c.text), c.want) << c.text;
}

TEST(Dimensions, ArithmeticStaysReducedAndReportsOverflow) {
  Dimensions a = Dimensions::of(1, -1, -2);
  auto half = scale_dimensions(a, 1, 2);
  ASSERT_TRUE(half);
  EXPECT_EQ((*half)[kLength], R(-1, 2));
  auto back = add_dimensions(*half, *half);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, a);
  EXPECT_EQ(subtract_dimensions(a, a), Dimensions{});
  Dimensions big;
  big[kMass] = R(INT64_MAX);
  EXPECT_FALSE(add_dimensions(big, big));
  EXPECT_FALSE(scale_dimensions(big, 3, 1));
}

TEST(ParseUnit, DimensionsAndFactors) {
  Dimensions force = Dimensions::of(1, 1, -2);
  for (const char* t : {"kg*m/s^2", "N", "J/m", "kg*m*s^-2", "kg**1*m/s**2"}) {
    Unit u = parsed(t);
    EXPECT_EQ(u.dims, force) << t;
    EXPECT_EQ(u.factor, 1.0) << t;
  }
  Unit molar = parsed("J/(mol*K)");
  EXPECT_EQ(molar.dims, Dimensions::of(1, 2, -2, 0, -1, -1));
  EXPECT_EQ(molar.factor, 1.0);

  // The factor is the plain double arithmetic of the pieces, as in the reference.
  EXPECT_EQ(parsed("g/cm^3").factor, 999.9999999999999);
  EXPECT_EQ(parsed("g/cm^3").dims, Dimensions::of(1, -3, 0));

  Unit toughness = parsed("MPa*m^0.5");
  EXPECT_EQ(toughness.factor, 1e6);
  EXPECT_EQ(toughness.dims[kLength], R(-1, 2));
  EXPECT_EQ(toughness.dims[kMass], R(1));
  EXPECT_EQ(toughness.dims[kTime], R(-2));
  EXPECT_EQ(parsed("m^(-1/2)").dims[kLength], R(-1, 2));
  EXPECT_EQ(parsed("m^( -1 / 2 )").dims[kLength], R(-1, 2));
  EXPECT_EQ(parsed("km^2").factor, 1e6);
  EXPECT_EQ(parsed("(m/s)^2").dims, Dimensions::of(0, 2, -2));
}

TEST(ParseUnit, NormalisedCharactersMatchTheirAsciiForms) {
  EXPECT_EQ(parsed("m\u00B2"), parsed("m^2"));
  EXPECT_EQ(parsed("m**2"), parsed("m^2"));
  EXPECT_EQ(parsed("m\u00B3"), parsed("m^3"));
  EXPECT_EQ(parsed("N\u00B7m"), parsed("N*m"));
  EXPECT_EQ(parsed("N\u22C5m"), parsed("N*m"));
  EXPECT_EQ(parsed("m^\u22123"), parsed("m^-3"));
  EXPECT_EQ(parsed("  m / s \t"), parsed("m/s"));
}

TEST(ParseUnit, SymbolsPrefixesAndSpecials) {
  struct Case {
    const char* text;
    double factor;
    Dimensions dims;
  } cases[] = {
      {"mol", 1, Dimensions::of(0, 0, 0, 0, 0, 1)},
      {"min", 60, Dimensions::of(0, 0, 1)},
      {"mph", 0.44704, Dimensions::of(0, 1, -1)},
      {"mho", 1, Dimensions::of(-1, -2, 3, 2)},
      {"mmHg", 133.322387415, Dimensions::of(1, -1, -2)},
      {"cd", 1, Dimensions::of(0, 0, 0, 0, 0, 0, 1)},
      {"mg", 1e-3 * 0.001, Dimensions::of(1, 0, 0)},
      {"Mg", 1e6 * 0.001, Dimensions::of(1, 0, 0)},
      {"M\u03A9", 1e6, Dimensions::of(1, 2, -3, -2)},
      {"kohm", 1e3, Dimensions::of(1, 2, -3, -2)},
      {"\u00B5m", 1e-6, Dimensions::of(0, 1, 0)},
      {"\u03BCm", 1e-6, Dimensions::of(0, 1, 0)},
      {"um", 1e-6, Dimensions::of(0, 1, 0)},
      {"fs", 1e-15, Dimensions::of(0, 0, 1)},
      {"GPa", 1e9, Dimensions::of(1, -1, -2)},
      {"keV", 1e3 * 1.602176634e-19, Dimensions::of(1, 2, -2)},
      {"deg", 0.017453292519943295, Dimensions::of(0, 0, 0, 0, 0, 0, 0, 1)},
      {"\u00B0", 0.017453292519943295, Dimensions::of(0, 0, 0, 0, 0, 0, 0, 1)},
      {"rev", 6.283185307179586, Dimensions::of(0, 0, 0, 0, 0, 0, 0, 1)},
      {"rpm", 0.10471975511965977, Dimensions::of(0, 0, -1, 0, 0, 0, 0, 1)},
      {"%", 0.01, Dimensions{}},
      {"1", 1, Dimensions{}},
      {"1/K", 1, Dimensions::of(0, 0, 0, 0, -1)},
      {"yr", 31557600, Dimensions::of(0, 0, 1)},
      // A course's "six months" is half the year above.
      {"week", 604800, Dimensions::of(0, 0, 1)},
      {"month", 31557600 / 12.0, Dimensions::of(0, 0, 1)},
      {"mpy", 2.54e-5 / 31557600, Dimensions::of(0, 1, -1)},
      {"hp", 745.6998715822702, Dimensions::of(1, 2, -3)},
      // The oersted is 1000/(4 pi) A/m, and takes a prefix.
      {"Oe", 79.57747154594767, Dimensions::of(0, -1, 0, 1)},
      {"kOe", 1e3 * 79.57747154594767, Dimensions::of(0, -1, 0, 1)},
      // The molar is mol/L, and takes a prefix; a prefix M before another symbol is still mega.
      {"M", 1000, Dimensions::of(0, -3, 0, 0, 0, 1)},
      {"mM", 1e-3 * 1000, Dimensions::of(0, -3, 0, 0, 0, 1)},
      {"MPa", 1e6, Dimensions::of(1, -1, -2)},
  };
  for (const Case& c : cases) {
    Unit u = parsed(c.text);
    EXPECT_EQ(u.factor, c.factor) << c.text;
    EXPECT_EQ(u.dims, c.dims) << c.text;
    EXPECT_EQ(u.offset, 0.0) << c.text;
  }
  // Angle is a dimension of its own.
  EXPECT_NE(parsed("rad").dims, parsed("1").dims);
}

// The units of crystallography and of US textbooks. The factors are the nearest doubles of
// the exact definitions (the inch is 0.0254 m, the pound 0.45359237 kg, the pound-force
// that pound under 9.80665 m/s^2), as CPython's Fraction gives them.
TEST(ParseUnit, AngstromAndUsCustomaryUnits) {
  struct Case {
    const char* text;
    double factor;
    Dimensions dims;
  } cases[] = {
      {"\u00C5", 1e-10, Dimensions::of(0, 1, 0)},
      {"\u212B", 1e-10, Dimensions::of(0, 1, 0)},
      {"angstrom", 1e-10, Dimensions::of(0, 1, 0)},
      {"\u00E5ngstr\u00F6m", 1e-10, Dimensions::of(0, 1, 0)},
      {"in", 0.0254, Dimensions::of(0, 1, 0)},
      {"inch", 0.0254, Dimensions::of(0, 1, 0)},
      {"mil", 2.54e-05, Dimensions::of(0, 1, 0)},
      {"ft", 0.3048, Dimensions::of(0, 1, 0)},
      {"lb", 0.45359237, Dimensions::of(1, 0, 0)},
      {"lbf", 4.4482216152605, Dimensions::of(1, 1, -2)},
      {"kgf", 9.80665, Dimensions::of(1, 1, -2)},
      {"psi", 6894.757293168362, Dimensions::of(1, -1, -2)},
      {"ksi", 6894757.293168361, Dimensions::of(1, -1, -2)},
      {"Msi", 6894757293.168362, Dimensions::of(1, -1, -2)},
      {"lbf/in^2", 4.4482216152605 / (0.0254 * 0.0254), Dimensions::of(1, -1, -2)},
      {"lb/in^3", 0.45359237 / (0.0254 * 0.0254 * 0.0254), Dimensions::of(1, -3, 0)},
      {"\u00C5^3", 1e-30, Dimensions::of(0, 3, 0)},
  };
  for (const Case& c : cases) {
    Unit u = parsed(c.text);
    EXPECT_EQ(u.factor, c.factor) << c.text;
    EXPECT_EQ(u.dims, c.dims) << c.text;
    EXPECT_EQ(u.offset, 0.0) << c.text;
  }
  const Unit toughness = parsed("ksi*in^0.5");
  EXPECT_EQ(toughness.factor, 1098843.4941087547);
  EXPECT_EQ(toughness.dims[kLength], R(-1, 2));
  // None of them takes a prefix, and the reader stays case-sensitive.
  for (const char* text : {"kin", "kpsi", "mlb", "nangstrom", "k\u00C5", "PSI", "Inch", "LB"})
    EXPECT_EQ(failure(text).rfind("unknown unit: ", 0), 0u) << text;
}

// Money is a dimension of its own, in the US dollar alone: a price per kilogram never
// passes for a reciprocal mass, and no other currency reads, since no rate converts it.
TEST(ParseUnit, TheDollarIsTheOneCurrency) {
  const Dimensions money = Dimensions::of(0, 0, 0, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(parsed("$").dims, money);
  EXPECT_EQ(parsed("USD").dims, money);
  EXPECT_EQ(parsed("$/kg").dims, Dimensions::of(-1, 0, 0, 0, 0, 0, 0, 0, 1));
  EXPECT_EQ(parsed("USD/kg"), parsed("$/kg"));
  EXPECT_NE(parsed("USD/kg").dims, parsed("1/kg").dims);
  EXPECT_EQ(parsed("USD/g").factor, 1000.0);
  EXPECT_EQ(parsed("USD/lb").factor, 1 / 0.45359237);
  for (const char* t : {"k$", "kUSD", "\u20AC", "EUR", "\u20AC/kg", "GBP/kg", "$kg"}) EXPECT_FALSE(parse_unit(t).ok()) << t;
}

TEST(ParseUnit, TableHasFiftyTwoSymbols) {
  const char* all[] = {"m",  "g",  "kg",  "t",   "s",   "min", "h",  "hr",  "day", "yr",     "A",   "K",  "mol",
                       "cd", "rad", "rpm", "L",  "N",   "Pa",  "bar", "atm", "mmHg", "J",    "eV",  "cal", "Cal",
                       "Wh", "Nm", "W",   "VA",  "var", "VAr", "hp", "Hz",  "C",   "V",      "ohm", "\u03A9",
                       "S",  "mho", "F",  "H",   "T",   "Wb",  "ft", "yd",  "mi",  "mph",    "%",   "cc"};
  std::set<std::string> seen;
  for (const char* s : all) {
    EXPECT_TRUE(lookup_unit_symbol(s)) << s;
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), 50u);  // Ω counted once above, plus the two below
  EXPECT_TRUE(lookup_unit_symbol("t"));
  EXPECT_FALSE(lookup_unit_symbol("deg"));  // a special symbol, not a table entry
  EXPECT_FALSE(lookup_unit_symbol("KG"));
}

TEST(ParseUnit, Temperatures) {
  Unit c = parsed("degC");
  EXPECT_EQ(c.factor, 1.0);
  EXPECT_EQ(c.offset, 273.15);
  EXPECT_EQ(c.dims, Dimensions::of(0, 0, 0, 0, 1));
  EXPECT_EQ(parsed("\u00B0C"), c);
  EXPECT_EQ(to_si(20, c, false), 293.15);
  EXPECT_EQ(to_si(20, c, true), 20.0);
  Unit k = parsed("K");
  EXPECT_EQ(to_si(20, k, false), 20.0);
  EXPECT_EQ(to_si(20, k, true), 20.0);
  EXPECT_EQ(parsed("(degC)").offset, 273.15);

  // Fahrenheit is an offset unit as Celsius is: 32 °F is the ice point, and a difference
  // of 9 °F is 5 K.
  Unit f = parsed("degF");
  EXPECT_EQ(f, parsed("\u00B0F"));
  EXPECT_EQ(f.factor, 0.5555555555555556);
  EXPECT_EQ(f.offset, 255.37222222222223);
  EXPECT_EQ(f.dims, Dimensions::of(0, 0, 0, 0, 1));
  EXPECT_NEAR(to_si(32, f, false), 273.15, 1e-12);
  EXPECT_NEAR(to_si(212, f, false), 373.15, 1e-12);
  EXPECT_EQ(to_si(-459.67, f, false), 0.0);
  EXPECT_EQ(to_si(9, f, true), 5.0);
  EXPECT_EQ(failure("degF^2"), "an offset unit cannot be raised to a power");
  EXPECT_EQ(failure("mdegF"), "unknown unit: mdegF");
}

// Units as textbooks write them. Per degree is per degree of difference: "1/°F" is 1.8 per
// kelvin, with no offset; a power of ten in front scales the unit; a space or a root
// multiplies; "per" divides; a length's power may follow it glued ("cm3").
TEST(ParseUnit, TextbookForms) {
  const Dimensions per_kelvin = Dimensions::of(0, 0, 0, 0, -1);
  const Dimensions energy = Dimensions::of(1, 2, -2);
  const Dimensions toughness = parsed("MPa*m^0.5").dims;
  const Dimensions density = Dimensions::of(1, -3, 0);
  struct Case {
    const char* text;
    Dimensions dims;
    double factor;
  } cases[] = {
      {"(\u00B0C)^-1", per_kelvin, 1.0},
      {"/\u00B0C", per_kelvin, 1.0},
      {"per \u00B0C", per_kelvin, 1.0},
      {"\u00B0C^-1", per_kelvin, 1.0},
      {"\u00B0C\u207B\u00B9", per_kelvin, 1.0},
      {"1/K", per_kelvin, 1.0},
      {"K\u207B\u00B9", per_kelvin, 1.0},
      {"1/degC", per_kelvin, 1.0},
      {"1/\u00B0F", per_kelvin, 1 / 0.5555555555555556},
      {"(\u00B0F)^-1", per_kelvin, 1 / 0.5555555555555556},
      {"10^-6 /\u00B0C", per_kelvin, 1e-6},
      {"10^-6/K", per_kelvin, 1e-6},
      {"10^(-6) K^-1", per_kelvin, 1e-6},
      {"10\u207B\u2076 \u00B0C\u207B\u00B9", per_kelvin, 1e-6},
      {"eV/atom", energy, 1.602176634e-19},
      {"J/atom", energy, 1.0},
      {"eV per atom", energy, 1.602176634e-19},
      {"kJ per mol", Dimensions::of(1, 2, -2, 0, 0, -1), 1000.0},
      {"MPa\u221Am", toughness, 1e6},
      {"MPa \u221Am", toughness, 1e6},
      {"MPa m^1/2", toughness, 1e6},
      {"MPa*m^(1/2)", toughness, 1e6},
      {"MPa m^0.5", toughness, 1e6},
      {"MPa\u00B7m\u00B9\u141F\u00B2", toughness, 1e6},
      {"MPa\u00B7\u221A\u00B5m", toughness, parsed("MPa*um^0.5").factor},
      {"\u00B5m\u207B\u00B9\u141F\u00B2", parsed("um^-0.5").dims, parsed("um^-0.5").factor},
      {"ksi\u221Ain", toughness, parsed("ksi*in^0.5").factor},
      // US texts: an abbreviation's period, and a hyphen for the product of two units.
      {"psi\u221Ain.", toughness, parsed("psi*in^0.5").factor},
      {"ksi\u221Ain.", toughness, parsed("ksi*in^0.5").factor},
      {"in.-lbf/in.\u00B3", Dimensions::of(1, -1, -2), 4.4482216152605 / (0.0254 * 0.0254)},
      {"in-lbf/in^3", Dimensions::of(1, -1, -2), 4.4482216152605 / (0.0254 * 0.0254)},
      {"ft-lbf", energy, 0.3048 * 4.4482216152605},
      {"N-m", energy, 1.0},
      {"kW-h", energy, 3.6e6},
      {"MPa-m^1/2", toughness, 1e6},
      {"g/cm3", density, 0.001 / std::pow(0.01, 3)},
      {"cm3", Dimensions::of(0, 3, 0), std::pow(0.01, 3)},
      {"g/cc", density, 0.001 / std::pow(0.01, 3)},
      {"cc", Dimensions::of(0, 3, 0), std::pow(0.01, 3)},
      {"m2", Dimensions::of(0, 2, 0), 1.0},
      {"kg m/s^2", Dimensions::of(1, 1, -2), 1.0},
      {"J mol^-1 K^-1", Dimensions::of(1, 2, -2, 0, -1, -1), 1.0},
  };
  for (const Case& c : cases) {
    const Unit u = parsed(c.text);
    EXPECT_EQ(u.dims, c.dims) << c.text;
    EXPECT_DOUBLE_EQ(u.factor, c.factor) << c.text;
    EXPECT_EQ(u.offset, 0.0) << c.text;
  }
  // What stays unread: a temperature raised or multiplied (not a difference), a power of
  // ten alone or before a number, a glued power on what is no length ("s2", a formula
  // "H2"), a fraction exponent with more after it.
  for (const char* text : {"degC^2", "degC/s", "K*\u00B0C", "10^-6", "10^-6 5", "10", "s2", "H2", "cm4", "m^1/2x",
                           "2/K", "per", "\u221A", "MPa\u221A", "kg-mol", "C-C",
                           "Si-O", "m.m", "in.x", "m-", "-m"})
    EXPECT_FALSE(parse_unit(text).ok()) << text;
  // A temperature alone keeps its offset; the same text in a reciprocal has none.
  EXPECT_EQ(parsed("\u00B0C").offset, 273.15);
  EXPECT_EQ(parsed("\u00B0F").offset, 255.37222222222223);
  EXPECT_EQ(parsed("atom").factor, 1.0);
}

TEST(ParseUnit, EveryMessage) {
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "empty or oversized unit"},
      {"   ", "empty or oversized unit"},
      {std::string(61, 'm'), "empty or oversized unit"},
      {"kg m/", "not a unit: kg m/"},
      {"m^2^3", "not a unit: m^2^3"},
      {"m^(0.5)", "not a unit: m^(0.5)"},
      {"10", "not a unit: 10"},
      {"1m", "not a unit: 1m"},
      {"2/K", "not a unit: 2/K"},
      {"()", "not a unit: ()"},
      {"m)", "not a unit: m)"},
      {"m/", "not a unit: m/"},
      {"*m", "not a unit: *m"},
      {"m^+2", "not a unit: m^+2"},
      {"m^ 2", "not a unit: m^ 2"},
      {"m^(- 1)", "not a unit: m^(- 1)"},
      {"m_s", "not a unit: m_s"},
      {"m^99999999999999999999", "not a unit: m^99999999999999999999"},
      {" m\u00B2/x", "unknown unit: x"},
      {"KG", "unknown unit: KG"},
      {"kt", "unknown unit: kt"},
      {"mh", "unknown unit: mh"},
      {"mdeg", "unknown unit: mdeg"},
      {"krev", "unknown unit: krev"},
      {"Tm", "unknown unit: Tm"},
      {"(m/s", "unbalanced parenthesis"},
      {"((m)", "unbalanced parenthesis"},
      {"degC^2", "an offset unit cannot be raised to a power"},
      {"degC/s", "an offset unit cannot be combined with another unit"},
      {"K*\u00B0C", "an offset unit cannot be combined with another unit"},
      // Factors past the range of doubles: infinite, zero, and infinity over infinity.
      {"ks^120/s^119", "unit out of range: ks^120/s^119"},
      {"yr^99/s^98", "unit out of range: yr^99/s^98"},
      {"ms^120", "unit out of range: ms^120"},
      {"ks^120/ks^120", "unit out of range: ks^120/ks^120"},
  };
  for (const Case& c : cases) EXPECT_EQ(failure(c.text), c.message) << c.text;
  // The limit counts characters, not bytes: 60 two-byte characters are still read.
  std::string omegas = "\u03A9";
  for (int i = 0; i < 29; ++i) omegas += "/\u03A9";
  EXPECT_EQ(parsed("M" + omegas + " ").factor, 1e6);
  EXPECT_EQ(failure("M" + omegas + "m"), "empty or oversized unit");
}

TEST(ParseUnit, RandomAndTruncatedTextsNeverCrash) {
  const std::vector<std::string> messages_prefixes = {
      "empty or oversized unit", "not a unit: ", "unknown unit: ", "unbalanced parenthesis",
      "an offset unit cannot be raised to a power", "an offset unit cannot be combined with another unit"};
  const std::vector<std::string> pieces = {"m", "kg", "s", "^", "2", "-", "(", ")", "*", "/", "1", "%", " ",
                                           "\u00B2", "\u00B7", "\u2212", "\u00B0", "C", "deg", ".", "5", "\u03BC",
                                           "\xff", "\xc3", "**", "^(", "Pa", "degC", "\u00A0"};
  std::mt19937 rng(12345);
  auto check = [&](const std::string& text) {
    auto u = parse_unit(text);
    if (u.ok()) return;
    bool known = false;
    for (const std::string& p : messages_prefixes)
      if (u.message().rfind(p, 0) == 0) known = true;
    EXPECT_TRUE(known) << text << " -> " << u.message();
  };
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    size_t n = rng() % 12;
    for (size_t k = 0; k < n; ++k) text += pieces[rng() % pieces.size()];
    check(text);
  }
  for (const std::string good : {"J/(mol*K)", "MPa*m^0.5", "m^(-1/2)", "kg\u00B7m\u00B2/s\u00B3"}) {
    for (size_t k = 0; k <= good.size(); ++k) check(good.substr(0, k));
  }
}

}  // namespace
}  // namespace zy::eng
