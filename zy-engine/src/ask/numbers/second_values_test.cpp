#include "ask/numbers/second_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zy::ask {
namespace {

// The numbers of the pairs found, as written: "4.8e-14>5.3e-13".
std::string pairs_of(std::string_view text) {
  const std::vector<Token> tokens = tokenize(text);
  std::string out;
  for (const auto& [first, second] : second_values(tokens)) {
    if (!out.empty()) out += " ";
    out += tokens[first].raw + ">" + tokens[second].raw;
  }
  return out;
}

TEST(SecondValues, AValueStatedAgainInAnotherConditionIsTheSameQuantity) {
  const struct {
    const char* text;
    const char* pairs;
  } cases[] = {
      // The second state with or without its condition, in numbers or in words.
      {"D is 4.8e-14 m^2/s at 500 °C and 5.3e-13 m^2/s at 600 °C. Determine Q.", "4.8e-14>5.3e-13"},
      {"D is 4.8e-14 m^2/s at 500 °C and 5.3e-13 m^2/s. Determine Q.", "4.8e-14>5.3e-13"},
      {"D is 4.8e-14 m^2/s at 500 °C, and 5.3e-13 m^2/s at a higher temperature.", "4.8e-14>5.3e-13"},
      {"It creeps at 1.5e-6 1/s under 70 MPa and at 8.0e-5 1/s.", "1.5e-6>8.0e-5"},
      {"Half complete after 80 min at 400 °C and after 25 min.", "80>25"},
      {"The diffusivity is 4.8e-14 m^2/s, and it is 5.3e-13 m^2/s at 600 °C.", "4.8e-14>5.3e-13"},
      // Values of one phrase, sizes named after them, other quantities named between.
      {"The faces are at 150 °C and 50 °C.", ""},
      {"A rod 250 mm long at 20 °C and 5 mm in diameter.", ""},
      {"A plate 250 mm wide at 20 °C and 5 mm thick.", ""},
      {"D is 4.8e-14 m^2/s at 500 °C and D0 is 5.3e-13 m^2/s.", ""},
      {"D is 4.8e-14 m^2/s at 500 °C and the pre-exponential factor 5.3e-13 m^2/s.", ""},
      {"Held at 500 °C for 2 h and 30 min.", ""},
      {"A true stress of 345 MPa at a true strain of 0.12 and 410 MPa.", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(pairs_of(c.text), c.pairs) << c.text;
}

// The pairs are remembered for the last few questions a thread read: asked again between
// other questions, and asked of a question read in the same place since, each is its own.
TEST(SecondValues, EachQuestionGetsItsOwnPairsWhenAskedAgain) {
  const char* const with_pair = "D is 4.8e-14 m^2/s at 500 °C and 5.3e-13 m^2/s at 600 °C. Determine Q.";
  const char* const without = "The faces are at 150 °C and 50 °C.";
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(pairs_of(with_pair), "4.8e-14>5.3e-13");
    EXPECT_EQ(pairs_of(without), "");
  }
  std::vector<Token> tokens = tokenize(with_pair);
  {
    const SteadyTokens steady(tokens);
    EXPECT_EQ(second_values(tokens).size(), 1u);
  }
  tokens = tokenize(without);
  {
    const SteadyTokens steady(tokens);
    EXPECT_TRUE(second_values(tokens).empty());
  }
}

}  // namespace
}  // namespace zy::ask
