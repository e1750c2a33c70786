/*
 * Rewrites each run of superscript digits and signs as a "^" mark and one number token, scanning
 * left to right and copying everything else unchanged.
 */
#include "ask/forms/passes.h"

#include <algorithm>
#include <limits>

#include "num/number_text.h"

namespace zy::ask::forms {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr Named kSuperscripts[] = {
    {"\u2070", "0"}, {"\u00B9", "1"}, {"\u00B2", "2"}, {"\u00B3", "3"}, {"\u2074", "4"}, {"\u2075", "5"},
    {"\u2076", "6"}, {"\u2077", "7"}, {"\u2078", "8"}, {"\u2079", "9"}, {"\u207B", "-"}, {"\u207A", "+"},
};

}  // namespace

// "10⁻³", "cm⁻³": a run of superscripts is an exponent, "^" and a number.
Tokens fold_superscripts(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    std::string exponent;
    size_t k = i;
    // The first mark may have a space before it; a space before a later one ends the run.
    while (k < in.size() && in[k].kind == TokenKind::Mark && (k == i || !in[k].spaced)) {
      const std::optional<std::string_view> s = lookup(kSuperscripts, in[k].raw);
      if (!s) break;
      exponent += *s;
      ++k;
    }
    const bool has_digit = std::any_of(exponent.begin(), exponent.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A sign may only lead: "⁻³" gives "-3" and folds, but "³⁻²" gives "3-2" and fails. Then just
    // the "³" is copied and the scan resumes at "⁻²", which folds.
    if (!has_digit || (exponent.size() > 1 && (exponent.find_last_of("+-") != std::string::npos &&
                                               exponent.find_last_of("+-") > 0))) {
      out.push_back(in[i]);
      ++i;
      continue;
    }
    out.push_back(make(TokenKind::Mark, "^", in[i].spaced));
    Token n = make(TokenKind::Number, exponent, false);
    // An exponent that doesn't parse becomes NaN, not a plausible number.
    n.value = num::parse_float_literal(exponent).value_or(kNaN);
    out.push_back(std::move(n));
    i = k;
  }
  return out;
}

}  // namespace zy::ask::forms
