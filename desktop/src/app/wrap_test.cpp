// The window's one wrap rule, measured with a fixed advance of one point a character,
// so that a width is a count of characters.
#include "app/wrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qd::ui {
namespace {

std::vector<std::string> wrapped(std::string_view text, float width, const CharAdvance& advance) {
  std::vector<std::string> out;
  for (const WrappedLine& line : wrap_lines(text, width, advance)) {
    out.emplace_back(text.substr(line.begin, line.end - line.begin));
  }
  return out;
}

std::vector<std::string> wrapped(std::string_view text, float width) {
  return wrapped(text, width, [](char32_t, std::size_t) { return 1.0f; });
}

struct WrapCase {
  const char* text;
  float width;
  std::vector<std::string> lines;
};

TEST(Wrap, NumbersUnitsAndIndexGroupsStayOnOneLine) {
  const WrapCase cases[] = {
      // Each width would let the toolkit's own wrap end the line after the number's
      // decimal point (or inside the number or group).
      {"the derived lattice parameter is 0.362039 nm for copper", 35,
       {"the derived lattice parameter is", "0.362039 nm for copper"}},
      {"Your R = 1.9e-10 m lies on the curve.", 12, {"Your", "R =", "1.9e-10 m", "lies on the", "curve."}},
      {"rho = 8895.28 kg/m^3", 16, {"rho =", "8895.28 kg/m^3"}},
      {"x = 1.9e-10", 9, {"x =", "1.9e-10"}},
      {"ab, R = 2 m", 5, {"ab,", "R =", "2 m"}},
      {"ab T \u2264 9", 4, {"ab", "T \u2264", "9"}},
      {"planes (1 1 1) and (1 0 0)", 11, {"planes", "(1 1 1) and", "(1 0 0)"}},
      {"the point [0.5, 0.5, 0] lies", 18, {"the point", "[0.5, 0.5, 0] lies"}},
      // A read-as message: the unit keeps its number although a comma follows it.
      {"Read from the question: a = 0.4 nm, structure = FCC.", 30,
       {"Read from the question:", "a = 0.4 nm, structure = FCC."}},
      // A word after a number that is no unit may start the next line.
      {"take 3 apples", 6, {"take 3", "apples"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.width);
    EXPECT_EQ(wrapped(c.text, c.width), c.lines);
  }
}

// An equation in prose moves to the next line as a whole; one wider than a line breaks
// after its relation sign, then between its terms. It ends at a clause's end or a word of
// prose. A value with a power of ten binds as a number and its unit do.
TEST(Wrap, AnEquationInProseWrapsAsAWhole) {
  const WrapCase cases[] = {
      {"The spacing follows from n\u03BB = 2d sin \u03B8 with n = 1.", 16,
       {"The spacing", "follows from", "n\u03BB = 2d sin \u03B8", "with n = 1."}},
      {"so E_i \u2212 E_mid = \u22125.57787 meV here", 14, {"so", "E_i \u2212 E_mid =", "\u22125.57787 meV", "here"}},
      {"with a = 0.4 nm, the cell is", 12, {"with", "a = 0.4 nm,", "the cell is"}},
      {"gives \u03C3 = 100 MPa + 500 MPa \u00D7 0.2 at d", 24,
       {"gives", "\u03C3 = 100 MPa + 500 MPa \u00D7", "0.2 at d"}},
      {"a density of 2.81649 \u00D7 10\u00B2\u2075 1/m\u00B3 and", 20,
       {"a density of", "2.81649 \u00D7 10\u00B2\u2075 1/m\u00B3", "and"}},
      // No relation sign, no equation: words break as words.
      {"sin and cos of the angle", 8, {"sin and", "cos of", "the", "angle"}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(wrapped(c.text, c.width), c.lines) << c.text;
}

TEST(Wrap, LinesBreakAtBlanksAndAfterAHyphenBetweenWords) {
  const WrapCase cases[] = {
      {"a well-known result", 8, {"a well-", "known", "result"}},
      {"\u00c5ngstr\u00f6m-scale values", 9, {"\u00c5ngstr\u00f6m-", "scale", "values"}},
      // A hyphen with no letter on one side is a sign or a dash inside a word.
      {"grade x-1 steel", 8, {"grade", "x-1", "steel"}},
      {"aa   bb", 3, {"aa", "bb"}},
      {"  ab", 10, {"  ab"}},
      {"fits exactly", 12, {"fits exactly"}},
      {"one\ntwo three", 20, {"one", "two three"}},
      {"a\n\nb", 5, {"a", "", "b"}},
      {"a\n", 5, {"a"}},
      {"", 5, {""}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.width);
    EXPECT_EQ(wrapped(c.text, c.width), c.lines);
  }
}

TEST(Wrap, APieceWiderThanTheLineBreaksAtItsBoundBlanksThenBetweenCharacters) {
  const WrapCase cases[] = {
      {"[1, 2, 3, 4]", 7, {"[1, 2,", "3, 4]"}},
      {"8895.28 kg/m^3", 10, {"8895.28", "kg/m^3"}},
      {"0.36203867196800", 5, {"0.362", "03867", "19680", "0"}},
      {"ab 0.36203867196800", 5, {"ab", "0.362", "03867", "19680", "0"}},
      // No width at all still moves forward a character at a time.
      {"abc", 0, {"a", "b", "c"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.width);
    EXPECT_EQ(wrapped(c.text, c.width), c.lines);
  }
}

TEST(Wrap, WidthsAreMeasuredByTheCallerAtEachOffset) {
  // Two fonts in one text, as a value row draws its name narrow and its value wide: the
  // first three bytes are 1 point a character, the rest 3.
  auto advance = [](char32_t, std::size_t at) { return at < 3 ? 1.0f : 3.0f; };
  const std::vector<WrappedLine> lines = wrap_lines("ab 12 m", 12, advance);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (WrappedLine{0, 2, 2.0f}));
  EXPECT_EQ(lines[1], (WrappedLine{3, 7, 12.0f}));
  // A width that is not a number wraps nothing.
  EXPECT_EQ(wrapped("a b c", NAN), std::vector<std::string>{"a b c"});
}

TEST(Wrap, UnitWordsAreWhatTheUnitReaderReads) {
  const std::pair<const char*, bool> cases[] = {
      {"m", true},       {"nm,", true},    {"kg/m^3", true}, {"kg/m^3).", true}, {"J/(mol*K)", true},
      {"and", false},    {"apples", false}, {"1", false},      {"(1", false},      {"", false},
      {"-m", false},     {".", false},
      // Units as the window spells them bind to their number too.
      {"MPa\u00B7\u221A\u00B5m", true}, {"\u00B5m\u207B\u00B9\u141F\u00B2", true}, {"g/cm\u00B3.", true},
      {"\u00B0C,", true},
  };
  for (const auto& [word, unit] : cases) EXPECT_EQ(unit_word(word), unit) << word;
}

}  // namespace
}  // namespace qd::ui
