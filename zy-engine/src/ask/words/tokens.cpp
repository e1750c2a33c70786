#include "ask/words/tokens.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "num/number_text.h"
#include "platform/thread_memo.h"
#include "platform/unicode.h"

namespace zy::ask {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Typographic characters people paste from documents, folded to what the scanner reads.
void append_folded(std::u32string& out, char32_t c) {
  switch (c) {
    case 0x00A0:
      out += U' ';
      return;
    case 0x00B7:
    case 0x00D7:
    case 0x22C5:
      out += U'*';
      return;
    case 0x2212:
    case 0x2013:
    case 0x2014:
      out += U'-';
      return;
    case 0x2018:
    case 0x2019:
    case 0x2032:
      out += U'\'';
      return;
    case 0x201C:
    case 0x201D:
      out += U'"';
      return;
    case 0x2264:
      out += U"<=";
      return;
    case 0x2265:
      out += U">=";
      return;
    default:
      // "d₂₁₁", "r₀", "E₀": a lowered digit is the digit a keyboard types ("d211", "r0").
      if (c >= 0x2080 && c <= 0x2089) {
        out += static_cast<char32_t>(U'0' + (c - 0x2080));
        return;
      }
      out += c;
  }
}

// The folded text, and where each of its characters starts in the text as written (one
// more entry: where the read part ends), so that a token can be quoted as it was typed.
struct Folded {
  std::u32string s;
  std::vector<uint32_t> starts;
};

Folded fold(std::string_view text) {
  Folded out;
  out.s.reserve(std::min(text.size(), kMaxTokenChars));
  out.starts.reserve(std::min(text.size(), kMaxTokenChars) + 1);
  size_t pos = 0;
  size_t chars = 0;
  while (pos < text.size() && chars < kMaxTokenChars) {
    const size_t start = pos;
    const char32_t c = uni::decode(text, pos);
    // "[1̄01]": a bar over a digit is how crystallographers print a negative index; it is
    // the "-1" a keyboard types, the sign set before the digit it sits on.
    if ((c == 0x0304 || c == 0x0305) && !out.s.empty() && uni::is_ascii_digit(out.s.back())) {
      out.s.insert(out.s.size() - 1, 1, U'-');
      out.starts.push_back(static_cast<uint32_t>(start));
      ++chars;
      continue;
    }
    append_folded(out.s, c);
    while (out.starts.size() < out.s.size()) out.starts.push_back(static_cast<uint32_t>(start));
    ++chars;
  }
  out.starts.push_back(static_cast<uint32_t>(pos));
  return out;
}

bool is_digit(const std::u32string& s, size_t i) { return i < s.size() && uni::is_ascii_digit(s[i]); }

bool is_letter(char32_t c) { return (c < 0x80 && ((c | 0x20) >= U'a' && (c | 0x20) <= U'z')) || uni::is_alphabetic(c); }

// The characters a piece of a parenthesised list may hold.
bool is_list_number_char(char32_t c) {
  return uni::is_ascii_digit(c) || c == U'+' || c == U'-' || c == U'.' || c == U'e' || c == U'E';
}

// [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)?, the whole text.
bool is_decimal_literal(std::u32string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == U'+' || s[i] == U'-')) ++i;
  size_t int_digits = 0;
  while (i < s.size() && uni::is_ascii_digit(s[i])) ++i, ++int_digits;
  size_t frac_digits = 0;
  if (i < s.size() && s[i] == U'.') {
    ++i;
    while (i < s.size() && uni::is_ascii_digit(s[i])) ++i, ++frac_digits;
  }
  if (int_digits + frac_digits == 0) return false;
  if (i < s.size() && (s[i] == U'e' || s[i] == U'E')) {
    ++i;
    if (i < s.size() && (s[i] == U'+' || s[i] == U'-')) ++i;
    size_t exp_digits = 0;
    while (i < s.size() && uni::is_ascii_digit(s[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  return i == s.size();
}

std::u32string_view trim(std::u32string_view s) {
  while (!s.empty() && uni::is_white_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && uni::is_white_space(s.back())) s.remove_suffix(1);
  return s;
}

// Rule 2: "(1, 0, 0)" as one group; the normalised text, or empty when the rule does not apply.
std::u32string paren_group(const std::u32string& s, size_t i, size_t& end) {
  size_t j = i + 1;
  while (j < s.size() && s[j] != U'(' && s[j] != U')') ++j;
  if (j >= s.size() || s[j] != U')') return {};
  std::u32string_view inner(s.data() + i + 1, j - i - 1);
  std::vector<std::u32string_view> pieces;
  size_t start = 0;
  for (size_t k = 0; k <= inner.size(); ++k) {
    if (k == inner.size() || inner[k] == U',') {
      pieces.push_back(trim(inner.substr(start, k - start)));
      start = k + 1;
    }
  }
  if (pieces.size() < 2) return {};
  for (std::u32string_view p : pieces) {
    bool has_digit = false;
    for (char32_t c : p) {
      if (!is_list_number_char(c)) return {};
      has_digit = has_digit || uni::is_ascii_digit(c);
    }
    if (!has_digit || !is_decimal_literal(p)) return {};
  }
  std::u32string out = U"(";
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (k > 0) out += U", ";
    out += pieces[k];
  }
  out += U")";
  end = j + 1;
  return out;
}

bool sign_starts_number(const std::u32string& s, size_t i) {
  const bool digit_follows = is_digit(s, i + 1) || (i + 1 < s.size() && s[i + 1] == U'.' && is_digit(s, i + 2));
  if (!digit_follows) return false;
  if (i == 0) return true;
  const char32_t before = s[i - 1];
  if (uni::is_white_space(before)) return true;
  for (char32_t c : std::u32string_view(U"([{,=:;<>"))
    if (before == c) return true;
  return false;
}

// Rule 4: the end of the number that starts at i (after an optional accepted sign).
size_t number_end(const std::u32string& s, size_t i) {
  if (s[i] == U'+' || s[i] == U'-') ++i;
  while (is_digit(s, i)) ++i;
  if (i < s.size() && s[i] == U'.' && is_digit(s, i + 1)) {
    ++i;
    while (is_digit(s, i)) ++i;
  }
  if (i < s.size() && (s[i] == U'e' || s[i] == U'E')) {
    size_t k = i + 1;
    if (k < s.size() && (s[k] == U'+' || s[k] == U'-')) ++k;
    if (is_digit(s, k)) {
      while (is_digit(s, k)) ++k;
      if (k >= s.size() || !is_letter(s[k])) i = k;
    }
  }
  return i;
}

size_t word_end(const std::u32string& s, size_t i) {
  const size_t start = i;
  ++i;
  while (i < s.size()) {
    const char32_t c = s[i];
    // A combining mark belongs to the letter it sits on: "x̄" is one symbol, not "x" and a mark.
    if (c == U'_' || uni::is_alphanumeric(c) || uni::general_category(c) == "Mn") {
      ++i;
    } else if ((c == U'-' || c == U'\'') && i + 1 < s.size() && uni::is_alphabetic(s[i + 1])) {
      i += 2;
    } else {
      break;
    }
  }
  // A prime after a symbol marks another quantity of that name (σ', Wα', E', WFe3C'): it
  // stays part of the symbol, so that an unknown primed symbol is not read as the unprimed
  // one. After a word it is an apostrophe ("the ions' radii").
  // A quote closed after the word ("‘a’") is no prime.
  if (i < s.size() && s[i] == U'\'' && (i + 1 >= s.size() || !uni::is_alphanumeric(s[i + 1])) &&
      (start == 0 || s[start - 1] != U'\'')) {
    bool symbol = i - start <= 2;
    for (size_t k = start; k < i && !symbol; ++k)
      symbol = s[k] == U'_' || s[k] > 0x7F || (s[k] >= U'0' && s[k] <= U'9') || (k > start && s[k] >= U'A' && s[k] <= U'Z');
    if (symbol) ++i;
  }
  return i;
}

// "[Zn²⁺]", "[Fe3+]", "[OH-]": square brackets round one charged species write its
// concentration, as chemists do, and hold no list or indices. The end of the species' closing
// bracket, or 0 where the bracket at i holds anything else.
size_t species_bracket_end(const std::u32string& s, size_t i) {
  const auto upper = [](char32_t c) { return c >= U'A' && c <= U'Z'; };
  const auto sign = [](char32_t c) { return c == U'+' || c == U'-' || c == U'\u207A' || c == U'\u207B' || c == U'\u2212'; };
  size_t k = i + 1;
  if (k >= s.size() || !upper(s[k])) return 0;
  bool charged = false;
  for (; k < s.size() && s[k] != U']'; ++k) {
    const char32_t c = s[k];
    if (sign(c)) {
      charged = true;
      continue;
    }
    if (charged || !(uni::is_alphanumeric(c) || uni::general_category(c) == "No")) return 0;
  }
  return k < s.size() && charged ? k + 1 : 0;
}

}  // namespace

Token make_token(TokenKind kind, std::string raw, bool spaced) {
  Token t;
  t.text = uni::to_lower(raw);
  t.raw = std::move(raw);
  t.value = kNaN;
  t.spaced = spaced;
  t.kind = kind;
  return t;
}

namespace {

std::vector<Token> read_tokens(std::string_view text) {
  const Folded folded = fold(text);
  const std::u32string& s = folded.s;
  std::vector<Token> tokens;
  auto read_from = [&](size_t from, size_t to) {
    tokens.back().from = folded.starts[from];
    tokens.back().to = folded.starts[to];
  };
  size_t i = 0;
  size_t closing_species = std::u32string::npos;
  while (tokens.size() < kMaxTokens && i < s.size()) {
    const char32_t c = s[i];
    if (uni::is_white_space(c)) {
      ++i;
      continue;
    }
    const bool spaced = i == 0 || uni::is_white_space(s[i - 1]);
    auto slice = [&](size_t from, size_t to) { return uni::encode_all(std::u32string_view(s).substr(from, to - from)); };

    if (const size_t end = c == U'[' ? species_bracket_end(s, i) : 0) {
      // The species is read as if written bare, its brackets passed over.
      closing_species = end - 1;
      ++i;
      continue;
    }
    if (c == U']' && i == closing_species) {
      ++i;
      continue;
    }
    if (c == U'[') {
      size_t depth = 0;
      size_t j = i;
      for (; j < s.size(); ++j) {
        if (s[j] == U'[') ++depth;
        if (s[j] == U']' && --depth == 0) break;
      }
      if (j < s.size()) {
        tokens.push_back(make_token(TokenKind::Group, slice(i, j + 1), spaced));
        read_from(i, j + 1);
        i = j + 1;
      } else {
        tokens.push_back(make_token(TokenKind::Mark, "[", spaced));
        read_from(i, i + 1);
        ++i;
      }
      continue;
    }
    if (c == U'(' && i + 1 < s.size()) {
      size_t end = 0;
      const std::u32string group = paren_group(s, i, end);
      if (!group.empty()) {
        Token t;
        t.raw = uni::encode_all(group);
        t.text = t.raw;
        t.value = kNaN;
        t.spaced = spaced;
        t.kind = TokenKind::Group;
        tokens.push_back(std::move(t));
        read_from(i, end);
        i = end;
        continue;
      }
    }
    const bool starts_number = uni::is_ascii_digit(c) || (c == U'.' && is_digit(s, i + 1)) ||
                               ((c == U'+' || c == U'-') && sign_starts_number(s, i));
    if (starts_number) {
      const size_t end = number_end(s, i);
      Token t = make_token(TokenKind::Number, slice(i, end), spaced);
      // Beyond the float range the literal reads as an infinity, as float() does.
      t.value = num::parse_float_literal(t.raw).value_or(kNaN);
      tokens.push_back(std::move(t));
      read_from(i, end);
      i = end;
      continue;
    }
    if (c == U'_' || uni::is_alphabetic(c)) {
      const size_t end = word_end(s, i);
      tokens.push_back(make_token(TokenKind::Word, slice(i, end), spaced));
      read_from(i, end);
      i = end;
      continue;
    }
    tokens.push_back(make_token(TokenKind::Mark, slice(i, i + 1), spaced));
    read_from(i, i + 1);
    ++i;
  }
  return tokens;
}

}  // namespace

std::vector<Token> tokenize(std::string_view text) {
  // A question is tokenized whole by each way of reading it, and its clauses and phrases
  // again; a short text costs less to read than to look up.
  constexpr size_t kShortestKept = 24;
  if (text.size() < kShortestKept) return read_tokens(text);
  thread_local ThreadMemo<std::vector<Token>, 1024> memo;
  return memo.get(text, [&] { return read_tokens(text); });
}

bool same_tokens(std::span<const Token> a, std::span<const Token> b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const Token& x = a[i];
    const Token& y = b[i];
    // The value bit for bit: NaN is every non-number's value.
    if (x.kind != y.kind || x.spaced != y.spaced || x.from != y.from || x.to != y.to ||
        std::bit_cast<uint64_t>(x.value) != std::bit_cast<uint64_t>(y.value) || x.raw != y.raw ||
        x.text != y.text || x.exact != y.exact)
      return false;
  }
  return true;
}

namespace {

struct SteadyRun {
  const Token* begin;
  const Token* end;
};
thread_local std::vector<SteadyRun> steady_runs;
thread_local uint64_t era = 0;

}  // namespace

SteadyTokens::SteadyTokens(const std::vector<Token>& tokens) {
  steady_runs.push_back({tokens.data(), tokens.data() + tokens.size()});
  ++era;
}

SteadyTokens::~SteadyTokens() {
  steady_runs.pop_back();
  ++era;
}

uint64_t steady_tokens_era() { return era; }

bool is_steady(std::span<const Token> run) {
  if (run.empty()) return false;
  const auto at = reinterpret_cast<uintptr_t>(run.data());
  for (const SteadyRun& s : steady_runs)
    if (at >= reinterpret_cast<uintptr_t>(s.begin) && at + run.size() * sizeof(Token) <= reinterpret_cast<uintptr_t>(s.end))
      return true;
  return false;
}

}  // namespace zy::ask
