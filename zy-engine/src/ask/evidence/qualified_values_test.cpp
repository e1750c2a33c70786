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
      // A clause set off after the value says what it is: an apposition, a participle, "being",
      // or a word or two closing the statement.
      {"The specimen carries 450 MPa, a stress referred to its instantaneous area, at a strain of 0.2.", "instantaneous area", true},
      {"A strength of 520 MPa, this being its tensile strength, and E = 207 GPa.", "tensile strength", true},
      {"Silver makes up 25 % \u2014 this is its share of the volume.", "volume", true},
      {"φ = 40°, measured from the slip plane itself, and λ = 55°.", "slip plane itself", true},
      {"Stress 320 MPa, engineering; strain 0.18.", "engineering", true},
      // A clause that states a number, asks or links another statement is not the value's.
      {"A stress of 300 MPa, a strain of 0.2 and a true stress of 340 MPa.", "true stress", false},
      {"A strain of 0.15, what is the true stress?", "true stress", false},
      {"A stress of 300 MPa, and the true strain is unknown.", "true strain", false},
      {"E = 70 GPa, both ends held in rigid walls.", "rigid walls", false},
      // The next statement's noun after the unit is not the value's.
      {"At H = 2e4 A/m the permeability, a relative one, is 1.005.", "relative permeability", false},
      // A word or two in brackets after a noun qualify it as they would before it; a negation
      // in the bracket does not.
      {"The stress (true) is 380 MPa.", "true stress", true},
      {"Its tensile strength (ultimate) is 550 MPa.", "ultimate strength", true},
      {"The stress (not true) is 380 MPa.", "true stress", false},
      {"The stress (measured as the true one) is 380 MPa.", "true stress", false},
  };
  for (const Row& r : rows) EXPECT_EQ(describes(r.question, r.phrase, apposed), r.describes) << r.question;
}


// An inch abbreviated after a number is its unit and its period ends no sentence: the
// width's word describes the width, not the thickness stated after it.
TEST(QualifiedValues, AnAbbreviatedInchKeepsEachSizeWithItsOwnWord) {
  for (const char* question : {"A bar 0.25 in. wide and 0.125 in. thick.", "A bar 0.25 in wide and 0.125 in thick."}) {
    const std::vector<Token> tokens = tokenize(question);
    std::vector<size_t> numbers;
    for (size_t i = 0; i < tokens.size(); ++i)
      if (tokens[i].kind == TokenKind::Number) numbers.push_back(i);
    ASSERT_EQ(numbers.size(), 2u) << question;
    EXPECT_TRUE(phrase_describing(tokens, numbers[0], phrase_pieces(tokenize("wide")), {})) << question;
    EXPECT_FALSE(phrase_describing(tokens, numbers[1], phrase_pieces(tokenize("wide")), {})) << question;
    EXPECT_TRUE(phrase_describing(tokens, numbers[1], phrase_pieces(tokenize("thick")), {})) << question;
  }
}

// Whether a bracket after the first number and its unit names the phrase, perhaps without its noun.
bool bracket_names(const char* question, const char* phrase) {
  const std::vector<Token> tokens = tokenize(question);
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Number) return bracket_naming(tokens, i, phrase_pieces(tokenize(phrase))).has_value();
  return false;
}

TEST(QualifiedValues, ABracketAfterTheValueNamesWhatItIs) {
  struct Row {
    const char* question;
    const char* phrase;
    bool names;
  };
  const Row rows[] = {
      {"σ = 480 MPa (true) at ε = 0.2.", "true stress", true},
      {"α = 6.9e-5 K^-1 (volumetric), L0 = 2 m.", "volumetric expansion coefficient", true},
      {"α = 36e-6 K^-1 (volumetric coefficient), E = 70 GPa.", "volumetric expansion coefficient", true},
      {"χ = 3 (electric susceptibility), E = 1e5 V/m.", "electric susceptibility", true},
      {"Mv = 200 kg/mol (viscosity average)?", "viscosity average molecular weight", true},
      // A per-sign or percent sign written apart is the unit's still.
      {"α = 36e-6 /K (volume), L0 = 1 m.", "volume coefficient", true},
      {"A fibre content of 55 % (by weight), Ef = 230 GPa.", "by weight", true},
      // Its first word must be the phrase's; a bracket of another kind, or a value's between, names nothing.
      {"σ = 480 MPa (stress) at ε = 0.2.", "true stress", false},
      {"σ = 480 MPa (engineering) at ε = 0.2.", "true stress", false},
      {"σ = 480 MPa and ε = 0.2 (true).", "true stress", false},
      {"a = 0.4 nm (111) planes.", "true stress", false},
      {"σ = 480 MPa, (true).", "true stress", false},
      {"σ = 480 MPa / 2 (true).", "true stress", false},
  };
  for (const Row& r : rows) EXPECT_EQ(bracket_names(r.question, r.phrase), r.names) << r.question;
}

// Whether the symbol written for the first number names the phrase, or is one of `symbols`.
bool symbol_names(const char* question, const char* phrase, std::vector<std::string> symbols = {}) {
  const std::vector<Token> tokens = tokenize(question);
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Number)
      return symbol_naming(tokens, i, phrase_pieces(tokenize(phrase)), symbols).has_value();
  return false;
}

TEST(QualifiedValues, ASymbolNamesTheValueByItsSubscriptOrLetter) {
  struct Row {
    const char* question;
    const char* phrase;
    std::vector<std::string> symbols;
    bool names;
  };
  const Row rows[] = {
      // The subscript's first letters, three or more, or the initials of every word.
      {"α_vol = 36e-6 K^-1, L0 = 4 m.", "volumetric coefficient", {}, true},
      {"ε_eng = 0.2 and K = 600 MPa.", "engineering", {}, true},
      {"τ_RSS = 20 MPa, φ = 45°.", "resolved shear stress", {}, true},
      {"ε_true = 0.2.", "true", {}, true},
      // The letter, subscripted or not, where the record writes the quantity so.
      {"G_steel = 79 GPa and ε = 0.001.", "shear modulus", {"G"}, true},
      {"r_grain = 5 µm.", "grain radius", {"r"}, true},
      {"r = 5 µm.", "grain radius", {"r"}, true},
      // Too few letters, a whole noun that the letter qualifies, another letter, or no symbol.
      {"σ_T = 400 MPa.", "true", {}, false},
      {"ε_e = 0.2.", "engineering", {}, false},
      {"d_grain = 10 µm.", "grain radius", {"r"}, false},
      {"σ_true = 420 MPa.", "true stress", {}, false},
      {"E_steel = 207 GPa.", "shear modulus", {"G"}, false},
      {"The grain size is 5 µm.", "grain radius", {"r"}, false},
      {"α_v2 = 36e-6 K^-1.", "volumetric coefficient", {}, false},
  };
  for (const Row& r : rows) EXPECT_EQ(symbol_names(r.question, r.phrase, r.symbols), r.names) << r.question;
}

}  // namespace
}  // namespace zy::ask
