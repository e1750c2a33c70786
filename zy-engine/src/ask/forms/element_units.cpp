#include "ask/forms/passes.h"

#include <algorithm>

#include "ask/forms/exact_value.h"

namespace zy::ask::forms {

namespace {

// "30 s, 2 min and 5 min": a list with a unit on its elements is one list in its first
// element's unit, converted exactly; elements without a unit take the next one's.
struct ElementUnitPass : Pass {
  std::vector<std::string>& refused;

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      std::vector<Item> items;
      size_t k = i;
      while (is_number(in, k) && !in_exponent(in, k) && (items.empty() || in[k].spaced)) {
        items.push_back(item_at(in, k));
        // Apart by a comma or "and", or by spaces alone: "T/K 300 400 500".
        const std::optional<size_t> next = separator_at(in, items.back().end, false);
        k = next ? *next : items.back().end;
        if (!next && !(is_number(in, k) && in[k].spaced)) break;
      }
      size_t with_units = 0;
      for (const Item& it : items) with_units += it.unit ? 1 : 0;
      const bool list = items.size() >= 3 && with_units >= 2 && items.back().unit;
      bool same_kind = list;
      for (size_t a = 0; same_kind && a < items.size(); ++a)
        same_kind = !items[a].unit || items[a].unit->unit.dims == items.back().unit->unit.dims;
      if (!same_kind) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      // The unit written first is the one the list is read in: "30 s, 2 min and 5 min"
      // is 30, 120 and 300 s.
      size_t first_unit = 0;
      while (!items[first_unit].unit) ++first_unit;
      const eng::Unit& target = items[first_unit].unit->unit;
      std::optional<eng::Unit> current;
      std::vector<Token> numbers;
      std::optional<size_t> beyond;  // an element no number holds in the list's unit
      for (size_t a = items.size(); a-- > 0;) {
        if (items[a].unit) current = items[a].unit->unit;
        Token t = in[items[a].at];
        if (!(current->factor == target.factor && current->offset == target.offset)) {
          t.value = converted_number(t.value, *current, target);
          if (!number_in_range(in[items[a].at].raw, t.value)) beyond = a;
          t.raw = decimal_text(t.value);
        }
        numbers.push_back(std::move(t));
      }
      if (beyond) {
        // "1e-14 m^2/s, 1e-13 m^2/s and 1e308 m^2/ms": converted, the last is infinite; the
        // list is not placed rather than placed with a value nobody wrote.
        refused.push_back("the value '" + text_of(in, items[*beyond].at, items[*beyond].end) +
                          "' is beyond the range of a number once in " + items[first_unit].unit->unit_text +
                          ", magnitudes from 5e-324 to 1.8e308, and its list is not placed");
        for (size_t q = i; q < items.back().end; ++q) out.push_back(unread_copy(in[q]));
        i = items.back().end;
        continue;
      }
      std::reverse(numbers.begin(), numbers.end());
      for (size_t a = 0; a < items.size(); ++a) {
        out.push_back(numbers[a]);
        if (a + 1 == items.size()) {
          copy(items[first_unit].at + 1, items[first_unit].end);
        } else {
          copy(items[a].end, items[a + 1].at);  // the separator
        }
      }
      i = items.back().end;
    }
    return std::move(out);
  }
};

}  // namespace

Tokens read_element_units(const Tokens& in, Unread& unread, Unread& refused) {
  return ElementUnitPass{{in, {}, unread}, refused}.run();
}

}  // namespace zy::ask::forms
