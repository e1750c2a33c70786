#include <algorithm>
#include <cmath>

#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

// Words that say a bracketed value is the one before it in round figures: "15,000 N (about
// 3370 lbf)".
constexpr std::string_view kRoughly[] = {"about", "approx", "approximately", "roughly", "nearly", "ca", "circa", "some"};

// Rounding a value into another unit moves it by less than this share.
constexpr double kRounding = 0.01;

}  // namespace

// "15,000 N (about 3370 lbf)", "0.0004 in. (10.2 µm)": a value of the same kind in brackets
// right after a value with its unit, equal to it up to rounding, is that value said again;
// the bracket goes, so that neither stays over as a value no input takes. A bracket whose
// value differs is left for the placement to judge.
Tokens drop_restated_values(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  // "X and Y (at <T>) are ...": a condition in brackets, equal to a
  // value stated before it, says at what the next values hold, and states nothing new.
  auto stated_before = [&](const Item& again) {
    const double b = eng::to_si(in[again.at].value, again.unit->unit, false);
    for (size_t j = 0; j < again.at; ++j) {
      if (!is_number(in, j) || in_exponent(in, j)) continue;
      const Item earlier = item_at(in, j);
      if (!earlier.unit || earlier.end > again.at || earlier.unit->unit.dims != again.unit->unit.dims) continue;
      const double a = eng::to_si(in[j].value, earlier.unit->unit, false);
      if (std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)))
        return true;
    }
    return false;
  };
  for (size_t i = 0; i < in.size();) {
    if (is_mark(in, i, "(") && is_kind(in, i + 1, TokenKind::Word) && in[i + 1].text == "at" && is_number(in, i + 2)) {
      const Item condition = item_at(in, i + 2);
      if (condition.unit && is_mark(in, condition.end, ")") && stated_before(condition)) {
        i = condition.end + 1;
        continue;
      }
    }
    if (!is_number(in, i) || in_exponent(in, i)) {
      out.push_back(in[i++]);
      continue;
    }
    const Item first = item_at(in, i);
    size_t k = first.end;
    std::optional<Item> again;
    if (first.unit && is_mark(in, k, "(")) {
      ++k;
      if (is_mark(in, k, "~") || is_mark(in, k, "≈")) {
        ++k;
      } else if (is_kind(in, k, TokenKind::Word) && one_of(kRoughly, in[k].text)) {
        ++k;
        if (is_mark(in, k, ".")) ++k;
      }
      if (is_number(in, k)) {
        const Item second = item_at(in, k);
        if (second.unit && is_mark(in, second.end, ")") && second.unit->unit.dims == first.unit->unit.dims) again = second;
      }
    }
    if (again) {
      const double a = eng::to_si(in[i].value, first.unit->unit, false);
      const double b = eng::to_si(in[again->at].value, again->unit->unit, false);
      if (std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= kRounding * std::max(std::fabs(a), std::fabs(b))) {
        for (size_t t = i; t < first.end; ++t) out.push_back(in[t]);
        i = again->end + 1;
        continue;
      }
    }
    out.push_back(in[i++]);
  }
  return out;
}

}  // namespace zy::ask::forms
