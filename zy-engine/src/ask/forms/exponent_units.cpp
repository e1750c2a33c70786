#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

// "n = 2.5": the one value the question gives the exponent; none where it gives none or two.
std::optional<double> stated_exponent(const Tokens& t, std::span<const std::string> symbols) {
  std::optional<double> found;
  for (size_t i = 0; i + 2 < t.size(); ++i) {
    if (!is_kind(t, i, TokenKind::Word) || !one_of(symbols, t[i].raw) || !is_mark(t, i + 1, "=") || !is_number(t, i + 2))
      continue;
    if (found && *found != t[i + 2].value) return std::nullopt;
    found = t[i + 2].value;
  }
  return found;
}

// The power of the unit written at u, as "s", "^", "-", "2.5" or, folded from
// superscripts, "s", "^", "-3" (a negative power), or "nm", "^", "8" (a positive one): the
// power's size and the count of the unit's tokens. `glued` is the text a word must write
// before the unit ("eV-" of "eV-nm"); a positive power may be typed against the unit as
// superscript digits ("nm⁸"), which the tokens keep in the word.
struct Power {
  double size = 0;
  size_t tokens = 0;
};

std::optional<double> superscript_digits(std::string_view s) {
  static constexpr std::string_view kDigits[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                                 "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  double value = 0;
  size_t count = 0;
  while (!s.empty()) {
    bool found = false;
    for (size_t d = 0; d < 10 && !found; ++d)
      if (s.starts_with(kDigits[d])) {
        value = value * 10 + static_cast<double>(d);
        s.remove_prefix(kDigits[d].size());
        found = true;
      }
    if (!found) return std::nullopt;
    ++count;
  }
  if (count == 0) return std::nullopt;
  return value;
}

std::optional<Power> power_at(const Tokens& t, size_t u, std::span<const std::string> units, bool positive,
                              std::string_view glued_before = {}) {
  if (!is_kind(t, u, TokenKind::Word) || !t[u].raw.starts_with(glued_before)) return std::nullopt;
  const std::string_view word = std::string_view(t[u].raw).substr(glued_before.size());
  Power p;
  if (positive) {
    for (const std::string& unit : units)
      if (word.size() > unit.size() && word.starts_with(unit))
        if (const std::optional<double> d = superscript_digits(word.substr(unit.size())); d && *d > 0) p = {*d, 1};
  }
  if (p.tokens == 0) {
    if (!one_of(units, word) || !is_mark(t, u + 1, "^")) return std::nullopt;
    if (positive && is_number(t, u + 2) && t[u + 2].value > 0) p = {t[u + 2].value, 3};
    else if (!positive && is_mark(t, u + 2, "-") && is_number(t, u + 3)) p = {t[u + 3].value, 4};
    else if (!positive && is_number(t, u + 2) && t[u + 2].value < 0) p = {-t[u + 2].value, 3};
    else return std::nullopt;
  }
  // "s^-2.5min" is no unit of this kind.
  const size_t after = u + p.tokens;
  if (after < t.size() && glued(t, after) && !is_kind(t, after, TokenKind::Mark)) return std::nullopt;
  return p;
}

// The powered unit after the number at i: right after it, or after a factor of the record
// and the mark that may join the two ("eV·nm", "eV nm"), or in one word with it ("eV-nm");
// none where the record has factors and none is written.
struct PoweredUnit {
  size_t at = 0;
  std::string glued_before;
};

std::optional<PoweredUnit> powered_unit_after(const Tokens& t, size_t i, std::span<const std::string> factors) {
  if (factors.empty()) return PoweredUnit{i + 1, {}};
  if (!is_kind(t, i + 1, TokenKind::Word)) return std::nullopt;
  for (const std::string& f : factors)
    if (t[i + 1].raw.size() > f.size() + 1 && t[i + 1].raw.starts_with(f + "-")) return PoweredUnit{i + 1, f + "-"};
  if (!one_of(factors, t[i + 1].raw)) return std::nullopt;
  return PoweredUnit{is_mark(t, i + 2, "*") || is_mark(t, i + 2, "-") ? i + 3 : i + 2, {}};
}

// "1.436 eV nm", "1.436 eV-nm": a record's factor times its unit to the first power, as a
// question writes the constant of the attractive energy beside B, is written as the unit
// reader reads it, "eV·nm".
Tokens join_factor_units(const Tokens& in, const FormWords::ExponentUnit& r) {
  Tokens out;
  out.reserve(in.size() + 2);
  for (size_t i = 0; i < in.size(); ++i) {
    out.push_back(in[i]);
    if (!is_number(in, i) || !is_kind(in, i + 1, TokenKind::Word)) continue;
    const std::string& f = in[i + 1].raw;
    for (const std::string& factor : r.factors) {
      std::string unit;
      size_t used = 0;
      if (f.size() > factor.size() + 1 && f.starts_with(factor + "-") && one_of(r.units, f.substr(factor.size() + 1))) {
        unit = f.substr(factor.size() + 1);
        used = 1;
      } else if (f == factor && is_kind(in, i + 2, TokenKind::Word) && in[i + 2].spaced && one_of(r.units, in[i + 2].raw) &&
                 !is_mark(in, i + 3, "=")) {
        unit = in[i + 2].raw;
        used = 2;
      }
      if (used == 0 || is_mark(in, i + 1 + used, "^") || (i + 1 + used < in.size() && glued(in, i + 1 + used) &&
                                                          !is_kind(in, i + 1 + used, TokenKind::Mark)))
        continue;
      out.push_back(make(TokenKind::Word, factor, in[i + 1].spaced));
      out.push_back(make(TokenKind::Mark, "*", false));
      out.push_back(make(TokenKind::Word, unit, false));
      i += used;
      break;
    }
  }
  return out;
}

}  // namespace

Tokens read_exponent_units(const Tokens& in, std::span<const FormWords::ExponentUnit> records) {
  Tokens out = in;
  for (const FormWords::ExponentUnit& r : records) {
    if (!r.factors.empty()) out = join_factor_units(out, r);
    const std::optional<double> n = stated_exponent(out, r.exponent);
    if (!n || !(*n > 0)) continue;
    for (size_t i = 2; i + 3 < out.size(); ++i) {
      if (!is_number(out, i) || !is_mark(out, i - 1, "=") || !is_kind(out, i - 2, TokenKind::Word) || !one_of(r.value, out[i - 2].raw))
        continue;
      const std::optional<PoweredUnit> u = powered_unit_after(out, i, r.factors);
      if (!u) continue;
      const std::optional<Power> power = power_at(out, u->at, r.units, !r.factors.empty(), u->glued_before);
      if (!power || std::fabs(power->size - *n) > 1e-12 * *n) continue;
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(i + 1),
                out.begin() + static_cast<std::ptrdiff_t>(u->at + power->tokens));
    }
  }
  return out;
}

}  // namespace zy::ask::forms
