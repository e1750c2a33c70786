#include "ask/question/relation_states.h"

#include <algorithm>
#include <string_view>

#include "ask/words/vocabulary.h"

namespace zy::ask::relations {

std::vector<size_t> clause_breaks(const std::vector<Token>& tokens) {
  static constexpr std::string_view kMarks[] = {";", ".", "?", "!"};
  static constexpr std::string_view kWords[] = {"and", "but", "while", "whilst", "whereas", "if", "when", "given"};
  // A comma before a question word or an asking verb ends the clause before it: "if 20 %
  // has transformed after 40 s, how long until 95 % has?", "..., determine the time needed
  // for 80 % to transform" ask in a clause of their own.
  std::vector<size_t> out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    const bool mark = t.kind == TokenKind::Mark && std::find(std::begin(kMarks), std::end(kMarks), t.text) != std::end(kMarks);
    const bool word = t.kind == TokenKind::Word && std::find(std::begin(kWords), std::end(kWords), t.text) != std::end(kWords);
    const bool asking = t.kind == TokenKind::Mark && t.text == "," && i + 1 < tokens.size() &&
                        tokens[i + 1].kind == TokenKind::Word &&
                        is_asking_word(tokens[i + 1].text);
    if (mark || word || asking) out.push_back(i);
  }
  return out;
}

std::vector<size_t> sentence_breaks(const std::vector<Token>& tokens) {
  std::vector<size_t> out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Mark) continue;
    const bool period = t.text == "." && (i + 1 == tokens.size() || (tokens[i + 1].spaced && !tokens[i + 1].raw.empty() &&
                                                                     tokens[i + 1].raw[0] >= 'A' && tokens[i + 1].raw[0] <= 'Z'));
    if (period || t.text == ";" || t.text == "?" || t.text == "!") out.push_back(i);
  }
  return out;
}

bool other_state_of(const eng::RelationSymbol& a, const eng::RelationSymbol& b) {
  const std::string& x = a.name;
  const std::string& y = b.name;
  if (x.size() < 2 || x.size() != y.size() || a.kind != b.kind) return false;
  if (x.compare(0, x.size() - 1, y, 0, y.size() - 1) != 0) return false;
  return (x.back() == '1' && y.back() == '2') || (x.back() == '2' && y.back() == '1');
}

namespace {

// Whether two roles name one quantity at two states ("first_rate", "second_rate";
// "first_grain_size", "grain_size") rather than two parts that words tell apart
// ("oxidized", "reduced"): they end alike from a word of their own on.
bool one_quantity_roles(std::string_view a, std::string_view b) {
  size_t common = 0;
  while (common < a.size() && common < b.size() && a[a.size() - 1 - common] == b[b.size() - 1 - common]) ++common;
  if (common == 0) return false;
  auto at_word = [&](std::string_view r) { return common == r.size() || r[r.size() - 1 - common] == '_' || r[r.size() - common] == '_'; };
  return at_word(a) && at_word(b);
}

// The symbol of the other state: "D1" for "D2", of the same kind; none for a symbol
// without such a twin.
std::optional<size_t> twin(const std::vector<eng::RelationSymbol>& symbols, size_t k) {
  const std::string& name = symbols[k].name;
  if (name.size() < 2 || (name.back() != '1' && name.back() != '2')) return std::nullopt;
  const std::string other = name.substr(0, name.size() - 1) + (name.back() == '1' ? '2' : '1');
  for (size_t j = 0; j < symbols.size(); ++j)
    if (symbols[j].name == other && symbols[j].kind == symbols[k].kind) return j;
  return std::nullopt;
}

}  // namespace

std::optional<QuestionFacts> values_in_two_states(const eng::ModelData& data, const RelationTables& tables,
                                                  size_t relation_at, const QuestionFacts& q) {
  const auto& symbols = data.relations[relation_at].symbols;
  const std::vector<SymbolWords>& words = tables.symbols[relation_at];
  // Per paired kind, its dimensions and the symbols of the first and the second state.
  struct Pair {
    const eng::Dimensions* dims;
    size_t first, second;
  };
  std::vector<Pair> pairs;
  for (size_t k = 0; k < symbols.size(); ++k) {
    if (symbols[k].name.back() != '1') continue;
    const std::optional<size_t> other = twin(symbols, k);
    if (!other || !words[k].dims || words[k].difference) continue;
    pairs.push_back({words[k].dims, k, *other});
  }
  if (pairs.empty()) return std::nullopt;
  // The one stated value the question writes with a symbol of the relation that has no
  // twin ("n = 2.5" beside two fractions): it is that symbol's by its letter, not a state's.
  auto named_apart = [&](size_t k) {
    const bool paired = std::any_of(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.first == k || p.second == k; });
    return !paired && std::count_if(q.stated.begin(), q.stated.end(), [&](const StatedQuantity& sq) {
                        return !sq.symbol.empty() && sq.symbol_in[relation_at] == k;
                      }) == 1;
  };
  // The start of the change both states reach (x0 beside x1 and x2), unless it is the asked
  // one: the first value of its kind, in a clause of its own among the paired values ("It is
  // 8 µm at first. After 500 min it is 20 µm ...") or the start of a change its clause states
  // ("20 µm grows to 40 µm after 2 h"). A value in a clause with another paired value and no
  // such change is a state's ("0.039 mm after 30 min"), and then no start is read: the two
  // states alone do not give it.
  auto clause_of = [&](size_t r) {
    return static_cast<size_t>(std::lower_bound(q.clause_breaks.begin(), q.clause_breaks.end(), q.stated[r].at) -
                               q.clause_breaks.begin());
  };
  auto of_pair = [&](const StatedQuantity& sq) {
    return std::any_of(pairs.begin(), pairs.end(), [&](const Pair& p) { return *p.dims == sq.dims; });
  };
  size_t start = SIZE_MAX, start_value = SIZE_MAX;  // none
  for (size_t k = 0; k < symbols.size() && start == SIZE_MAX; ++k) {
    const bool paired = std::any_of(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.first == k || p.second == k; });
    const bool asked = q.label && symbols[k].kind == q.label->kind && symbols[k].role == q.label->role;
    if (!words[k].of_start || paired || asked || !words[k].dims) continue;
    if (std::none_of(pairs.begin(), pairs.end(), [&](const Pair& p) { return *p.dims == *words[k].dims; })) continue;
    start = k;
  }
  if (start != SIZE_MAX) {
    for (size_t r = 0; r < q.stated.size() && start_value == SIZE_MAX; ++r) {
      const StatedQuantity& sq = q.stated[r];
      if (!(sq.dims == *words[start].dims)) continue;
      if (sq.change || sq.reached || (!sq.symbol.empty() && sq.symbol_in[relation_at] != start)) break;
      bool alone = true, reaches = false;
      for (size_t o = 0; o < q.stated.size(); ++o) {
        if (o == r || clause_of(o) != clause_of(r) || !of_pair(q.stated[o])) continue;
        alone = false;
        reaches = reaches || (o > r && q.stated[o].reached && q.stated[o].dims == sq.dims);
      }
      // "an initial X of <value> has an X of <value> after <time>": a word that names the
      // start and neither state says whose the value is, in any clause.
      bool named_start = false;
      for (const std::string& w : sq.span_words)
        named_start = named_start || (words[start].named.contains(w) &&
                                      std::none_of(pairs.begin(), pairs.end(), [&](const Pair& p) {
                                        return words[p.first].named.contains(w) || words[p.second].named.contains(w);
                                      }));
      if (alone || reaches || named_start) start_value = r;
      break;
    }
    if (start_value == SIZE_MAX) start = SIZE_MAX;
  }
  // A value's kind must say its pair alone: no other symbol shares a paired kind's
  // dimensions, nor do two paired kinds share theirs; a symbol whose one value the question
  // names by its letter may (a pure number beside two fractions). The asked one may, beside one quantity
  // at two states ("the grain diameter after 30 min and after 90 min; the original grain
  // diameter?"): it takes no stated value. Not beside two parts that words tell apart (the
  // cathode's and the anode's potentials beside the cell's).
  for (size_t k = 0; k < symbols.size(); ++k) {
    if (!words[k].dims) continue;
    if (q.label && q.label->role != "plain" && symbols[k].kind == q.label->kind && symbols[k].role == q.label->role &&
        std::none_of(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.first == k || p.second == k; }) &&
        std::all_of(pairs.begin(), pairs.end(), [&](const Pair& p) {
          return !(*p.dims == *words[k].dims) || one_quantity_roles(symbols[p.first].role, symbols[p.second].role);
        }))
      continue;
    if (named_apart(k) || (start != SIZE_MAX && k == start)) continue;
    size_t sharing = 0;
    for (const Pair& p : pairs) sharing += *p.dims == *words[k].dims ? 1 : 0;
    const bool paired = std::any_of(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.first == k || p.second == k; });
    if (sharing > (paired ? 1u : 0u)) return std::nullopt;
  }
  // (clause, pair) of each stated value of a paired kind, in the question's order.
  std::vector<std::pair<size_t, size_t>> placed(q.stated.size(), {SIZE_MAX, SIZE_MAX});
  std::vector<size_t> clauses;  // the clauses that hold paired values, in order
  // The state a value's symbol names ("D1 = 9.4e-16 m²/s"): 0 for the first, 1 for the second.
  std::vector<std::optional<size_t>> named_state(q.stated.size());
  for (size_t r = 0; r < q.stated.size(); ++r) {
    const StatedQuantity& sq = q.stated[r];
    if (r == start_value) continue;
    size_t p = 0;
    while (p < pairs.size() && !(*pairs[p].dims == sq.dims)) ++p;
    if (p == pairs.size()) continue;
    // Named by its symbol ("T1 = 300 °C"), a change or a state a change reaches: the
    // question numbers its states itself or does not state two. The pair's letter
    // without a subscript ("D = 1.1e-14 m²/s at 900 K") names neither state.
    const std::string& first = symbols[pairs[p].first].name;
    const bool bare = sq.symbol == std::string_view(first).substr(0, first.size() - 1);
    const std::optional<size_t> k = sq.symbol.empty() ? std::nullopt : sq.symbol_in[relation_at];
    if (k && (*k == pairs[p].first || *k == pairs[p].second)) named_state[r] = *k == pairs[p].first ? 0 : 1;
    else if (k && named_apart(*k)) continue;
    else if (!sq.symbol.empty() && !bare) return std::nullopt;
    // The state a change from the read start reaches is that state's value.
    if (sq.change || (sq.reached && start_value == SIZE_MAX)) return std::nullopt;
    const size_t clause = clause_of(r);
    if (std::find(clauses.begin(), clauses.end(), clause) == clauses.end()) clauses.push_back(clause);
    placed[r] = {clause, p};
  }
  // "D1 = 9.4e-16 m²/s at 1273 K, D2 = 2.4e-14 m²/s at 1473 K": a value named by a state's
  // symbol begins that state, and the unnamed values after it, up to the next, are of it.
  // Where every value is named so, the ordinary reading reads them by their symbols.
  if (std::any_of(named_state.begin(), named_state.end(), [](const std::optional<size_t>& n) { return n.has_value(); })) {
    bool unnamed = false;
    for (size_t r = 0; r < q.stated.size(); ++r) unnamed = unnamed || (placed[r].second != SIZE_MAX && !named_state[r]);
    if (!unnamed) return std::nullopt;
    std::optional<size_t> current;
    for (size_t r = 0; r < q.stated.size(); ++r) {
      if (placed[r].second == SIZE_MAX) continue;
      if (named_state[r]) current = named_state[r];
      if (!current) return std::nullopt;
      placed[r].first = *current;
    }
    clauses = {0, 1};
  }
  if (clauses.size() != 2) return std::nullopt;
  // Each clause holds at most one value of each paired kind, and of all the values the
  // two states take at most one is missing: the asked one.
  std::vector<std::vector<size_t>> held(2, std::vector<size_t>(pairs.size(), 0));
  for (const auto& [clause, p] : placed)
    if (p != SIZE_MAX && ++held[clause == clauses[0] ? 0 : 1][p] > 1) return std::nullopt;
  size_t missing = 0;
  for (const auto& state : held)
    for (size_t n : state) missing += n == 0 ? 1 : 0;
  if (missing > 1) return std::nullopt;
  QuestionFacts out = q;
  if (start_value != SIZE_MAX) {
    StatedQuantity& sq = out.stated[start_value];
    sq.symbol = symbols[start].name;
    sq.symbol_in.assign(sq.symbol_in.size(), std::nullopt);
    sq.symbol_in[relation_at] = start;
  }
  for (size_t r = 0; r < q.stated.size(); ++r) {
    const auto& [clause, p] = placed[r];
    if (p == SIZE_MAX) continue;
    const size_t k = clause == clauses[0] ? pairs[p].first : pairs[p].second;
    out.stated[r].symbol = symbols[k].name;
    out.stated[r].symbol_in.assign(out.stated[r].symbol_in.size(), std::nullopt);
    out.stated[r].symbol_in[relation_at] = k;
  }
  return out;
}

}  // namespace zy::ask::relations
