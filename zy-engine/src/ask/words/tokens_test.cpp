#include "ask/words/tokens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zy::ask {
namespace {

// One token written compactly: "N:5" a number, "W:e3m" a word, "G:(1, 0, 0)" a group,
// "M:*" a mark; the text is the lower-case one.
std::string show(const Token& t) {
  const char* kinds[] = {"W:", "N:", "G:", "M:"};
  return kinds[static_cast<int>(t.kind)] + t.text;
}

std::vector<std::string> shown(std::string_view text) {
  std::vector<std::string> out;
  for (const Token& t : tokenize(text)) out.push_back(show(t));
  return out;
}

struct TokenCase {
  const char* text;
  std::vector<std::string> tokens;
};

TEST(Tokenize, SplitsTextsAsDocumented) {
  const TokenCase cases[] = {
      {"", {}},
      {" \t\n\u3000 ", {}},
      {"-1.5e-3", {"N:-1.5e-3"}},
      {"x = -5", {"W:x", "M:=", "N:-5"}},
      {"(-5", {"M:(", "N:-5"}},
      {"<=-5", {"M:<", "M:=", "N:-5"}},
      {"5 -10", {"N:5", "N:-10"}},
      {"5-10", {"N:5", "M:-", "N:10"}},
      {"x-2", {"W:x", "M:-", "N:2"}},
      {"+-5", {"M:+", "M:-", "N:5"}},
      {"2e+5", {"N:2e+5"}},
      {".5 -.5", {"N:.5", "N:-.5"}},
      {"5.", {"N:5", "M:."}},
      {"1.2.3", {"N:1.2", "N:.3"}},
      {"10^-3", {"N:10", "M:^", "M:-", "N:3"}},
      {"2*-3", {"N:2", "M:*", "M:-", "N:3"}},
      {"5e3m", {"N:5", "W:e3m"}},
      {"5e3 m", {"N:5e3", "W:m"}},
      {"5e", {"N:5", "W:e"}},
      {"2x10^3", {"N:2", "W:x10", "M:^", "N:3"}},
      {"2×10^3", {"N:2", "M:*", "N:10", "M:^", "N:3"}},
      {"≤5", {"M:<", "M:=", "N:5"}},
      {"≤-5", {"M:<", "M:=", "N:-5"}},
      {"kg·m", {"W:kg", "M:*", "W:m"}},
      {"d₂₁₁ = ?", {"W:d211", "M:=", "M:?"}},
      {"x̄ = ?", {"W:x̄", "M:=", "M:?"}},
      {"x̄σ", {"W:x̄σ"}},
      // A barred digit is a negative index; a barred letter stays a symbol of its own.
      {"[1\u0304 0 1]", {"G:[-1 0 1]"}},
      {"[11\u03052]", {"G:[1-12]"}},
      {"(1\u030411)", {"M:(", "N:-111", "M:)"}},  // as "(-111)" is typed
      {"x\u0304 1\u0304", {"W:x\u0304", "N:-1"}},
      {"r₀ 0.25", {"W:r0", "N:0.25"}},
      {"T₁₀₀₀", {"W:t1000"}},
      {"3,000", {"N:3", "M:,", "N:000"}},
      {"1/2", {"N:1", "M:/", "N:2"}},
      {"(1,0,0)", {"G:(1, 0, 0)"}},
      {"( 1 , 0, 0 )", {"G:(1, 0, 0)"}},
      {"(1E3, 2)", {"G:(1E3, 2)"}},
      {"(5)", {"M:(", "N:5", "M:)"}},
      {"(1,)", {"M:(", "N:1", "M:,", "M:)"}},
      {"(1, x)", {"M:(", "N:1", "M:,", "W:x", "M:)"}},
      {"(1, (2, 3))", {"M:(", "N:1", "M:,", "G:(2, 3)", "M:)"}},
      {"(1 2, 3)", {"M:(", "N:1", "N:2", "M:,", "N:3", "M:)"}},
      {"(", {"M:("}},
      {"[1 -1 0]", {"G:[1 -1 0]"}},
      {"[[1,2],[3,4]]", {"G:[[1,2],[3,4]]"}},
      {"[A]", {"G:[a]"}},
      // A charged species in square brackets is its concentration, read as if bare.
      {"[Fe2+] = 0.1", {"W:fe2", "M:+", "M:=", "N:0.1"}},
      {"[Zn²⁺]=0.05", {"W:zn²", "M:⁺", "M:=", "N:0.05"}},
      {"[OH-]", {"W:oh", "M:-"}},
      {"[Fe2+ 3]", {"G:[fe2+ 3]"}},
      {"[2+]", {"G:[2+]"}},
      {"[a", {"M:[", "W:a"}},
      {"a]", {"W:a", "M:]"}},
      {"x-ray don't µm m² H2O E_a", {"W:x-ray", "W:don't", "W:µm", "W:m²", "W:h2o", "W:e_a"}},
      {"students'", {"W:students", "M:'"}},
      {"a--b", {"W:a", "M:-", "M:-", "W:b"}},
      {"1-D", {"N:1", "M:-", "W:d"}},
      {"Σ ΔT", {"W:σ", "W:δt"}},
      {"50 % √2", {"N:50", "M:%", "M:√", "N:2"}},
      {"\u2018a\u2019 \u201Cb\u201D", {"M:'", "W:a", "M:'", "M:\"", "W:b", "M:\""}},
      {"3\u2212\u20132", {"N:3", "M:-", "M:-", "N:2"}},
      {"٣", {"M:٣"}},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shown(c.text), c.tokens);
  }
}

TEST(Tokenize, KeepsRawTextValuesAndSpacing) {
  const std::vector<Token> t = tokenize("N·m 5 °C 5m 1E3 (1, 0, 0)");
  ASSERT_EQ(t.size(), 10u);
  EXPECT_EQ(t[0].raw, "N");
  EXPECT_EQ(t[0].text, "n");
  EXPECT_TRUE(t[0].spaced);
  EXPECT_EQ(t[1].raw, "*");
  EXPECT_FALSE(t[1].spaced);
  EXPECT_EQ(t[3].value, 5.0);
  EXPECT_EQ(t[4].raw, "°");
  EXPECT_TRUE(t[4].spaced);
  EXPECT_EQ(t[5].raw, "C");
  EXPECT_EQ(t[5].text, "c");
  EXPECT_FALSE(t[5].spaced);
  EXPECT_FALSE(t[7].spaced);  // the m of 5m
  EXPECT_EQ(t[8].raw, "1E3");
  EXPECT_EQ(t[8].text, "1e3");
  EXPECT_EQ(t[8].value, 1000.0);
  EXPECT_EQ(t[9].kind, TokenKind::Group);
  for (size_t i : {0u, 1u, 2u, 4u, 5u, 7u, 9u}) EXPECT_TRUE(std::isnan(t[i].value)) << i;
}

// Each token keeps where it stands in the text as typed, so that what is not read can be
// quoted as the user wrote it: a folded "×" is one "*" in raw, two bytes in the text.
TEST(Tokenize, KeepsWhereEachTokenWasWritten) {
  const std::string text = "\u03BB = 1.54 \u00D7 10\u221210 m \u2264 [1, 2] (1, 0)";
  const std::vector<Token> t = tokenize(text);
  std::vector<std::string> written, raw;
  for (const Token& k : t) {
    written.push_back(text.substr(k.from, k.to - k.from));
    raw.push_back(k.raw);
  }
  EXPECT_EQ(written, (std::vector<std::string>{"\u03BB", "=", "1.54", "\u00D7", "10", "\u2212", "10", "m", "",
                                               "\u2264", "[1, 2]", "(1, 0)"}));
  EXPECT_EQ(raw,
            (std::vector<std::string>{"\u03BB", "=", "1.54", "*", "10", "-", "10", "m", "<", "=", "[1, 2]", "(1, 0)"}));
  // A token a reader makes has no text of its own.
  const Token made = make_token(TokenKind::Word, "kJ/mol", true);
  EXPECT_EQ(made.from, made.to);
}

TEST(Tokenize, ReadsNumberValues) {
  const std::pair<const char*, double> cases[] = {
      {"-1.5e-3", -0.0015}, {"2e+5", 200000.0}, {".5", 0.5}, {"-.5", -0.5}, {"0.1", 0.1}, {"1e999", INFINITY},
      {"-1e999", -INFINITY}, {"1e-999", 0.0},
  };
  for (const auto& [text, value] : cases) {
    const std::vector<Token> t = tokenize(text);
    ASSERT_EQ(t.size(), 1u) << text;
    EXPECT_EQ(t[0].kind, TokenKind::Number) << text;
    EXPECT_EQ(t[0].value, value) << text;
  }
}

TEST(Tokenize, StopsAtTheLimits) {
  std::string words;
  for (int i = 0; i < 500; ++i) words += "a ";
  EXPECT_EQ(tokenize(words).size(), 400u);

  // 2001 characters: the last one is never read.
  std::string long_text(1999, ' ');
  long_text += "ab";
  const std::vector<Token> t = tokenize(long_text);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "a");

  // Characters, not bytes: 1999 two-byte letters, then "x" is the 2000th and "y" is cut.
  std::string wide;
  for (int i = 0; i < 1999; ++i) wide += "é";
  const std::vector<Token> w = tokenize(wide + "xy");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].raw, wide + "x");
}

TEST(Tokenize, SurvivesHostileText) {
  const std::string hostile[] = {
      std::string("\xff\xfe\x80 abc \xc3", 9), std::string(10000, '-'), std::string(5000, '['),
      std::string(5000, '('), std::string("\0\x01\x02x", 4), std::string(1 << 20, 'a'),
  };
  for (const std::string& s : hostile) {
    const std::vector<Token> t = tokenize(s);
    EXPECT_LE(t.size(), 400u);
    for (const Token& tok : t) EXPECT_FALSE(tok.raw.empty());
  }
  const std::vector<Token> bad = tokenize(std::string("a\xff" "b", 3));
  ASSERT_EQ(bad.size(), 3u);
  EXPECT_EQ(bad[1].raw, "\uFFFD");
}

TEST(SameTokens, EveryFieldCounts) {
  const std::vector<Token> base = tokenize("sigma = 1/3 MPa, d = 2");
  EXPECT_TRUE(same_tokens(base, tokenize("sigma = 1/3 MPa, d = 2")));  // NaN of the marks too
  EXPECT_FALSE(same_tokens(base, tokenize("sigma = 1/3 MPa, d = 3")));
  EXPECT_FALSE(same_tokens(base, tokenize("Sigma = 1/3 MPa, d = 2")));  // raw text
  EXPECT_FALSE(same_tokens(base, tokenize("sigma = 1/3 MPa,d = 2")));   // spacing
  EXPECT_FALSE(same_tokens(base, tokenize("sigma = 1/3 MPa, d = 2 ?")));
  std::vector<Token> moved = base;
  moved[0].from = 1;
  EXPECT_FALSE(same_tokens(base, moved));
  std::vector<Token> exact = base;
  exact[2].exact = "1/3";
  EXPECT_FALSE(same_tokens(base, exact));
}

TEST(TokenMemo, KnowsARunByItsContentsNotItsAddress) {
  TokenMemo<size_t, 2> memo;
  size_t computed = 0;
  auto words = [&](std::span<const Token> tokens) {
    return memo.get(tokens, [&] {
      ++computed;
      size_t n = 0;
      for (const Token& t : tokens) n += t.kind == TokenKind::Word ? 1 : 0;
      return n;
    });
  };
  std::vector<Token> run = tokenize("a b c");
  EXPECT_EQ(words(run), 3u);
  EXPECT_EQ(words(tokenize("a b c")), 3u);  // the same contents elsewhere: known
  EXPECT_EQ(computed, 1u);
  run = tokenize("a b 4");  // new contents in the same place: worked out anew
  EXPECT_EQ(words(run), 2u);
  EXPECT_EQ(computed, 2u);
  EXPECT_EQ(words(tokenize("x")), 1u);  // the oldest of two gives way
  EXPECT_EQ(words(tokenize("a b c")), 3u);
  EXPECT_EQ(computed, 4u);
  EXPECT_EQ(words(run), 2u);
  EXPECT_EQ(computed, 5u);
}

}  // namespace
}  // namespace zy::ask
