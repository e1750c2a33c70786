// Pairs of values for inputs numbered 1 and 2: "the concentrations at 5 and 10 mm are 1.2
// and 0.8 kg/m³, respectively" gives x1 = 5 mm, x2 = 10 mm, C1 = 1.2 kg/m³, C2 = 0.8 kg/m³.
#include <algorithm>
#include <string>
#include <vector>

#include "ask/question/procedure_steps.h"
#include "ask/numbers/stated_numbers.h"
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

// "0" of "at x = 0": the origin a position is counted from, the same in every unit, where
// the symbol before it is the pair's own letter ("x" of "x1" and "x2").
bool origin_of_pair(const ReadingState& st, size_t at, const NumberedPair& pair) {
  if (st.tokens[at].value != 0.0 || st.units[at] || at < 2) return false;
  const Token& sign = st.tokens[at - 1];
  const Token& symbol = st.tokens[at - 2];
  const std::string_view base = std::string_view(pair.first->symbol).substr(0, pair.first->symbol.size() - 1);
  return sign.kind == TokenKind::Mark && sign.raw == "=" && symbol.kind == TokenKind::Word && symbol.raw == base;
}

// The words right after a value and its unit that say where it is measured from, up to
// the next mark or number: "below the surface" of "2 mm below the surface and"; empty where
// the words there say something else ("on the other face").
std::string words_after(const ReadingState& st, size_t at) {
  static constexpr std::string_view kFrom[] = {"below", "above", "beneath", "under", "underneath", "over",
                                               "from",  "into",  "inside",  "outside", "behind", "beyond"};
  std::string words;
  size_t k = at + 1 + (st.units[at] ? st.units[at]->tokens_used : 0);
  if (k >= st.size() || st.tokens[k].kind != TokenKind::Word ||
      std::find(std::begin(kFrom), std::end(kFrom), st.tokens[k].text) == std::end(kFrom))
    return words;
  for (size_t seen = 0; k < st.size() && seen < 4 && st.tokens[k].kind == TokenKind::Word; ++k, ++seen) {
    if (st.tokens[k].text == "and") break;
    words += st.tokens[k].text;
    words += ' ';
  }
  return words;
}

// Points written one after the other, each a value with the position it is at: "C = 4
// kg/m³ at x = 0, 1 kg/m³ at x = 2 mm", "1.2 kg/m³ at 5 mm; 0.8 kg/m³ at 10 mm". Each pair
// has exactly two values of its kind, and every pair's first stands before any pair's
// second: the first point's values are those numbered 1. An origin written "x = 0" takes
// the unit of the other position.
void place_measured_points(ReadingState& st, const std::vector<NumberedPair>& pairs) {
  std::vector<std::vector<size_t>> at_of(pairs.size());
  for (size_t at = 0; at < st.size(); ++at) {
    if (!is_stated_number(st, at) || st.used[at]) continue;
    const std::optional<UnitReading>& unit = st.units[at];
    for (size_t k = 0; k < pairs.size(); ++k)
      if ((unit && unit->unit.dims == pairs[k].dims) || origin_of_pair(st, at, pairs[k])) at_of[k].push_back(at);
  }
  size_t last_first = 0, first_second = st.size();
  for (size_t k = 0; k < pairs.size(); ++k) {
    if (at_of[k].size() != 2) return;
    // One origin at most: two bare zeros give the pair no unit, and no length.
    if (!st.units[at_of[k][0]] && !st.units[at_of[k][1]]) return;
    last_first = std::max(last_first, at_of[k][0]);
    first_second = std::min(first_second, at_of[k][1]);
  }
  if (last_first >= first_second) return;
  // "at 2 mm below the surface and 0.15 kg/m³ at 8 mm above the surface": positions told
  // apart by other words after them are not measured from one origin.
  for (size_t k = 0; k < pairs.size(); ++k)
    if (words_after(st, at_of[k][0]) != words_after(st, at_of[k][1])) return;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const size_t a = at_of[k][0], b = at_of[k][1];
    const UnitReading& unit_a = st.units[a] ? *st.units[a] : *st.units[b];
    const UnitReading& unit_b = st.units[b] ? *st.units[b] : *st.units[a];
    give(st, *pairs[k].first, eng::input_str(values::number_with_unit(st.tokens[a], unit_a)));
    give(st, *pairs[k].second, eng::input_str(values::number_with_unit(st.tokens[b], unit_b)));
    for (size_t at : {a, b}) {
      const size_t used = st.units[at] ? st.units[at]->tokens_used : 0;
      for (size_t t = at; t <= at + used; ++t) st.used[t] = 1;
    }
  }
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
    if (found[k] != 1 || !written[k].unit) {
      place_measured_points(st, pairs);
      return;
    }
  for (size_t k = 0; k < pairs.size(); ++k) {
    const WrittenPair& w = written[k];
    give(st, *pairs[k].first, eng::input_str(values::number_with_unit(st.tokens[w.first], *w.first_unit)));
    give(st, *pairs[k].second, eng::input_str(values::number_with_unit(st.tokens[w.second], *w.unit)));
    for (size_t t = w.first; t <= w.second + w.unit->tokens_used; ++t) st.used[t] = 1;
  }
}

}  // namespace zy::ask
