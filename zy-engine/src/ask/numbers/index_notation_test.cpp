#include "ask/numbers/index_notation.h"

#include <gtest/gtest.h>

namespace zy::ask {
namespace {

TEST(IndexNotation, ReadsPlanesAndDirections) {
  struct Case {
    std::string text;
    std::vector<int64_t> indices;
    size_t tokens_used;
  } cases[] = {
      {"(111)", {1, 1, 1}, 3},
      {"(1-10)", {1, -1, 0}, 5},      // "(", 1, "-", 10, ")"
      {"(-1-1-1)", {-1, -1, -1}, 7},  // the first sign belongs to the number after "("
      {"[001]", {0, 0, 1}, 1},        // one group, not the number 1
      {"[1 1 0]", {1, 1, 0}, 1},
      {"[1 -1 0]", {1, -1, 0}, 1},
      {"[ 10 0 1 ]", {10, 0, 1}, 1},
      {"{110}", {1, 1, 0}, 3},
      {"<111>", {1, 1, 1}, 3},
      {"<1 -1 0>", {1, -1, 0}, 5},
      {"( 1 1 0 )", {1, 1, 0}, 5},
      {"(11-20)", {1, 1, -2, 0}, 5},  // the four Miller-Bravais indices
      {"[2-1-10]", {2, -1, -1, 0}, 1},
      {"(111) plane", {1, 1, 1}, 3},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize(c.text);
    const std::optional<IndexNotation> notation = index_notation_at(tokens, 0);
    ASSERT_TRUE(notation) << c.text;
    EXPECT_EQ(notation->indices, c.indices) << c.text;
    EXPECT_EQ(notation->tokens_used, c.tokens_used) << c.text;
  }
  const std::vector<Token> tokens = tokenize("[1-10]");
  EXPECT_EQ(json::write_compact(index_list_json(*index_notation_at(tokens, 0))), "[1,-1,0]");
}

TEST(IndexNotation, LeavesEverythingElse) {
  for (const char* text : {
           "[1, 1, 0]",    // a list with commas stays a list of numbers
           "(1, 1, 0)",    // likewise its parenthesised form, one group
           "(11)", "(11111)", "[1 1]", "[1 1 0 0 1]",  // two or five indices
           "(1.5)", "(1e3)", "[1.0 1 0]",             // not integers
           "[1--10]", "(1 - 1 0)",                     // a sign without its digit
           "(1000 1 1)",                               // no index has four digits
           // Digits past any integer: the count stops them before they are multiplied.
           "(99999999999999999999 1 1)", "[1 -99999999999999999999999 1]",
           "(300 K)", "[a b c]", "[[1 1 0]]",
           "(111", "<111)", "(111]",  // unclosed or mismatched
           "111", "- (111)",          // no opening bracket at the position
       }) {
    const std::vector<Token> tokens = tokenize(text);
    EXPECT_FALSE(index_notation_at(tokens, 0)) << text;
  }
  EXPECT_FALSE(index_notation_at(std::vector<Token>{}, 0));
}

// A cubic plane's indices as the sum of their squares; nothing for a direction, four
// indices or a list.
TEST(IndexNotation, CubicPlaneSquareSum) {
  struct Case {
    std::string text;
    std::optional<int64_t> sum;
  } cases[] = {
      {"(110)", 2}, {"(111)", 3}, {"{200}", 4}, {"(1-10)", 2}, {"( 3 1 1 )", 11}, {"(10 0 1)", 101},
      {"[110]", std::nullopt}, {"<111>", std::nullopt}, {"(11-20)", std::nullopt}, {"(1, 1, 0)", std::nullopt},
      {"110", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(cubic_plane_square_sum(tokenize(c.text), 0), c.sum) << c.text;
}

// The sum written as its formula: each way squares are typed, in the order h, k, l; a part
// of it, another order or plain letters is none.
TEST(IndexNotation, IndexSquareSumWrittenAsItsFormula) {
  struct Case {
    std::string text;
    size_t tokens;
  } cases[] = {
      {"h\u00B2+k\u00B2+l\u00B2?", 5}, {"h\u00B2 + k\u00B2 + l\u00B2 = 3", 5}, {"h^2+k^2+l^2", 11},
      {"h2+k2+l2=?", 5},            {"H\u00B2+K\u00B2+L\u00B2", 5},       {"h\u00B2+k\u00B2", 0},
      {"h+k+l", 0},                 {"k\u00B2+h\u00B2+l\u00B2", 0},       {"h^3+k^3+l^3", 0},
      {"h2", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(index_square_sum_at(tokenize(c.text), 0), c.tokens) << c.text;
}

}  // namespace
}  // namespace zy::ask
