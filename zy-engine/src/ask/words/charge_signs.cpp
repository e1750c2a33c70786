#include "ask/words/charge_signs.h"

#include <cctype>

#include "ask/words/vocabulary.h"

namespace zy::ask {

namespace {

constexpr std::string_view kSuperPlus = "\u207A", kSuperMinus = "\u207B";

bool is_sign_mark(const Token& t) { return t.kind == TokenKind::Mark && (t.raw == "+" || t.raw == "-"); }

}  // namespace

std::optional<WrittenIon> written_ion(std::span<const Token> tokens, size_t k) {
  if (k >= tokens.size() || tokens[k].kind != TokenKind::Word) return std::nullopt;
  std::string_view rest = tokens[k].raw;
  WrittenIon ion;
  if (rest == "r" || rest == "r_") {
    // The radius of the ion of either sign: "r+ = 0.072 nm, r- = 0.140 nm".
    ion.radius = true;
    rest = {};
  } else {
    // "rNa+": the radius of the sodium ion.
    if (rest.size() > 1 && rest[0] == 'r' && rest[1] >= 'A' && rest[1] <= 'Z') {
      ion.radius = true;
      rest.remove_prefix(1);
    }
    // The symbol: one or two letters, two where they are a symbol ("Na", not "N" of "Na").
    size_t letters = 0;
    while (letters < rest.size() && letters < 2 && std::isalpha(static_cast<unsigned char>(rest[letters]))) ++letters;
    if (letters == 2 && !is_element_symbol(rest.substr(0, 2))) letters = 1;
    if (letters == 0 || !is_element_symbol(rest.substr(0, letters))) return std::nullopt;
    ion.symbol = rest.substr(0, letters);
    rest.remove_prefix(letters);
    for (unsigned char c : rest)
      if (!std::isdigit(c) && c < 0x80 && c != '+' && c != '-') return std::nullopt;
  }
  for (const std::string_view sign : {kSuperPlus, kSuperMinus, std::string_view("+"), std::string_view("-")})
    if (rest.ends_with(sign)) {
      ion.sign = sign == kSuperPlus || sign == "+" ? 1 : -1;
      ion.sign_in_word = true;
      ion.charge = rest.substr(0, rest.size() - sign.size());
      ion.end = k + 1;
      return ion;
    }
  if (k + 1 >= tokens.size() || !is_sign_mark(tokens[k + 1])) return std::nullopt;
  ion.sign = tokens[k + 1].raw == "+" ? 1 : -1;
  ion.sign_spaced = tokens[k + 1].spaced;
  ion.charge = rest;
  ion.end = k + 2;
  return ion;
}

bool names_charged_ion(std::span<const Token> tokens, size_t k) {
  const std::optional<WrittenIon> ion = written_ion(tokens, k);
  return ion && !ion->radius;
}

std::optional<WrittenIon> ion_named_for_a_value(std::span<const Token> tokens, size_t k) {
  std::optional<WrittenIon> ion = written_ion(tokens, k);
  if (!ion || ion->sign_in_word || ion->sign_spaced) return std::nullopt;
  // At most one digit of charge ("Mg2+"), and none on a radius ("rNa+").
  const bool one_digit = ion->charge.size() == 1 && ion->charge[0] >= '1' && ion->charge[0] <= '9';
  if (!ion->charge.empty() && (ion->radius || !one_digit)) return std::nullopt;
  // What follows the sign stands apart from it: "Na+ 0.102 nm", "Cl-," (not "a-b").
  if (ion->end < tokens.size() && !tokens[ion->end].spaced && tokens[ion->end].kind != TokenKind::Mark)
    return std::nullopt;
  return ion;
}

}  // namespace zy::ask
