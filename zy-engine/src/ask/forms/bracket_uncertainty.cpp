#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

// An unsigned number: the digits of an uncertainty never carry a sign.
bool unsigned_number(const Tokens& t, size_t i) {
  return is_number(t, i) && !t[i].raw.starts_with('-') && !t[i].raw.starts_with('+');
}

struct Uncertainty {
  size_t end = 0;                     // the token after the closing bracket
  size_t unit_from = 0, unit_to = 0;  // the unit written inside: "(±0.4 GPa)"
};

// Where the bracket at `open` holds an uncertainty ("(4)", "(±0.4 GPa)"), what it holds.
// `digits`: the bracket stands glued to the value's number, where bare digits may be one.
std::optional<Uncertainty> uncertainty_at(const Tokens& t, size_t open, bool digits) {
  if (!is_mark(t, open, "(")) return std::nullopt;
  size_t k = open + 1;
  // "9.7(4)": the digits stand for the last digits of the value, "9.7(0.4)" for the spread.
  // Apart by a space, "9.7 (4)" may be anything: a count, a footnote.
  if (unsigned_number(t, k) && glued(t, k) && is_mark(t, k + 1, ")") && glued(t, k + 1) && digits && glued(t, open))
    return Uncertainty{k + 2};
  // "9.7(±0.4)", "9.7 (+/- 0.4 GPa)": a spread written out, glued or apart.
  if (is_mark(t, k, "\u00B1")) {
    ++k;
  } else if (is_mark(t, k, "+") && is_mark(t, k + 1, "/") && is_mark(t, k + 2, "-") && glued(t, k + 1) &&
             glued(t, k + 2)) {
    k += 3;
  } else {
    return std::nullopt;
  }
  if (!unsigned_number(t, k)) return std::nullopt;
  Uncertainty u{0, k + 1, k + 1};
  if (std::optional<UnitReading> unit = unit_after_value(t, k)) u.unit_to += unit->tokens_used;
  if (!is_mark(t, u.unit_to, ")")) return std::nullopt;
  u.end = u.unit_to + 1;
  return u;
}

void copy_range(const Tokens& in, size_t from, size_t to, Tokens& out) {
  for (size_t k = from; k < to && k < in.size(); ++k) out.push_back(in[k]);
}

}  // namespace

// "m = 9.7(4)", "a = 0.36149(2) nm", "E = 72(±3) GPa", "72 GPa (± 3 GPa)": the digits in
// brackets glued to a value, and a spread in brackets after it, are its uncertainty, as
// "480 ± 6" is. The value is read, its uncertainty never is:
// the 4 of "9.7(4)" is no Weibull modulus.
Tokens drop_bracket_uncertainty(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    out.push_back(in[i]);
    if (is_number(in, i) && !in_exponent(in, i)) {
      // "72 GPa (±3 GPa)": the spread after the value's unit.
      const std::optional<UnitReading> own = unit_after_value(in, i);
      const size_t after_unit = i + 1 + (own ? own->tokens_used : 0);
      if (const std::optional<Uncertainty> u = own ? uncertainty_at(in, after_unit, false) : std::nullopt) {
        copy_range(in, i + 1, after_unit, out);
        i = u->end;
        continue;
      }
      if (const std::optional<Uncertainty> u = uncertainty_at(in, i + 1, true)) {
        i = u->end;
        // The unit written after the brackets follows the value as if glued to it.
        if (i < in.size() && !in[i].spaced && in[i].kind == TokenKind::Word && is_unit_text(in[i].raw)) {
          Token unit = in[i];
          unit.spaced = true;
          out.push_back(std::move(unit));
          ++i;
        } else if (u->unit_to > u->unit_from && !is_mark(in, u->unit_from, "%")) {
          // "72(±3 GPa)": the unit of the spread is the value's too; a spread in percent
          // ("10 (±2 %)") is a share of the value, never its unit.
          copy_range(in, u->unit_from, u->unit_to, out);
        }
        continue;
      }
    }
    ++i;
  }
  return out;
}

}  // namespace zy::ask::forms
