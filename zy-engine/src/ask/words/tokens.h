// Tokens: the one lexical scanner under the capability search and the question reader.
// Every text they look at, typed or documented, is split here, so a word, a number, a
// bracketed list or a mark means the same thing on every side.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zy::ask {

enum class TokenKind : uint8_t {
  Word = 0,    // starts with a letter or "_"
  Number = 1,  // decimal, optional sign, fraction and exponent
  Group = 2,   // "[...]" up to its matching bracket, or "(1, 0, 0)"
  Mark = 3,    // any other single character
};

struct Token {
  std::string text;  // lower case (a parenthesised group: its normalised text, case kept)
  std::string raw;   // as written after folding, case kept: units are read from it
  // A Number computed from arithmetic whose value no decimal of a double writes exactly
  // ("1/300", "2/3"): that value as a fraction, for the inputs that take a text; else empty.
  // A Word a reader renamed from a symbol written at a phase ("C_L" read as C1): the phase.
  std::string exact;
  double value = 0.0;  // a Number's value; NaN for every other kind
  bool spaced = false;  // first in the text, or white space right before it
  // The bytes of the text the token was read from, [from, to); both 0 for a token that a
  // reader made rather than read, which has no text of its own as written.
  uint32_t from = 0;
  uint32_t to = 0;
  TokenKind kind = TokenKind::Mark;
};

inline constexpr size_t kMaxTokenChars = 2000;
inline constexpr size_t kMaxTokens = 400;

// A token of `kind` as written; its lower-case text is derived, its value is NaN.
Token make_token(TokenKind kind, std::string raw, bool spaced);

// The tokens of the first 2000 characters of `text`, at most 400 of them. Never fails:
// ill-formed UTF-8 reads as U+FFFD, unmatched brackets fall back to marks.
std::vector<Token> tokenize(std::string_view text);

// Whether two runs of tokens are the same in every field.
bool same_tokens(std::span<const Token> a, std::span<const Token> b);

// While one is alive on a thread, the vector it is made with neither changes nor moves:
// the question's own tokens, which every reading of the question reads. A run inside such a
// vector is known by its address; any other run only by its contents, as a freed run's
// place may hold a new one.
class SteadyTokens {
 public:
  explicit SteadyTokens(const std::vector<Token>& tokens);
  ~SteadyTokens();
  SteadyTokens(const SteadyTokens&) = delete;
  SteadyTokens& operator=(const SteadyTokens&) = delete;
};

// A count that changes whenever a steady vector comes or goes on this thread, and whether
// the run lies inside one now.
uint64_t steady_tokens_era();
bool is_steady(std::span<const Token> run);

// What a pure function of a run of tokens gave for the last few runs it was asked about,
// one memo per thread and function: the checks of every reading of a question ask the same
// things of its tokens again and again. A run is known by its contents, or by its address
// where it is steady.
template <typename T, size_t N = 4>
class TokenMemo {
 public:
  template <typename Compute>
  const T& get(std::span<const Token> tokens, Compute&& compute) {
    const bool steady = is_steady(tokens);
    const uint64_t era = steady ? steady_tokens_era() : 0;
    if (steady)
      for (Entry& e : entries_)
        if (e.used && e.era == era && e.source == tokens.data() && e.tokens.size() == tokens.size()) return e.value;
    for (Entry& e : entries_)
      if (e.used && same_tokens(e.tokens, tokens)) {
        e.source = steady ? tokens.data() : nullptr;
        e.era = era;
        return e.value;
      }
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % N;
    e.used = false;  // a compute that throws leaves no half entry behind
    e.value = compute();
    e.tokens.assign(tokens.begin(), tokens.end());
    e.source = steady ? tokens.data() : nullptr;
    e.era = era;
    e.used = true;
    return e.value;
  }

 private:
  struct Entry {
    std::vector<Token> tokens;
    T value{};
    const Token* source = nullptr;  // the steady run it was last asked for
    uint64_t era = 0;
    bool used = false;
  };
  std::array<Entry, N> entries_{};
  size_t next_ = 0;
};

}  // namespace zy::ask
