#include "units/symbol_unit.h"

#include <algorithm>
#include <vector>

#include "units/unit.h"

namespace zy::eng {

namespace {

// Pieces the unit reader cannot read as they stand: glued quotients, and the words of the
// units a name spells out.
struct GluedUnit {
  std::string_view piece;
  std::string_view unit;
};
// "per_hour" stays unread: J_per_hour is a flux counted per hour, whose unit is not 1/h.
constexpr GluedUnit kGlued[] = {{"gcc", "g/cm^3"}, {"kJmol", "kJ/mol"}, {"hours", "h"}, {"percent", "%"}};

struct Term {
  char join = 0;  // '/' or '*' before it; '/' on the first term is "1/"
  std::string unit;
  bool compound = false;  // holds a "/" of its own, so it is bracketed beside others
};

}  // namespace

std::optional<std::string> suffix_unit(std::string_view suffix) {
  std::vector<Term> terms;
  bool per = false, root = false;
  size_t start = 0;
  while (start <= suffix.size()) {
    size_t cut = suffix.find('_', start);
    if (cut == std::string_view::npos) cut = suffix.size();
    const std::string_view piece = suffix.substr(start, cut - start);
    start = cut + 1;
    if (piece.empty()) return std::nullopt;
    if (piece == "per") {
      if (per || root) return std::nullopt;
      per = true;
      continue;
    }
    if (piece == "sqrt") {
      if (root) return std::nullopt;
      root = true;
      continue;
    }
    Term term;
    term.join = per ? '/' : terms.empty() ? 0 : root ? '*' : '/';
    bool glued = false;
    for (const GluedUnit& g : kGlued)
      if (piece == g.piece) {
        term.unit = g.unit;
        term.compound = g.unit.find('/') != std::string_view::npos;
        glued = true;
      }
    if (glued) {
      if (root) return std::nullopt;
    } else {
      size_t digits = piece.size();
      while (digits > 0 && piece[digits - 1] >= '0' && piece[digits - 1] <= '9') --digits;
      if (digits == 0) return std::nullopt;
      term.unit = piece.substr(0, digits);
      if (root) {
        if (digits < piece.size()) return std::nullopt;
        term.unit += "^(1/2)";
      } else if (digits < piece.size()) {
        term.unit += "^" + std::string(piece.substr(digits));
      }
    }
    terms.push_back(std::move(term));
    per = root = false;
  }
  if (terms.empty() || per || root) return std::nullopt;

  const bool alone = terms.size() == 1 && terms[0].join == 0;
  std::string text;
  for (const Term& t : terms) {
    if (t.join == '/' && text.empty()) text = "1";
    if (t.join != 0) text += t.join;
    text += t.compound && !alone ? "(" + t.unit + ")" : t.unit;
  }
  if (!parse_unit(text).ok()) return std::nullopt;
  return text;
}

std::optional<std::string> symbol_unit(std::string_view symbol, std::span<const std::string> others) {
  // The logarithm of a quantity is a pure number, whatever unit the quantity was in
  // (log10_t_hours, ln_k).
  if (symbol.starts_with("log") || symbol.starts_with("ln_")) return std::nullopt;
  std::vector<size_t> cuts;  // where a suffix after a sibling symbol begins, the longest sibling first
  for (const std::string& other : others)
    if (!other.empty() && symbol.size() > other.size() + 1 && symbol.starts_with(other) && symbol[other.size()] == '_')
      cuts.push_back(other.size() + 1);
  std::sort(cuts.begin(), cuts.end(), [](size_t a, size_t b) { return a > b; });
  for (size_t cut : cuts)
    if (std::optional<std::string> unit = suffix_unit(symbol.substr(cut))) return unit;
  // A symbol begins with its name, so the suffix never starts at its first character.
  for (size_t underscore = symbol.find('_', 1); underscore != std::string_view::npos;
       underscore = symbol.find('_', underscore + 1))
    if (std::optional<std::string> unit = suffix_unit(symbol.substr(underscore + 1))) return unit;
  return std::nullopt;
}

}  // namespace zy::eng
