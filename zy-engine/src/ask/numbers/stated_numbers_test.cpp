#include "ask/numbers/stated_numbers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/json.h"

namespace zy::ask {
namespace {

json::Value J(std::string_view text) { return *json::parse(text).value; }

struct UnitCase {
  const char* text;  // the first token is the number
  const char* unit;  // "" when no unit is read
  size_t tokens_used;
};

template <size_t N, class Reader>
void expect_units(const UnitCase (&cases)[N], Reader read) {
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<UnitReading> r = read(tokenize(c.text), 0);
    if (*c.unit == '\0') {
      EXPECT_FALSE(r.has_value()) << r->unit_text;
      continue;
    }
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->unit_text, c.unit);
    EXPECT_EQ(r->tokens_used, c.tokens_used);
  }
}

TEST(UnitAfterNumber, ReadsTheLongestAcceptedGluedRun) {
  const UnitCase cases[] = {
      {"3 kg object", "kg", 1},
      {"4 m/s.", "m/s", 3},
      {"9.81 m/s^2", "m/s^2", 5},
      {"5 kg m/s^2", "kg", 1},
      {"2 s^-1", "s^-1", 4},
      {"20 °C", "°C", 2},
      {"50 %", "%", 1},
      {"5m", "m", 1},
      {"5 m/apples", "m", 1},
      {"1 kg*m^2/s^2", "kg*m^2/s", 7},
      {"5 / s", "", 0},
      {"5 (m)", "", 0},
      {"5 10 m", "", 0},
      {"5", "", 0},
      {"2 apples", "", 0},
      {"5 [m]", "", 0},
      // A power written after the name, and a root glued on.
      {"7.87 g/cm3", "g/cm^3", 3},
      {"2 m2 area", "m^2", 1},
      {"30 C2 70", "", 0},
      {"50 MPa\u221Am", "MPa*m^0.5", 3},
      // A product's dot before the root: its one star, the root's factor after it.
      {"50 MPa\u00B7\u221Am", "MPa*m^0.5", 4},
      {"45 ksi\u00B7\u221Ain. and", "ksi*in^0.5", 4},
      {"5 \u221Am", "", 0},
      // The units of crystallography and US textbooks, read by the one unit table.
      {"2.03 \u00C5", "\u00C5", 1},
      {"1.542 angstrom", "angstrom", 1},
      {"60 ksi", "ksi", 1},
      {"68 \u00B0F", "\u00B0F", 2},
      {"150 lbf/in^2", "lbf/in^2", 5},
      {"0.28 lb/in^3 steel", "lb/in^3", 5},
      {"5 mil film", "mil", 1},
      // "in" alone is an inch only where it cannot be the preposition.
      {"2 in long", "in", 1},
      {"2 in thick and 3 in wide", "in", 1},
      {"0.5 in in diameter", "in", 1},
      {"2 in by 3 in", "in", 1},
      {"2 in.", "in", 1},
      {"2 in", "in", 1},
      {"2in the sample", "in", 1},
      {"2 in, then", "in", 1},
      {"2 in the sample", "", 0},
      {"4 in a cell", "", 0},
      {"2 in 3 cases", "", 0},
      {"2 in diameter", "", 0},
      {"2 in length", "", 0},
      // A bracketed product raised to a power, its units apart by a dot, a space or a hyphen.
      {"2.5 (ohm m)^-1", "(ohm*m)^-1", 7},
      {"2.5 (\u03A9\u00B7m)^-1", "(\u03A9*m)^-1", 8},
      {"2.5 (\u03A9.m)^-1", "(\u03A9*m)^-1", 8},
      {"2.5 (\u03A9-m)^-1", "(\u03A9*m)^-1", 6},
      {"1.7e-8 \u03A9-m", "\u03A9*m", 1},
      {"300 N-m", "N*m", 1},
      // A bracket under a slash, its units apart by a space, a star or a dot, with powers.
      {"235 W/(m K) at 300 K", "W/(m*K)", 6},
      {"4e-7 kg/(m^2 s) through", "kg/(m^2*s)", 8},
      {"4e-7 kg/(m2\u00B7s)", "kg/(m^2*s)", 7},
      {"4e-7 kg/(m^2*s)", "kg/(m^2*s)", 9},
      {"235 W/(m K 3)", "W", 1},
      // Units joined by a dot or a hyphen after the slash are under it, as textbooks write them.
      {"320 W/m\u00B7K at", "W/m/K", 5},
      {"8.31 J/mol\u22C5K", "J/mol/K", 5},
      {"1.5e-7 kg/m\u00B2\u00B7s", "kg/m\u00B2/s", 5},
      {"400 W/m-K", "W/m/K", 3},
      {"400 W/m*K", "W/m/K", 5},
      // A kelvin printed apart after the slash is under it too; apart without a slash it is not.
      {"1.7 W/m K across", "W/m/K", 4},
      {"450 J/kg K.", "J/kg/K", 4},
      {"25 J/mol K", "J/mol/K", 4},
      {"8 J K", "J", 1},
      // Without a power the bracket is no unit; nor a mole after a hyphen, nor a space
      // outside a bracket.
      {"2 (ohm m)", "", 0},
      {"2 (ohm m 3)^-1", "", 0},
      {"1.5 (.m)^-1", "", 0},
      {"3 kg-mol", "", 0},
      {"5000 C-C bonds", "", 0},
      {"2 C-H bonds", "", 0},
      {"1.7e-8 ohm m", "ohm", 1},
      // A lone C typed after a temperature is degrees Celsius; a carbon content, a charge
      // and a C glued to more stay what they were.
      {"900 C", "\u00B0C", 1},
      {"900 C.", "\u00B0C", 1},
      {"650 C, D0 2e-5", "\u00B0C", 1},
      {"-40 C", "\u00B0C", 1},
      {"0.8 C steel", "C", 1},
      {"1.6e-19 C", "C", 1},
      {"900 C-C", "", 0},
      {"900 C2", "", 0},
  };
  expect_units(cases, unit_after_number);

  // What "in" after the number is, by what follows it.
  struct InCase {
    const char* text;
    InchOrWord is;
  } in_cases[] = {
      {"2 in long", InchOrWord::Inch},        {"2 in.", InchOrWord::Inch},
      {"2 in", InchOrWord::Inch},             {"2in x 3in", InchOrWord::Inch},
      {"2 in the bar", InchOrWord::Word},     {"2 in Bragg's law", InchOrWord::Word},
      {"2 in (a)", InchOrWord::Word},         {"2 in 10", InchOrWord::Word},
      {"2 in diameter", InchOrWord::Either},  {"2 in thickness", InchOrWord::Either},
      // No conjunction or "per" is a preposition's object.
      {"1.26e-08 in and 0.5211 nm", InchOrWord::Inch}, {"2 in or 3 in", InchOrWord::Inch},
      {"2 in per second", InchOrWord::Inch},      {"2 in and out", InchOrWord::Inch},
      // Nor a word that opens a clause or a phrase of its own.
      {"2.00 in before testing", InchOrWord::Inch}, {"2.4 in under load", InchOrWord::Inch},
      {"2.63 in after fracture", InchOrWord::Inch}, {"2 in when loaded", InchOrWord::Inch},
  };
  for (const InCase& c : in_cases) EXPECT_EQ(inch_or_word(tokenize(c.text), 0), c.is) << c.text;

  // After an article the number sizes what is named next; a function word or a number
  // after "in" keeps the preposition.
  const InCase sized[] = {
      {"a 100 in steel bar", InchOrWord::Inch},  {"an 8 in pipe", InchOrWord::Inch},
      {"a 1 in 1000 chance", InchOrWord::Word},  {"a 3 in the list", InchOrWord::Word},
      {"a 10 in total", InchOrWord::Word},       {"the 100 in steel", InchOrWord::Word},
  };
  for (const InCase& c : sized) EXPECT_EQ(inch_or_word(tokenize(c.text), 1), c.is) << c.text;
}

// The unit of a value the reader places also reads a reciprocal written with its 1 or a
// glued slash; what reads dimensionless ("3 1/2") or spaced ("5 / s") stays no unit.
TEST(UnitAfterValue, ReadsReciprocalUnits) {
  const UnitCase cases[] = {
      {"3.6e-5 1/h", "1/h", 3},
      {"7.2e-3 1/h, next", "1/h", 3},
      {"2 1/s^2", "1/s^2", 5},
      {"1.4e-6 /s", "1/s", 2},
      {"17e-6 /K", "1/K", 2},
      {"5 kg", "kg", 1},
      {"2 s^-1", "s^-1", 4},
      {"3 1/2", "", 0},
      {"3 1 /s", "", 0},
      {"5 / s", "", 0},
      {"5 /", "", 0},
      {"5 1/apples", "", 0},
      {"5 10/s", "", 0},
      {"2.5 1/(ohm m)", "1/(ohm*m)", 6},
      {"2.5 /(\u03A9\u00B7m)", "1/(\u03A9*m)", 6},
      {"5 1/(2)", "", 0},
  };
  expect_units(cases, unit_after_value);
}

TEST(UnitAfterNumber, ReadsUnitsFromTheRawText) {
  const std::optional<UnitReading> kelvin = unit_after_number(tokenize("300 K"), 0);
  ASSERT_TRUE(kelvin.has_value());
  EXPECT_EQ(kelvin->unit_text, "K");
  EXPECT_EQ(kelvin->unit.factor, 1.0);
  const std::optional<UnitReading> celsius = unit_after_number(tokenize("20 °C"), 0);
  ASSERT_TRUE(celsius.has_value());
  EXPECT_EQ(celsius->unit.offset, 273.15);
  const std::optional<UnitReading> percent = unit_after_number(tokenize("50 %"), 0);
  ASSERT_TRUE(percent.has_value());
  EXPECT_EQ(percent->unit.factor, 0.01);
  EXPECT_FALSE(unit_after_number(tokenize("5 m"), 1).has_value());  // past the last token
}

TEST(ReadListValue, AcceptsListsOfNumbersUpToThreeLevels) {
  const std::pair<const char*, const char*> cases[] = {
      {"(1, 0, 0)", "[1,0,0]"},
      {"[1, 0, 0]", "[1,0,0]"},
      {"  [1, 0, 0]  ", "[1,0,0]"},
      {"[[1, 2], [3, 4]]", "[[1,2],[3,4]]"},
      {"[[[1]]]", "[[[1]]]"},
      {"[+1, .5, 2,]", "[1.0,0.5,2.0]"},
      {"[ 1e3 , -2 ]", "[1e3,-2]"},
      {"[]", "[]"},
      {"()", "[]"},
      {"[[], []]", "[[],[]]"},
  };
  for (const auto& [text, json] : cases) {
    SCOPED_TRACE(text);
    const std::optional<json::Value> v = read_list_value(text);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(json::write_compact(*v), json);
  }
}

TEST(ReadListValue, RefusesEverythingElse) {
  const char* cases[] = {
      "[[[[1]]]]", "[1 -1 0]", "[1,,2]", "[,1]", "[1, 2] x", "[1-2]", "5", "[\"a\", 1]", "[1, true]", "[null]",
      "{\"a\": 1}", "[+1e999]", "[1, [2, \"x\"]]", "", "(", "[", "[1e]", "[.]", "[+1, nan]",
  };
  for (const char* text : cases) EXPECT_FALSE(read_list_value(text).has_value()) << text;

  std::string many = "[";
  for (int i = 0; i < 2001; ++i) many += "1,";
  EXPECT_FALSE(read_list_value(many + "1]").has_value());
  std::string enough = "[1";
  for (int i = 1; i < 2000; ++i) enough += ",1";
  EXPECT_EQ(read_list_value(enough + "]")->size(), 2000u);
  EXPECT_FALSE(read_list_value(std::string(10000, '[') + std::string(10000, ']')).has_value());
}

TEST(ParseBracketList, StopsAtTheEndOfTheList) {
  const std::u32string chars = U"[1, [2]] tail";
  size_t position = 0;
  const std::optional<json::Value> v = parse_bracket_list(chars, position, 0);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(json::write_compact(*v), "[1.0,[2.0]]");
  EXPECT_EQ(position, 8u);
  position = 0;
  EXPECT_FALSE(parse_bracket_list(U"[[[[[1]]]]]", position, 0).has_value());
}

TEST(ValuesAgree, ComparesNumbersWithinOnePartInABillion) {
  struct Case {
    const char* a;
    const char* b;
    bool agree;
  };
  const Case cases[] = {
      {"1", "1.0000000005", true},  {"1", "1.000000002", false}, {"0", "0", true},
      {"0", "1e-310", true},        {"0", "1e-308", false},      {"[1, 2]", "[1, 2, 3]", false},
      {"[1, [2]]", "[1.0, [2e0]]", true}, {"\"a\"", "\"a\"", false},  {"true", "true", false},
      {"null", "null", false},      {"{}", "{}", false},         {"1", "[1]", false},
      {"1e400", "1e400", false},    {"-5", "-5.000000001", true},
  };
  for (const Case& c : cases) EXPECT_EQ(values_agree(J(c.a), J(c.b)), c.agree) << c.a << " ~ " << c.b;
}

}  // namespace
}  // namespace zy::ask
