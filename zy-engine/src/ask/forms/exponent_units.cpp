#include <cmath>
#include <optional>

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

// The power of the time unit written at u, as "s", "^", "-", "2.5" or, folded from
// superscripts, "s", "^", "-3": the power's size and the count of the unit's tokens.
struct Power {
  double size = 0;
  size_t tokens = 0;
};

std::optional<Power> negative_power_at(const Tokens& t, size_t u, std::span<const std::string> units) {
  if (!is_kind(t, u, TokenKind::Word) || !one_of(units, t[u].raw) || !is_mark(t, u + 1, "^")) return std::nullopt;
  Power p;
  if (is_mark(t, u + 2, "-") && is_number(t, u + 3)) p = {t[u + 3].value, 4};
  else if (is_number(t, u + 2) && t[u + 2].value < 0) p = {-t[u + 2].value, 3};
  else return std::nullopt;
  // "s^-2.5min" is no unit of this kind.
  const size_t after = u + p.tokens;
  if (after < t.size() && glued(t, after) && !is_kind(t, after, TokenKind::Mark)) return std::nullopt;
  return p;
}

}  // namespace

Tokens read_exponent_units(const Tokens& in, std::span<const FormWords::ExponentUnit> records) {
  Tokens out = in;
  for (const FormWords::ExponentUnit& r : records) {
    const std::optional<double> n = stated_exponent(out, r.exponent);
    if (!n || !(*n > 0)) continue;
    for (size_t i = 2; i + 3 < out.size(); ++i) {
      if (!is_number(out, i) || !is_mark(out, i - 1, "=") || !is_kind(out, i - 2, TokenKind::Word) || !one_of(r.value, out[i - 2].raw))
        continue;
      const std::optional<Power> power = negative_power_at(out, i + 1, r.units);
      if (!power || std::fabs(power->size - *n) > 1e-12 * *n) continue;
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(i + 1), out.begin() + static_cast<std::ptrdiff_t>(i + 1 + power->tokens));
    }
  }
  return out;
}

}  // namespace zy::ask::forms
