#include "ask/evidence/qualified_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zy::ask {
namespace {

// The first number of the question, and whether the phrase describes it.
bool describes(const char* question, const char* phrase, std::vector<std::string> apposed = {}) {
  const std::vector<Token> tokens = tokenize(question);
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Number)
      return phrase_describing(tokens, i, phrase_pieces(tokenize(phrase)), apposed).has_value();
  return false;
}

TEST(QualifiedValues, APhraseDescribesTheValueAnywhereAmongItsWords) {
  struct Row {
    const char* question;
    const char* phrase;
    bool describes;
  };
  const std::vector<std::string> apposed = {"engineering", "nominal", "stress"};
  const Row rows[] = {
      {"An engineering stress of 300 MPa at a strain of 0.1.", "engineering stress", true},
      {"The stress, measured as engineering stress, is 300 MPa.", "engineering stress", true},
      {"The nominal (engineering) stress is 300 MPa.", "nominal stress", true},
      {"Fibres make up 0.6 by mass of the composite.", "by mass", true},
      {"A 300 MPa engineering stress acts.", "engineering stress", true},
      // Another word between them makes another quantity; another value's words are its own.
      {"A tensile yield strength of 300 MPa.", "tensile strength", false},
      {"The engineering stress is 400 MPa and the true stress 300 MPa.", "true stress", false},
      {"What is the true stress? The stress is 300 MPa.", "true stress", false},
      {"Find the tensile stress needed if the resolved stress is 1 MPa.", "tensile stress", false},
      {"Vf = 0.4 and the fibre mass is 2 kg.", "mass", false},
  };
  for (const Row& r : rows) EXPECT_EQ(describes(r.question, r.phrase, apposed), r.describes) << r.question;
}

}  // namespace
}  // namespace zy::ask
