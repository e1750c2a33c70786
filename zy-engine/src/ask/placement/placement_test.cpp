#include "ask/placement/placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace zy::ask {
namespace {

std::vector<std::pair<std::string, float>> pairs_of(const std::vector<ContextWord>& ctx) {
  std::vector<std::pair<std::string, float>> out;
  for (const ContextWord& c : ctx) out.emplace_back(c.word, c.weight);
  return out;
}

size_t index_of_raw(const std::vector<Token>& tokens, std::string_view raw, size_t from = 0) {
  for (size_t i = from; i < tokens.size(); ++i)
    if (tokens[i].raw == raw) return i;
  return tokens.size();
}

TEST(NumberContext, WordsAroundAValue) {
  using Words = std::vector<std::pair<std::string, float>>;
  struct Case {
    std::string text;
    std::string value;
    size_t unit_tokens;
    Words expected;
  } cases[] = {
      // "=" is passed over; the unit takes five tokens, nothing follows.
      {"rho = 8.96 g/cm^3", "8.96", 5, {{"rho", 1.0f}}},
      // A comma stops the words before a value.
      {"a 2 m bar, 3 kg", "3", 1, {}},
      // A measure between an article and its object is the object's length, as "long" says;
      // what is said after the object is not said of the value.
      {"a 2 m bar, 3 kg", "2", 1, {{"long", 1.5f}, {"bar", 0.5f}}},
      {"a 2 m steel bar lengthens", "2", 1, {{"long", 1.5f}, {"steel", 0.5f}, {"bar", 0.5f}}},
      {"a 2 mm crack grows", "2", 1, {{"crack", 1.5f}, {"grow", 0.5f}}},
      // Both pieces of a hyphenated word share its weight.
      {"yield-strength 250 MPa", "250", 1, {{"yield", 1.0f}, {"strength", 1.0f}}},
      // Six words before at most (1.0, 1.0, then 0.8), three after (1.5, then 0.5).
      {"one two three four five six seven 5 eight nine ten eleven",
       "5",
       0,
       {{"seven", 1.0f}, {"six", 1.0f}, {"five", 0.8f}, {"four", 0.8f}, {"three", 0.8f}, {"two", 0.8f},
        {"eight", 1.5f}, {"nine", 0.5f}, {"ten", 0.5f}}},
      // Stop words count toward the six but are not kept; "and" stops.
      {"stress and the applied load of 5", "5", 0, {{"load", 1.0f}, {"applied", 0.8f}}},
      // A word right before the next value, or its "=", is that value's name.
      {"s0 4 MPa E 200 MPa", "4", 1, {{"s0", 1.0f}}},
      {"C0 50 C1 30", "50", 0, {{"c0", 1.0f}}},
      {"at 300 K then T = 400 K", "300", 1, {}},
      {"a 2 m long bar", "2", 1, {{"long", 1.5f}, {"bar", 0.5f}}},
      // "the melt" after an article is the liquid; the verb ("melts at", "metals melt at")
      // keeps its own word, the melting point's.
      {"the melt is cooled to 1136 C", "1136", 1, {{"cooled", 1.0f}, {"liquid", 0.8f}}},
      {"a melt at 900 K", "900", 1, {{"liquid", 1.0f}}},
      {"nickel melts at 1455 C", "1455", 1, {{"melt", 1.0f}, {"nickel", 0.8f}}},
      {"copper will melt at 1085 C", "1085", 1, {{"melt", 1.0f}, {"copper", 0.8f}}},
      // A closing bracket ends the aside a value is in: the words after it are not the
      // value's, nor are the words inside it the next value's.
      {"copper (melting point 1085 C) is undercooled to 885 C", "1085", 1,
       {{"point", 1.0f}, {"melting", 1.0f}, {"copper", 0.8f}}},
      {"copper (melting point 1085 C) is undercooled to 885 C", "885", 1, {{"undercooled", 1.0f}}},
      // Away from the value, the surface of a place below it names no value.
      {"at what depth below the surface will the content be 0.6", "0.6", 0,
       {{"content", 1.0f}, {"below", 0.8f}}},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize(c.text);
    EXPECT_EQ(pairs_of(number_context(tokens, index_of_raw(tokens, c.value), c.unit_tokens)), c.expected) << c.text;
  }
  // The words before a value stop at a token flagged as the unit of an earlier value.
  const std::vector<Token> tokens = tokenize("stress readings of 0, 66 MPa at strains of 0.001");
  std::vector<char> units(tokens.size(), 0);
  units[index_of_raw(tokens, "MPa")] = 1;
  const size_t at = index_of_raw(tokens, "0.001");
  EXPECT_EQ(pairs_of(number_context(tokens, at, 0, units)), (Words{{"strain", 1.0f}}));
  EXPECT_EQ(pairs_of(number_context(tokens, at, 0)), (Words{{"strain", 1.0f}, {"mpa", 0.8f}}));

  // A place said right after an earlier value's unit is where that value lies: its words
  // are not the next value's. A noun that names the next value stays its name.
  struct PlaceCase {
    std::string text;
    std::string unit;   // the earlier value's unit
    std::string value;  // the value whose words are read
    Words expected;
  } places[] = {
      {"1.5 mm below the surface to 0.50", "mm", "0.50", {}},
      {"0.75 mm beneath its surface reaches 0.60", "mm", "0.60", {{"reache", 1.0f}}},
      {"300 K from its resistivity 1.7e-8", "K", "1.7e-8", {{"resistivity", 1.0f}}},
      {"2 mm below the surface 0.4", "mm", "0.4", {{"surface", 1.0f}, {"below", 0.8f}}},
  };
  for (const PlaceCase& c : places) {
    const std::vector<Token> place_tokens = tokenize(c.text);
    std::vector<char> flagged(place_tokens.size(), 0);
    flagged[index_of_raw(place_tokens, c.unit)] = 1;
    EXPECT_EQ(pairs_of(number_context(place_tokens, index_of_raw(place_tokens, c.value), 0, flagged)), c.expected)
        << c.text;
  }
}

TEST(ContextScore, EachWordCountsOnceAtItsFirstWeight) {
  const std::vector<ContextWord> ctx = {{"stress", 1.0f}, {"stress", 1.5f}};
  const std::unordered_set<std::string> set = {"stress"};
  EXPECT_EQ(context_score(ctx, set, {}), 1.0f);
  EXPECT_EQ(context_score(ctx, set, {{"stress", 0.2f}}), 0.5f);
  EXPECT_EQ(context_score(ctx, set, {{"stress", 2.0f}}), 2.0f);
  EXPECT_EQ(context_score(ctx, set, {{"stress", std::nanf("")}}), 0.5f);
  EXPECT_EQ(context_score(ctx, set, {{"strain", 3.0f}}), 1.0f);
  EXPECT_EQ(context_score({}, set, {}), 0.0f);
  EXPECT_EQ(context_score(ctx, {}, {}), 0.0f);
  EXPECT_EQ(context_score(std::vector<ContextWord>{{"load", 0.8f}, {"stress", 0.5f}}, set, {}), 0.5f);
}

TEST(AssignByMargin, PairsOnlyClearWinners) {
  using Pairs = std::vector<std::pair<size_t, size_t>>;
  using Index = std::vector<size_t>;
  struct Case {
    ScoreTable table;
    float margin;
    Pairs pairs;
    Index rows_left;
    Index columns_left;
    bool taken_no_rival = false;
  } cases[] = {
      {{{3, 1}, {1, 3}}, 1.25f, {{0, 0}, {1, 1}}, {}, {}},
      // Row 0 marked (2.5 x 1.25 > 3), then column 0 (3 x 1.25 > 1), then row 1 (1 x 1.25 > 0.5).
      {{{3, 2.5f}, {1, 0.5f}}, 1.25f, {}, {0, 1}, {0, 1}},
      {{{0, 0}, {0, 0}}, 1.5f, {}, {0, 1}, {0, 1}},
      // Equal best scores: the first in row-then-column order is tried first.
      {{{2, 0}, {0, 2}}, 1.5f, {{0, 0}, {1, 1}}, {}, {}},
      // A rival in a row already paired still counts against a column.
      {{{4, 2.5f}, {0, 3}}, 1.5f, {{0, 0}}, {1}, {1}},
      // Unless that row is taken where it scores higher: (1, 1) is made although
      // 2.5 x 1.5 > 3.
      {{{4, 2.5f}, {0, 3}}, 1.5f, {{0, 0}, {1, 1}}, {}, {}, true},
      // A column already taken by a value that scores higher there is no rival of the
      // row: (1, 1) is made although 3 x 1.5 > 4.
      {{{5, 0}, {3, 4}}, 1.5f, {{0, 0}, {1, 1}}, {}, {}, true},
      // Without that rule (lists) the taken column is still a rival.
      {{{5, 0}, {3, 4}}, 1.5f, {{0, 0}}, {1}, {1}, false},
      {{}, 1.5f, {}, {}, {}},
      {{{}, {}}, 1.5f, {}, {0, 1}, {}},
  };
  for (const Case& c : cases) {
    const Assignment a = assign_by_margin(c.table, c.margin, c.taken_no_rival);
    EXPECT_EQ(a.pairs, c.pairs);
    EXPECT_EQ(a.rows_left, c.rows_left);
    EXPECT_EQ(a.columns_left, c.columns_left);
  }
}

TEST(InputWords, MeaningAndSymbolPieces) {
  eng::InputSpec input;
  input.symbol = "sigma_Y";
  input.meaning = "yield strengths of the sample";
  const std::unordered_set<std::string> expected = {"yield", "strength", "sample", "sigma", "y"};
  EXPECT_EQ(input_words(input), expected);
}

TEST(UnfilledInputs, WalksEachFamilyOnceInOrder) {
  std::vector<eng::InputSpec> inputs(5);
  const char* types[] = {"number", "choice", "", "vector", "integer"};
  for (size_t i = 0; i < inputs.size(); ++i) {
    inputs[i].symbol = "i" + std::to_string(i);
    inputs[i].type = types[i];
  }
  const std::set<std::string, std::less<>> filled = {"i2"};
  UnfilledInputs numbers(inputs, UnfilledInputs::Family::Number);
  EXPECT_EQ(numbers.next(filled)->symbol, "i0");
  EXPECT_EQ(numbers.next(filled)->symbol, "i4");
  EXPECT_EQ(numbers.next(filled), nullptr);
  UnfilledInputs lists(inputs, UnfilledInputs::Family::List);
  EXPECT_EQ(lists.next(filled)->symbol, "i3");
  UnfilledInputs choices(inputs, UnfilledInputs::Family::Choice);
  EXPECT_EQ(choices.next(filled)->symbol, "i1");
  EXPECT_EQ(choices.next(filled), nullptr);
}

}  // namespace
}  // namespace zy::ask
