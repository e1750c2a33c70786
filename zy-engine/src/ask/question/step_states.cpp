#include "ask/question/step_states.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "ask/question/relation_reading_shared.h"
#include "ask/question/relation_states.h"
#include "ask/question/step_calls.h"
#include "ask/question/step_runs.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/words/vocabulary.h"

namespace zy::ask {

using namespace relations;
using namespace steps;

namespace {

// The two quantities of a formula's states (the quantity and the temperature) and the one
// symbol that links them (the activation energy), which the formula must be solvable for.
// Either each quantity is a pair of symbols, one at each state ("D1", "D2"), and the link
// is what the two states share; or the formula holds one state, and its link is a quantity
// the model's terms say stays the same from one state to another ("held_roles": the
// Larson-Miller parameter of one stress), the states' quantities each one symbol.
struct StateFormula {
  size_t pairs[2][2] = {{0, 0}, {0, 0}};  // [quantity][state]: one symbol twice where held
  size_t link = 0;
  bool held = false;
};

std::optional<StateFormula> state_formula(const eng::ModelData& data, const eng::RelationSpec& relation,
                                          const std::vector<SymbolWords>& words) {
  const auto& symbols = relation.symbols;
  StateFormula f;
  size_t pairs = 0;
  std::optional<size_t> link;
  auto held_role = [&](const std::string& role) {
    const json::Value* roles = member(data.terms, "held_roles", json::Type::Object);
    return roles && !role.empty() && roles->find(role) != nullptr;
  };
  for (size_t k = 0; k < symbols.size(); ++k)
    if (held_role(symbols[k].role) && !symbols[k].default_value) {
      if (link) return std::nullopt;
      link = k;
      f.held = true;
    }
  for (size_t k = 0; k < symbols.size(); ++k) {
    if (!words[k].dims || words[k].difference) return std::nullopt;
    if (f.held) {
      // A constant with a default (the Larson-Miller constant) is the same in both calls.
      if (k == *link || symbols[k].default_value) continue;
      if (pairs == 2) return std::nullopt;
      f.pairs[pairs][0] = f.pairs[pairs][1] = k;
      ++pairs;
      continue;
    }
    const bool first = symbols[k].name.back() == '1';
    bool paired = false;
    for (size_t j = 0; j < symbols.size(); ++j)
      if (j != k && other_state_of(symbols[k], symbols[j])) {
        paired = true;
        if (first) {
          if (pairs == 2) return std::nullopt;
          f.pairs[pairs][0] = k;
          f.pairs[pairs][1] = j;
          ++pairs;
        }
      }
    if (paired) continue;
    // One link, needed: a constant with a default would be an assumption of the plan.
    if (link || symbols[k].default_value) return std::nullopt;
    link = k;
  }
  if (pairs != 2 || !link) return std::nullopt;
  // Each value's dimensions say which symbol it can be.
  const eng::Dimensions& a = *words[f.pairs[0][0]].dims;
  const eng::Dimensions& b = *words[f.pairs[1][0]].dims;
  const eng::Dimensions& l = *words[*link].dims;
  if (a == b || a == l || b == l) return std::nullopt;
  for (const size_t k : {*link, f.pairs[0][1], f.pairs[1][1]})
    if (!relation.forms.count(symbols[k].name)) return std::nullopt;
  f.link = *link;
  return f;
}

// The formula's call that gives one symbol, from the index every plan uses.
std::optional<uint32_t> call_for(const CallIndex& calls, const std::string& key, const std::string& symbol) {
  for (uint32_t ci = 0; ci < calls.calls.size(); ++ci) {
    const Call& c = calls.calls[ci];
    if (c.formula && c.spec.key == key && c.spec.outputs.size() == 1 && c.spec.outputs[0].symbol == symbol) return ci;
  }
  return std::nullopt;
}

// The two items of a list written in brackets, "[4.8e-14, 5.3e-13]", as numbers; none
// for any other token.
std::optional<std::array<Token, 2>> two_items(const Token& t) {
  if (t.kind != TokenKind::Group || t.raw.size() < 2 || t.raw.front() != '[' || t.raw.back() != ']') return std::nullopt;
  const std::string_view inner = std::string_view(t.raw).substr(1, t.raw.size() - 2);
  const size_t comma = inner.find(',');
  if (comma == std::string_view::npos || inner.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
  std::array<Token, 2> out;
  for (size_t k = 0; k < 2; ++k) {
    std::string_view item = k == 0 ? inner.substr(0, comma) : inner.substr(comma + 1);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    const std::string text(item);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
    out[k] = make_token(TokenKind::Number, text, true);
    out[k].value = value;
  }
  return out;
}

// "4.8e-14 m²/s at 500 °C and 5.3e-13 m²/s at 600 °C" comes from the number forms as two
// lists, "[4.8e-14, 5.3e-13] m²/s at [500, 600] °C", and "at 620 K the rate is 0.004 s⁻¹,
// and at 680 K it is 0.05 s⁻¹" as "at [620, 680] K the rate is [0.004, 0.05] s⁻¹": written
// out again, each state is a clause of its own, the words between the lists in both, as the
// formula's two states read it. The question as it is where it holds no such pair of lists
// in one sentence, or lists elsewhere.
std::vector<Token> states_written_out(const std::vector<Token>& tokens) {
  std::vector<size_t> groups;
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Group) groups.push_back(i);
  if (groups.size() != 2) return tokens;
  const size_t first = groups[0], second = groups[1];
  const std::optional<std::array<Token, 2>> a = two_items(tokens[first]);
  const std::optional<std::array<Token, 2>> b = two_items(tokens[second]);
  const std::optional<UnitReading> a_unit = unit_after_value(tokens, first);
  const std::optional<UnitReading> b_unit = unit_after_value(tokens, second);
  if (!a || !b || !a_unit || !b_unit) return tokens;
  // Between the first list's unit and the second list only words: one sentence, no value.
  for (size_t i = first + 1 + a_unit->tokens_used; i < second; ++i) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Number || (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == ";" || t.raw == "?")))
      return tokens;
  }
  const size_t end = second + 1 + b_unit->tokens_used;
  if (end > tokens.size() || first + 1 + a_unit->tokens_used > second) return tokens;
  std::vector<Token> out(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(first));
  for (size_t k = 0; k < 2; ++k) {
    if (k == 1) {
      out.push_back(make_token(TokenKind::Word, "and", true));
      // "at [620, 680] K": the second state is "at 680 K" too.
      if (first > 0 && tokens[first - 1].kind == TokenKind::Word && tokens[first - 1].text == "at")
        out.push_back(tokens[first - 1]);
    }
    out.push_back((*a)[k]);
    out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(first + 1), tokens.begin() + static_cast<std::ptrdiff_t>(second));
    out.push_back((*b)[k]);
    out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(second + 1), tokens.begin() + static_cast<std::ptrdiff_t>(end));
  }
  out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(end), tokens.end());
  return out;
}

// "X = <value> at <T1> and <value> at <T2> → X at <T3>?": the arrow that asks sets the third
// state off from the two stated, a clause of its own, as a semicolon before "X at <T3>?" would.
std::vector<Token> asked_state_apart(std::vector<Token> tokens) {
  for (size_t i = 1; i < tokens.size(); ++i)
    if (is_arrow(tokens, i)) {
      const size_t at = tokens[i].raw == ">" ? i - 1 : i;
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(at), tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(at), make_token(TokenKind::Mark, ";", false));
      break;
    }
  return tokens;
}

struct ThirdState {
  size_t relation = 0;
  StateFormula formula;
  CandidateReading link_reading;  // the two whole states, solved for the link
  size_t given_pair = 0;          // the pair of the third state's one value
  std::string given_text;         // that value as written
};

// The formula read at a third state, where it is: see answer_at_a_third_state.
std::optional<ThirdState> read_third_state(const eng::ModelData& data, const SearchIndex& index,
                                           const RelationTables& tables, size_t relation_at, const QuestionFacts& q,
                                           const std::vector<Token>& tokens) {
  const eng::RelationSpec& relation = data.relations[relation_at];
  const std::vector<SymbolWords>& words = tables.symbols[relation_at];
  const std::optional<StateFormula> f = state_formula(data, relation, words);
  if (!f) return std::nullopt;
  // Each stated value of a pair's dimensions, by the clause it stands in; a value given
  // to a symbol other than the pair's bare letter, a change or a state a change reaches
  // leaves the question to the other readings.
  std::vector<size_t> clauses;
  std::vector<std::array<size_t, 2>> held;  // per clause, the values of each pair
  std::vector<std::array<size_t, 2>> which;  // per clause, the last value of each pair
  for (size_t r = 0; r < q.stated.size(); ++r) {
    const StatedQuantity& sq = q.stated[r];
    size_t p = 0;
    while (p < 2 && !(*words[f->pairs[p][0]].dims == sq.dims)) ++p;
    const std::optional<size_t> named = sq.symbol.empty() ? std::nullopt : sq.symbol_in[relation_at];
    if (p == 2) {
      // A value given by name to a constant of both calls ("C = 20") is theirs; any other
      // that could be the link leaves it stated.
      if (named ? *named == f->link : *words[f->link].dims == sq.dims) return std::nullopt;
      continue;
    }
    const std::string& first = relation.symbols[f->pairs[p][0]].name;
    const std::string_view letter = f->held ? std::string_view(first) : std::string_view(first).substr(0, first.size() - 1);
    if (!sq.symbol.empty() && sq.symbol != letter) return std::nullopt;
    if (sq.change || sq.reached) return std::nullopt;
    const size_t clause = static_cast<size_t>(std::lower_bound(q.clause_breaks.begin(), q.clause_breaks.end(), sq.at) -
                                              q.clause_breaks.begin());
    auto at = std::find(clauses.begin(), clauses.end(), clause);
    if (at == clauses.end()) {
      clauses.push_back(clause);
      held.push_back({0, 0});
      which.push_back({0, 0});
      at = clauses.end() - 1;
    }
    const size_t c = static_cast<size_t>(at - clauses.begin());
    ++held[c][p];
    which[c][p] = r;
  }
  // Two whole states and the third, or the one state a held link is found at and the next.
  if (clauses.size() != (f->held ? 2u : 3u)) return std::nullopt;
  std::optional<size_t> third;
  for (size_t c = 0; c < clauses.size(); ++c) {
    if (held[c][0] > 1 || held[c][1] > 1) return std::nullopt;
    if (held[c][0] + held[c][1] == 2) continue;
    if (third) return std::nullopt;
    third = c;
  }
  if (!third) return std::nullopt;
  const size_t given_pair = held[*third][0] == 1 ? 0 : 1;
  const size_t asked_pair = 1 - given_pair;
  // The question asks the other pair's quantity, by its kind or by its bare letter.
  const eng::RelationSymbol& asked = relation.symbols[f->pairs[asked_pair][1]];
  const bool by_letter = !q.asked_symbol.empty() &&
                         q.asked_symbol == (f->held ? std::string_view(asked.name) : std::string_view(asked.name).substr(0, asked.name.size() - 1));
  // "... and 5.0e-13 m²/s at 1200 K. What is it at 1050 K?": asked by no word of its own,
  // the quantity is the one the states hold and the third lacks.
  auto asked_as_it = [&] {
    if (q.label || !q.asked.empty() || !q.asked_symbol.empty()) return false;
    bool what = false, it = false;
    for (size_t j = 0; j < tokens.size(); ++j) {
      const size_t clause = static_cast<size_t>(std::lower_bound(q.clause_breaks.begin(), q.clause_breaks.end(), j) -
                                                q.clause_breaks.begin());
      if (clause != clauses[*third] || tokens[j].kind != TokenKind::Word) continue;
      what = what || tokens[j].text == "what";
      it = it || tokens[j].text == "it";
    }
    return what && it;
  };
  if (!by_letter && (!q.label || q.label->kind != asked.kind) && !asked_as_it()) return std::nullopt;
  // The two whole states, read as the formula alone reads them, give the link.
  // The asked words are the last call's; the link is asked by none.
  QuestionFacts two = q;
  two.asked.clear();
  two.leftover.clear();
  // The third state's clause holds its one value, and may restate a condition of the
  // others ("to reach 50 % completion" again): no other value.
  const size_t given = which[*third][given_pair];
  auto clause_of = [&](const StatedQuantity& sq) {
    return static_cast<size_t>(std::lower_bound(q.clause_breaks.begin(), q.clause_breaks.end(), sq.at) - q.clause_breaks.begin());
  };
  std::vector<size_t> dropped{given};
  for (size_t r = 0; r < q.stated.size(); ++r) {
    if (r == given || clause_of(q.stated[r]) != clauses[*third]) continue;
    // Written again as it was in another clause (the same number and the token after it),
    // or a condition the formula's own quantity holds ("time to 50 % transformation").
    const size_t at = q.stated[r].at;
    bool restated = relation.symbols[f->pairs[asked_pair][1]].desc.find(q.stated[r].text) != std::string::npos ||
                    relation.symbols[f->pairs[given_pair][1]].desc.find(q.stated[r].text) != std::string::npos;
    for (size_t j = 0; j + 1 < tokens.size() && at + 1 < tokens.size(); ++j) {
      const size_t clause = static_cast<size_t>(std::lower_bound(q.clause_breaks.begin(), q.clause_breaks.end(), j) -
                                                q.clause_breaks.begin());
      restated = restated || (j != at && clause != clauses[*third] && tokens[j].kind == TokenKind::Number &&
                              tokens[j].raw == tokens[at].raw && tokens[j + 1].raw == tokens[at + 1].raw);
    }
    // A constant both calls take, given by name ("Taking C = 20"), stays.
    const std::optional<size_t> named = q.stated[r].symbol.empty() ? std::nullopt : q.stated[r].symbol_in[relation_at];
    if (!restated && named && relation.symbols[*named].default_value) continue;
    if (!restated) return std::nullopt;
    dropped.push_back(r);
  }
  std::sort(dropped.rbegin(), dropped.rend());
  for (const size_t r : dropped) two.stated.erase(two.stated.begin() + static_cast<std::ptrdiff_t>(r));
  const std::optional<QuestionFacts> states = f->held ? std::optional<QuestionFacts>(two) : values_in_two_states(data, tables, relation_at, two);
  if (!states) return std::nullopt;
  std::optional<CandidateReading> link = read_relation_solved_for(data, index, tables, relation_at, *states, f->link);
  if (!link || !link->complete()) return std::nullopt;
  // No constant at its default: a plan takes only what the question states.
  for (const eng::RelationSymbol& sym : relation.symbols)
    if (sym.default_value && std::none_of(link->inputs.begin(), link->inputs.end(),
                                          [&](const eng::GivenInput& g) { return g.first == sym.name; }))
      return std::nullopt;
  return ThirdState{relation_at, *f, std::move(*link), given_pair, q.stated[given].text};
}

}  // namespace

std::optional<json::Value> answer_at_a_third_state(const eng::Model& model, const SearchIndex& index,
                                                   const std::vector<Token>& tokens) {
  const eng::ModelData& data = model.data;
  if (data.relations.empty()) return std::nullopt;
  const std::shared_ptr<const RelationTables> tables = shared_tables(data);
  const std::vector<Token> written = asked_state_apart(states_written_out(tokens));
  const QuestionFacts q = read_question_facts(data, *tables, written);
  if (q.clause_breaks.size() < 2) return std::nullopt;
  std::optional<ThirdState> found;
  for (size_t r = 0; r < data.relations.size(); ++r) {
    std::optional<ThirdState> read = read_third_state(data, index, *tables, r, q, written);
    if (!read) continue;
    // Two formulas that read the question so leave it open.
    if (found) return std::nullopt;
    found = std::move(read);
  }
  if (!found) return std::nullopt;
  const eng::RelationSpec& relation = data.relations[found->relation];
  const StateFormula& f = found->formula;
  const std::string& link = relation.symbols[f.link].name;
  // The third state is the formula's second, beside the first stated: the first call
  // solves for the link from both states, the last for the asked quantity there.
  const size_t asked_pair = 1 - found->given_pair;
  const std::string& asked = relation.symbols[f.pairs[asked_pair][1]].name;
  const std::string& given = relation.symbols[f.pairs[found->given_pair][1]].name;
  const CallIndex& calls = call_index(data);
  const std::optional<uint32_t> last = call_for(calls, relation.key, asked);
  const std::optional<uint32_t> first = call_for(calls, relation.key, link);
  if (!last || !first) return std::nullopt;
  const Call& last_call = calls.calls[*last];
  const Call& first_call = calls.calls[*first];
  std::vector<Node> plan{Node{*last, 0, 0, 0}, Node{*first, 0, 0, 0}};
  std::vector<std::vector<std::string>> symbols(2);
  // The second state's value of the last call is the third state's, read by a symbol of
  // its own; the first state's values are the ones the first call read.
  const std::string third_symbol = given + "_3";
  for (size_t i = 0; i < last_call.spec.inputs.size(); ++i) {
    const std::string& s = last_call.spec.inputs[i].symbol;
    if (s == link) {
      plan[1].into_input = static_cast<uint32_t>(i);
      symbols[0].emplace_back();
    } else {
      symbols[0].push_back(s == given ? third_symbol : s);
    }
  }
  for (const eng::InputSpec& in : first_call.spec.inputs) symbols[1].push_back(in.symbol);
  CandidateReading reading;
  reading.key = relation.key;
  reading.inputs = clone_named_inputs(found->link_reading.inputs);
  reading.inputs.emplace_back(third_symbol, eng::input_str(found->given_text));
  reading.target = asked;
  if (const char* flag = std::getenv("ZY_ASK_DEBUG"); flag && std::string_view(flag) == "1") {
    const std::string line = "third state: " + relation.key + " " + link + " then " + asked + " at " + found->given_text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  std::vector<PlanRun> runs;
  runs.push_back(run_plan(model, calls, plan, symbols, reading));
  return plan_reply(runs);
}

}  // namespace zy::ask
