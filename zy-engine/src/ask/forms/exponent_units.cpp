#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "ask/forms/exact_value.h"
#include "ask/forms/passes.h"
#include "ask/forms/unit_words.h"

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
  std::string unit;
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

// `exponent` is the stated exponent and `symbols` the ways it is written: "s^-n" beside
// "n = 2.5" is the unit to the minus that exponent, as "s^-2.5" is.
std::optional<Power> power_at(const Tokens& t, size_t u, std::span<const std::string> units, bool positive,
                              std::string_view glued_before = {}, double exponent = 0.0,
                              std::span<const std::string> symbols = {}) {
  if (!is_kind(t, u, TokenKind::Word) || !t[u].raw.starts_with(glued_before)) return std::nullopt;
  const std::string_view word = std::string_view(t[u].raw).substr(glued_before.size());
  Power p;
  if (positive) {
    for (const std::string& unit : units)
      if (word.size() > unit.size() && word.starts_with(unit))
        if (const std::optional<double> d = superscript_digits(word.substr(unit.size())); d && *d > 0)
          p = {*d, 1, unit};
  }
  if (p.tokens == 0) {
    if (!one_of(units, word) || !is_mark(t, u + 1, "^")) return std::nullopt;
    if (positive && is_number(t, u + 2) && t[u + 2].value > 0) p = {t[u + 2].value, 3, std::string(word)};
    else if (!positive && is_mark(t, u + 2, "-") && is_number(t, u + 3)) p = {t[u + 3].value, 4, std::string(word)};
    else if (!positive && is_number(t, u + 2) && t[u + 2].value < 0) p = {-t[u + 2].value, 3, std::string(word)};
    else if (!positive && exponent > 0.0 && is_mark(t, u + 2, "-") && is_kind(t, u + 3, TokenKind::Word) &&
             glued(t, u + 3) && one_of(symbols, t[u + 3].raw))
      p = {exponent, 4, std::string(word)};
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

// What a value in `unit` raised to `power` is multiplied by to be in `base` raised to it:
// 60^-2.5 for a k in min^-2.5 read for the time in seconds. None where the two units are of
// different kinds or the factor is no number.
std::optional<double> scale_to_base(std::string_view unit, std::string_view base, double power) {
  if (unit == base) return 1.0;
  const std::optional<eng::Unit> u = unit_of(unit);
  const std::optional<eng::Unit> b = unit_of(base);
  if (!u || !b || u->dims != b->dims || u->offset != 0 || b->offset != 0) return std::nullopt;
  const double scale = std::pow(u->factor / b->factor, power);
  if (!std::isfinite(scale) || !(scale > 0)) return std::nullopt;
  return scale;
}

// The number at i in the base unit; false where the product is no number a question writes.
bool rescale(Token& number, double scale) {
  if (scale == 1.0) return true;
  const double value = number.value * scale;
  if (!std::isfinite(value) || (number.value != 0 && value == 0) || !number_in_range(number.raw, value)) return false;
  number.value = value;
  number.raw = decimal_text(value);
  number.text = number.raw;
  number.exact.clear();
  return true;
}

// The unit a phrase of the record names for a bare constant ("for time in minutes", "t in
// h"): the unit after the phrase, the one unit every such phrase of the question names.
std::optional<std::string> unit_stated_in(const Tokens& t, const FormWords::ExponentUnit& r) {
  if (r.stated_in.empty()) return std::nullopt;
  const std::optional<eng::Unit> base = unit_of(r.base);
  if (!base) return std::nullopt;
  std::optional<std::string> found;
  for (const std::vector<std::string>& phrase : r.stated_in)
    for (size_t i = 0; i + phrase.size() < t.size(); ++i) {
      bool here = true;
      for (size_t w = 0; here && w < phrase.size(); ++w) here = t[i + w].kind != TokenKind::Number && t[i + w].text == phrase[w];
      if (!here) continue;
      const size_t at = i + phrase.size();
      std::string unit;
      if (const std::optional<ReadUnit> words = unit_in_words(t, at, {}); words && !words->percent) unit = words->text;
      else if (is_kind(t, at, TokenKind::Word)) unit = t[at].raw;
      const std::optional<eng::Unit> u = unit.empty() ? std::nullopt : unit_of(unit);
      if (!u || u->dims != base->dims) continue;
      if (found && *found != unit) return std::nullopt;
      found = unit;
    }
  return found;
}

}  // namespace

Tokens read_exponent_units(const Tokens& in, std::span<const FormWords::ExponentUnit> records) {
  Tokens out = in;
  for (const FormWords::ExponentUnit& r : records) {
    if (!r.factors.empty()) out = join_factor_units(out, r);
    const std::optional<double> stated_n = stated_exponent(out, r.exponent);
    // The stated exponent, 0 for none: a plain number, which GCC follows through the branches.
    const double n = stated_n && *stated_n > 0 ? *stated_n : 0.0;
    const std::optional<std::string> stated = unit_stated_in(out, r);
    if (n == 0.0 && (!stated || *stated == r.base)) continue;
    // The unit's power has the sign of the record's: minus for a time's, plus beside factors.
    const double sign = r.factors.empty() ? -1.0 : 1.0;
    for (size_t i = 2; i < out.size(); ++i) {
      if (!is_number(out, i) || !is_mark(out, i - 1, "=") || !is_kind(out, i - 2, TokenKind::Word) || !one_of(r.value, out[i - 2].raw))
        continue;
      const std::optional<PoweredUnit> u = n > 0.0 && i + 3 < out.size() ? powered_unit_after(out, i, r.factors) : std::nullopt;
      const std::optional<Power> power =
          u ? power_at(out, u->at, r.units, !r.factors.empty(), u->glued_before, n, r.exponent) : std::nullopt;
      if (!power) {
        // "k = 0.05 for time in minutes": a bare constant in the unit the question names,
        // which without the power it is raised to is read as no number at all.
        if (!stated || (is_kind(out, i + 1, TokenKind::Word) && is_unit_text(out[i + 1].raw)) || is_mark(out, i + 1, "^"))
          continue;
        const std::optional<double> scale = n > 0.0 ? scale_to_base(*stated, r.base, sign * n) : std::nullopt;
        if (!scale || !rescale(out[i], *scale)) out[i] = unread_copy(out[i]);
        continue;
      }
      if (std::fabs(power->size - n) > 1e-12 * n) continue;
      const std::optional<double> scale = scale_to_base(power->unit, r.base, sign * n);
      if (!scale || !rescale(out[i], *scale)) continue;
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(i + 1),
                out.begin() + static_cast<std::ptrdiff_t>(u->at + power->tokens));
    }
  }
  return out;
}

}  // namespace zy::ask::forms
