// Pairs of values for inputs numbered 1 and 2: "the concentrations at 5 and 10 mm are 1.2
// and 0.8 kg/m³, respectively" gives x1 = 5 mm, x2 = 10 mm, C1 = 1.2 kg/m³, C2 = 0.8 kg/m³.
#include <string>
#include <vector>

#include "ask/procedure_steps.h"
#include "ask/stated_numbers.h"
#include "ask/values/values.h"

namespace zy::ask {

namespace {

// Two inputs of one kind whose symbols differ only in a closing 1 and 2 ("C1", "C2").
struct NumberedPair {
  const eng::InputSpec* first = nullptr;
  const eng::InputSpec* second = nullptr;
  eng::Dimensions dims;
};

// A value written "a and b unit": the positions of both numbers and the unit they share.
struct WrittenPair {
  size_t first = 0, second = 0;
  const UnitReading* unit = nullptr;        // the second's
  const UnitReading* first_unit = nullptr;  // the first's own, else the second's
};

std::vector<NumberedPair> numbered_pairs(const ReadingState& st) {
  std::vector<NumberedPair> pairs;
  for (const eng::InputSpec& a : st.spec.inputs) {
    if (!a.symbol.ends_with("1") || !is_number_type(a.type)) continue;
    const std::string base = a.symbol.substr(0, a.symbol.size() - 1);
    const std::optional<eng::Dimensions> dims = st.input_dimensions(a);
    if (!dims) continue;
    for (const eng::InputSpec& b : st.spec.inputs)
      if (b.symbol == base + "2" && b.kind == a.kind && is_number_type(b.type)) pairs.push_back({&a, &b, *dims});
  }
  return pairs;
}

}  // namespace

// Every numbered pair must be written as one "a and b unit" pair, and no other value of its
// kind stated: then the first of each written pair is the input numbered 1. The pairs are
// read together, so that a position and the concentration at it keep one number; an input
// already given stops them all.
void place_numbered_pairs(ReadingState& st) {
  const std::vector<NumberedPair> pairs = numbered_pairs(st);
  if (pairs.empty()) return;
  for (const NumberedPair& p : pairs)
    if (st.filled.contains(p.first->symbol) || st.filled.contains(p.second->symbol)) return;
  std::vector<WrittenPair> written(pairs.size());
  std::vector<size_t> found(pairs.size(), 0);
  for (size_t at = 0; at < st.size(); ++at) {
    if (!is_stated_number(st, at) || st.used[at]) continue;
    const std::optional<UnitReading>& unit = st.units[at];
    // "5 and 10 mm", "5 mm and 10 mm"; a value of a pair's kind outside a written pair
    // makes the pair unsure.
    const size_t link = at + 1 + (unit ? unit->tokens_used : 0);
    const size_t next = link + 1;
    const bool joined = next < st.size() && st.tokens[link].kind == TokenKind::Word && st.tokens[link].text == "and" &&
                        is_stated_number(st, next) && !st.used[next] && st.units[next] &&
                        (!unit || unit->unit.dims == st.units[next]->unit.dims);
    const std::optional<UnitReading>& shared = joined ? st.units[next] : unit;
    if (!shared) continue;
    for (size_t k = 0; k < pairs.size(); ++k) {
      if (!(shared->unit.dims == pairs[k].dims)) continue;
      ++found[k];
      if (joined) written[k] = {at, next, &*shared, unit ? &*unit : &*shared};
      else found[k] = 2;  // a lone value of the kind: no pair reading
    }
    if (joined) at = next;
  }
  for (size_t k = 0; k < pairs.size(); ++k)
    if (found[k] != 1 || !written[k].unit) return;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const WrittenPair& w = written[k];
    give(st, *pairs[k].first, eng::input_str(values::number_with_unit(st.tokens[w.first], *w.first_unit)));
    give(st, *pairs[k].second, eng::input_str(values::number_with_unit(st.tokens[w.second], *w.unit)));
    for (size_t t = w.first; t <= w.second + w.unit->tokens_used; ++t) st.used[t] = 1;
  }
}

}  // namespace zy::ask
