#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "heated from 20 to 150 °C": the unit written once after the end of a change is that of its
// start too, which carries none of its own. Only where the start is a bare number and the
// end a number with a unit: "from 2 mm to 5" and "from 20 to 150" are left as written, and
// so is a span "between 300 and 400 K", which is no change.
Tokens share_range_units(const Tokens& in) {
  Tokens out;
  out.reserve(in.size() + 2);
  for (size_t i = 0; i < in.size(); ++i) {
    out.push_back(in[i]);
    if (!is_word(in, i, "from") || !is_number(in, i + 1) || unit_after_value(in, i + 1)) continue;
    if (!is_word(in, i + 2, "to") || !is_number(in, i + 3)) continue;
    const Item end = item_at(in, i + 3);
    if (!end.unit) continue;
    out.push_back(in[i + 1]);
    for (size_t k = end.at + 1; k < end.end; ++k) out.push_back(in[k]);
    i += 1;
  }
  return out;
}

}  // namespace zy::ask::forms
