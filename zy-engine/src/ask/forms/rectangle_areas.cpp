#include "ask/forms/passes.h"

#include <cmath>

#include "ask/forms/exact_value.h"

namespace zy::ask::forms {

namespace {

// The sign between the two sides of a rectangle: "10 mm × 25 mm" (its sign folded to "*" as
// the question is read), "10 mm x 25 mm", "10 mm by 25 mm".
bool side_sign_at(const Tokens& t, size_t k) {
  return (is_mark(t, k, "*") && !is_mark(t, k + 1, "*")) || (is_word(t, k, "x") && t[k].spaced) || is_word(t, k, "by");
}

bool is_length(const std::optional<UnitReading>& u) {
  return u && u->unit.dims == eng::Dimensions::of(0, 1, 0) && u->unit.offset == 0.0;
}

// A flat power of ten ("3 × 10-12 mm"), its "^" lost: no side of a rectangle.
bool flat_power_at(const Tokens& t, size_t k) {
  return is_number(t, k) && t[k].raw == "10" && is_sign(t, k + 1) && glued(t, k + 1);
}

}  // namespace

// "a cross section 10 mm × 25 mm", "a plate 2.0 m by 1.0 m": the two sides of a rectangle,
// lengths both and each written with its unit, are its area, written here as one value in
// the square of the unit. What the question asks of the section (a stress, a load, a
// resistance, a heat flow) takes the area; neither side alone is a value it states. Three
// sides and more (a plate's length, width and thickness) are left as written: the area of
// which face is meant is not said.
Tokens read_rectangle_areas(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    if (!is_number(in, i) || in_exponent(in, i)) {
      out.push_back(in[i++]);
      continue;
    }
    const Item first = item_at(in, i);
    // "0.50 in. × 0.25 in.": the period of an abbreviated unit before the sign ends no sentence.
    const size_t sign = is_mark(in, first.end, ".") && first.unit && side_sign_at(in, first.end + 1) ? first.end + 1
                                                                                                     : first.end;
    if (!side_sign_at(in, sign) || !is_number(in, sign + 1) || in_exponent(in, sign + 1) || flat_power_at(in, sign + 1)) {
      out.push_back(in[i++]);
      continue;
    }
    const Item second = item_at(in, sign + 1);
    // Each side with its unit, the same: "2 × 3 mm" may as well be twice 3 mm, and is left
    // unread as written.
    const std::optional<UnitReading>& unit = second.unit;
    const bool sides = is_length(unit) && is_length(first.unit) && first.unit->unit_text == unit->unit_text &&
                       !(i > 0 && !is_word(in, i - 1, "by") && side_sign_at(in, i - 1));
    // "2 m × 1 m × 5 mm": a third side; left as written, every side of it.
    if (sides && side_sign_at(in, second.end) && is_number(in, second.end + 1)) {
      size_t end = second.end;
      while (side_sign_at(in, end) && is_number(in, end + 1)) end = item_at(in, end + 1).end;
      for (; i < end; ++i) out.push_back(in[i]);
      continue;
    }
    const double area = in[i].value * in[sign + 1].value;
    std::optional<Token> number;
    if (sides && std::isfinite(area) && area > 0.0) number = number_of(float_value(area), in[i].spaced);
    if (!number) {
      out.push_back(in[i++]);
      continue;
    }
    out.push_back(*number);
    std::string text = unit->unit_text;
    if (!text.empty() && text.back() == '.') text.pop_back();  // "in." of the inch
    bool spaced = true;
    for (Token t : tokenize(text + "^2")) {
      t.spaced = spaced;
      t.from = t.to = 0;
      spaced = false;
      out.push_back(std::move(t));
    }
    i = second.end;
  }
  return out;
}

}  // namespace zy::ask::forms
