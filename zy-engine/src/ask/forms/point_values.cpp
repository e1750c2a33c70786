#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

// "D(700 K) = 3e-16 m^2/s": the symbol at i, the point in its brackets, and the value.
struct PointValue {
  size_t symbol = 0;
  Item point;
  Item value;
};

std::optional<PointValue> point_value_at(const Tokens& in, size_t i) {
  if (!is_kind(in, i, TokenKind::Word) || !is_mark(in, i + 1, "(") || !glued(in, i + 1) || !is_number(in, i + 2) ||
      in_exponent(in, i + 2))
    return std::nullopt;
  const Item point = item_at(in, i + 2);
  const size_t sign = point.end + 1;
  if (!point.unit || !is_mark(in, point.end, ")") || !is_mark(in, sign, "=") || !is_number(in, sign + 1) ||
      in_exponent(in, sign + 1))
    return std::nullopt;
  return PointValue{i, point, item_at(in, sign + 1)};
}

// "Cv(30 K)?", "Cv(30 K) Debye Si, θD = 645 K": a quantity written as a function of a
// point and no value after it is asked at that point, "Cv at 30 K". Only where the point
// has a unit and the quantity is no unit of a number before it ("5 mm(30 K)").
Tokens asked_at_points(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const bool symbol = is_kind(in, i, TokenKind::Word) && is_mark(in, i + 1, "(") && glued(in, i + 1) &&
                        is_number(in, i + 2) && !in_exponent(in, i + 2) && !(i > 0 && is_number(in, i - 1));
    if (!symbol) {
      out.push_back(in[i]);
      continue;
    }
    const Item point = item_at(in, i + 2);
    if (!point.unit || !is_mark(in, point.end, ")") || is_mark(in, point.end + 1, "=") ||
        is_mark(in, point.end + 1, ":")) {
      out.push_back(in[i]);
      continue;
    }
    out.push_back(in[i]);
    out.push_back(make(TokenKind::Word, "at", true));
    for (size_t k = point.at; k < point.end; ++k) {
      out.push_back(in[k]);
      if (k == point.at) out.back().spaced = true;
    }
    // The brackets go with the function form they wrote.
    i = point.end;
  }
  return out;
}

}  // namespace

// "D(700 K) = 3e-16 m^2/s": a quantity written as a function of the point it was measured
// at is its value at that point, "D = 3e-16 m^2/s at 700 K", which measurements then pair
// as they pair the words. Only where the point has a unit: "f(2) = 5" names no quantity.
// "D(700 K) = 2e-16, D(900 K) = 5e-14 m²/s": the unit written after the last value of the
// same symbol serves the ones before it, as in "2e-16 and 5e-14 m²/s".
Tokens read_values_at_points(const Tokens& in) {
  std::vector<PointValue> found;
  for (size_t i = 0; i < in.size(); ++i)
    if (const std::optional<PointValue> p = point_value_at(in, i)) {
      found.push_back(*p);
      i = p->value.end - 1;
    }
  if (found.empty()) return asked_at_points(in);
  Tokens out;
  out.reserve(in.size() + 4 * found.size());
  size_t next = 0;
  for (size_t f = 0; f < found.size(); ++f) {
    const PointValue& p = found[f];
    for (; next < p.symbol; ++next) out.push_back(in[next]);
    out.push_back(in[p.symbol]);
    out.push_back(in[p.point.end + 1]);  // "="
    for (size_t k = p.value.at; k < p.value.end; ++k) out.push_back(in[k]);
    if (!p.value.unit) {
      for (size_t g = f + 1; g < found.size(); ++g) {
        if (in[found[g].symbol].raw != in[p.symbol].raw) continue;
        if (found[g].value.unit)
          for (size_t k = found[g].value.at + 1; k < found[g].value.end; ++k) out.push_back(in[k]);
        break;
      }
    }
    out.push_back(make(TokenKind::Word, "at", true));
    for (size_t k = p.point.at; k < p.point.end; ++k) {
      out.push_back(in[k]);
      if (k == p.point.at) out.back().spaced = true;
    }
    next = p.value.end;
  }
  for (; next < in.size(); ++next) out.push_back(in[next]);
  return out;
}

}  // namespace zy::ask::forms
