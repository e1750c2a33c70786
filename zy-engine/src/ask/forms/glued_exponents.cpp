#include <cctype>

#include "ask/forms/passes.h"
#include "num/number_text.h"

namespace zy::ask::forms {

namespace {

// "e16cm": the exponent's digits, and where the letters after them start; 0 where the word
// is no "e" with digits and letters after them.
size_t exponent_digits_end(std::string_view word) {
  if (word.size() < 3 || (word[0] != 'e' && word[0] != 'E')) return 0;
  size_t k = 1;
  while (k < word.size() && std::isdigit(static_cast<unsigned char>(word[k]))) ++k;
  if (k == 1 || k == word.size() || !std::isalpha(static_cast<unsigned char>(word[k]))) return 0;
  return k;
}

// A number with its exponent, rebuilt from the tokens the scanner split it into, and the
// word of the unit after it; nothing unless that word starts a unit.
bool rebuilt(const Tokens& in, size_t at, const std::string& literal, size_t used, std::string unit_raw,
             uint32_t unit_from, Tokens& out) {
  const std::optional<double> value = num::parse_float_literal(literal);
  if (!value) return false;
  Token number = in[at];
  number.raw = number.text = literal;
  number.value = *value;
  number.exact.clear();
  Token unit = make(TokenKind::Word, std::move(unit_raw), false);
  const Token& last = in[at + used - 1];
  if (unit_from > 0 && last.to > unit_from) {
    number.to = unit_from;
    unit.from = unit_from;
    unit.to = last.to;
  }
  Tokens candidate = {number, unit};
  for (size_t k = at + used; k < in.size() && k < at + used + 6; ++k) candidate.push_back(in[k]);
  if (!unit_after_value(candidate, 0)) return false;
  out.push_back(std::move(number));
  out.push_back(std::move(unit));
  return true;
}

}  // namespace

// "1.1e-4m2/s", "5e16cm-3", "5e10Pa·s": a unit typed right after the exponent's digits
// stops the scanner from reading the exponent, which would be no value at all; "2x10^-3"
// types the times sign against the power of ten. Read whole
// only where the letters after the digits start a unit the unit reader knows: "2e5x"
// stays as written.
Tokens read_glued_exponents(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const Token& t = in[i];
    const bool plain = is_number(in, i) && t.raw.find_first_of("eE") == std::string::npos && t.exact.empty();
    if (plain && glued(in, i + 1) && is_kind(in, i + 1, TokenKind::Word)) {
      const std::string& word = in[i + 1].raw;
      // "2.5x10^-4": the times sign typed against the power of ten, read as "2.5 x 10^-4".
      if (in[i + 1].text == "x10" && is_mark(in, i + 2, "^") && glued(in, i + 2)) {
        out.push_back(t);
        Token times = make(TokenKind::Word, word.substr(0, 1), true);
        Token ten = make(TokenKind::Number, "10", false);
        ten.value = 10.0;
        if (in[i + 1].to > in[i + 1].from) {
          times.from = in[i + 1].from;
          times.to = ten.from = in[i + 1].from + 1;
          ten.to = in[i + 1].to;
        }
        out.push_back(std::move(times));
        out.push_back(std::move(ten));
        ++i;
        continue;
      }
      // "5e16cm": the exponent and the unit in one word.
      if (const size_t cut = exponent_digits_end(word)) {
        const uint32_t from = in[i + 1].to > in[i + 1].from ? in[i + 1].from + static_cast<uint32_t>(cut) : 0;
        if (rebuilt(in, i, t.raw + word.substr(0, cut), 2, word.substr(cut), from, out)) {
          ++i;
          continue;
        }
      }
      // "1.1e-4m2": "e", the exponent's sign, its digits, the unit.
      if ((word == "e" || word == "E") && (is_mark(in, i + 2, "-") || is_mark(in, i + 2, "+")) && glued(in, i + 2) &&
          glued(in, i + 3) && is_whole_number(in, i + 3) && glued(in, i + 4) && is_kind(in, i + 4, TokenKind::Word)) {
        Token number = in[i];
        const std::string literal = t.raw + word + in[i + 2].raw + in[i + 3].raw;
        if (const std::optional<double> value = num::parse_float_literal(literal)) {
          number.raw = number.text = literal;
          number.value = *value;
          if (in[i + 3].to > in[i + 3].from) number.to = in[i + 3].to;
          Tokens candidate = {number, in[i + 4]};
          for (size_t k = i + 5; k < n && k < i + 11; ++k) candidate.push_back(in[k]);
          if (unit_after_value(candidate, 0)) {
            out.push_back(std::move(number));
            i += 3;
            continue;
          }
        }
      }
    }
    out.push_back(t);
  }
  return out;
}

}  // namespace zy::ask::forms
