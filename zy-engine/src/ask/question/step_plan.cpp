#include "ask/question/step_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "ask/words/content_words.h"
#include "ask/search/index_cache.h"
#include "ask/words/meaning_words.h"
#include "ask/question/procedure_reading.h"
#include "ask/question_memo.h"
#include "ask/reader.h"
#include "ask/question/relation_reading.h"
#include "ask/evidence/reading_checks_evidence.h"
#include "ask/replies/replies.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/words/vocabulary.h"
#include "engine/answer.h"
#include "engine/request.h"
#include "num/number_text.h"
#include "units/display.h"
#include "units/symbol_unit.h"

namespace zy::ask {

namespace {

constexpr size_t kMostPlans = 16;  // plans read against the question; more is a question too loose to plan

// One way to run a capability: a procedure forwards, or a formula solved for one symbol,
// described as the procedure reader reads a capability.
struct Call {
  eng::ProcedureSpec spec;
  bool formula = false;
  // The words of each input's and output's meaning that say which quantity it is.
  std::vector<std::vector<std::string>> input_words;
  std::vector<std::vector<std::string>> output_words;
  // How a question names each output, worked out once per model: the content words of its
  // meaning and of each phrase textbooks use for it (those with any), and the head noun of
  // its meaning (empty where it has none).
  std::vector<std::vector<std::vector<std::string>>> output_phrases;
  std::vector<std::string> output_heads;
  // Each input's dimensions by its kind (none where the model has no such kind), and whether
  // the kind is a pure number: the planner asks them for every plan it tries.
  std::vector<std::optional<eng::Dimensions>> input_dims;
  std::vector<char> input_dimensionless;
  std::vector<char> input_number;  // whether each input takes a number
  uint32_t key_id = 0;  // one for the calls of one capability, as its key is
  // The stems of the words that make a formula's symbol negative ("compress" of "negative
  // in compression"): a plan with the formula is not read where the question writes one.
  std::vector<std::string> sign_stems;
  // A formula solved for a change that is not its left-hand side: the change comes out with
  // the sign of the values read, which are magnitudes.
  bool turned_change = false;
  bool turned = false;  // a formula solved for a symbol other than its left-hand side
};

struct Feeder {
  uint32_t call = 0;
  uint32_t output = 0;
};

struct CallIndex {
  std::vector<Call> calls;
  std::vector<std::vector<std::vector<Feeder>>> feeders;  // [call][input]: the results that can fill it
  // The first word of each phrase of a call's outputs and each output's head noun, with the
  // calls that have it: a question names a call's output only where it writes one of them.
  std::unordered_map<std::string, std::vector<uint32_t>> naming_words;
};

bool is_number_input(const eng::InputSpec& in) { return in.type.empty() || in.type == "number"; }

bool dimensionless_kind(const eng::ModelData& data, const std::string& kind) {
  if (kind == "number") return true;
  auto it = data.kinds.find(kind);
  if (it == data.kinds.end()) return false;
  for (int i = 0; i < eng::kDimensionCount; ++i)
    if (it->second.dims[i] != eng::Ratio{}) return false;
  return true;
}

// A kind that is a change of another ("temperature_difference"): its value is the same
// whether the formula is written for it or solved for it.
bool is_change(const eng::ModelData& data, const std::string& kind) {
  auto it = data.kinds.find(kind);
  return it != data.kinds.end() && it->second.difference;
}

// Stems of the words that say a quantity went down or may have ("loses 50 kJ", "gives up",
// "contracts by 2 mm"): a value read after them is its magnitude, so a change a formula is
// solved for from it would come out with the wrong sign.
constexpr std::string_view kDecreaseStems[] = {"cool", "lose",    "lost",   "releas", "contract", "shrink", "shrank", "drop",
                                               "fall", "fell",    "decreas", "lower", "reduc",    "remov",  "extract", "chill",
                                               "shorten", "colder", "give",  "gave",  "emit",     "dissipat", "withdr", "drawn", "out"};

// Stems of the words that say a quantity went up ("heated", "absorbs 50 kJ", "lengthen by
// 3 mm"): a change a formula is solved for from magnitudes is passed on only where the
// question says which way it went, and says it went up.
constexpr std::string_view kIncreaseStems[] = {"heated", "heating", "warm", "rise", "rising", "rose",   "raise",
                                               "absorb", "receiv",  "gain", "increas", "expand", "lengthen", "longer",
                                               "supplied", "added"};

// The meaning's own words, without a symbol's letter or a number ("lattice parameter a",
// "order of the reflection (default 1)"), sorted and distinct.
std::vector<std::string> quantity_words(std::string_view meaning) {
  std::vector<std::string> words;
  for (const std::string& w : content_words(meaning)) {
    if (w.size() < 2 || std::any_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    words.push_back(normalize_word(w));
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

// Two meanings name one quantity where their words are the same, or where the fewer, at
// least two of them, are all among the others ("lattice parameter", "lattice parameter of
// the cell"); one shared word ("stress" of "true stress") is not enough.
bool same_quantity(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  const std::vector<std::string>& fewer = a.size() <= b.size() ? a : b;
  const std::vector<std::string>& more = a.size() <= b.size() ? b : a;
  return fewer.size() >= 2 && std::includes(more.begin(), more.end(), fewer.begin(), fewer.end());
}

// A result that is a quantity to pass on: one of a kind, or a pure number whose symbol
// spells no unit (a strain, a fraction); "a_nm" is the twin of "a" in its kind.
bool passes_on(const eng::ProcedureSpec& spec, const eng::OutputSpec& out) {
  if (out.kind != "number") return true;
  std::vector<std::string> others;
  for (const eng::OutputSpec& o : spec.outputs)
    if (&o != &out) others.push_back(o.symbol);
  return !eng::symbol_unit(out.symbol, others);
}

Call procedure_call(const eng::ProcedureSpec& spec) {
  Call c;
  c.spec = spec;
  c.spec.equations.clear();
  c.spec.conditions.clear();
  return c;
}

// The package's phrases for a formula's symbol: the labels of its kind and role.
std::vector<std::string> symbol_phrases(const eng::ModelData& data, const eng::RelationSymbol& sym) {
  std::vector<std::string> phrases;
  for (const auto& [phrase, label] : data.labels)
    if (label.kind == sym.kind && label.role == sym.role) phrases.push_back(phrase);
  std::sort(phrases.begin(), phrases.end());
  return phrases;
}

Call formula_call(const eng::ModelData& data, const eng::RelationSpec& relation, const eng::RelationSymbol& solved) {
  Call c;
  c.formula = true;
  eng::ProcedureSpec& s = c.spec;
  s.key = relation.key;
  s.name = relation.name;
  s.method = relation.equation;
  s.primary = solved.name;
  s.assumptions = relation.assumptions;
  s.topic = relation.family;
  for (const eng::RelationSymbol& sym : relation.symbols) {
    if (&sym == &solved) continue;
    eng::InputSpec in;
    in.symbol = sym.name;
    in.kind = sym.kind;
    in.meaning = sym.desc;
    in.words = symbol_phrases(data, sym);
    in.type = "number";
    in.required = !sym.default_value.has_value();
    s.inputs.push_back(std::move(in));
  }
  for (const eng::RelationSymbol& sym : relation.symbols)
    if (std::optional<std::string> stem = sign_word_stem(sym.desc)) c.sign_stems.push_back(std::move(*stem));
  eng::OutputSpec out;
  out.symbol = solved.name;
  out.kind = solved.kind;
  out.meaning = solved.desc;
  out.words = symbol_phrases(data, solved);
  s.outputs.push_back(std::move(out));
  return c;
}

CallIndex build_index(const eng::ModelData& data) {
  CallIndex index;
  for (const eng::ProcedureSpec& p : data.procedures) index.calls.push_back(procedure_call(p));
  for (const eng::RelationSpec& r : data.relations)
    // A formula in a plan gives what it is written for, its left-hand side: solved for
    // another symbol it turns a result back into an input ("the engineering strain" from a
    // strain the question states), which a question in steps does not ask.
    // A change is the exception: the temperature change that stretched a bar or that a
    // body's heat gave is its formula solved for it, on its way to the temperature reached.
    for (const eng::RelationSymbol& sym : r.symbols)
      if (r.forms.count(sym.name)) {
        index.calls.push_back(formula_call(data, r, sym));
        index.calls.back().turned_change = sym.name != r.lhs && is_change(data, sym.kind);
        index.calls.back().turned = sym.name != r.lhs && !is_change(data, sym.kind);
      }
  for (Call& c : index.calls) {
    for (const eng::InputSpec& in : c.spec.inputs) c.input_words.push_back(quantity_words(in.meaning));
    for (const eng::OutputSpec& out : c.spec.outputs) c.output_words.push_back(quantity_words(out.meaning));
    for (const eng::InputSpec& in : c.spec.inputs) {
      const auto kind = data.kinds.find(in.kind);
      c.input_dims.push_back(kind == data.kinds.end() ? std::nullopt : std::optional<eng::Dimensions>(kind->second.dims));
      c.input_dimensionless.push_back(dimensionless_kind(data, in.kind) ? 1 : 0);
      c.input_number.push_back(is_number_input(in) ? 1 : 0);
    }
    for (const eng::OutputSpec& out : c.spec.outputs) {
      std::vector<std::vector<std::string>>& phrases = c.output_phrases.emplace_back();
      if (std::vector<std::string> words = content_words(out.meaning); !words.empty()) phrases.push_back(std::move(words));
      for (const std::string& phrase : out.words)
        if (std::vector<std::string> words = content_words(phrase); !words.empty()) phrases.push_back(std::move(words));
      std::string_view head = out.meaning;
      for (std::string_view cut : {" (", " in ", " of ", ";", ","})
        if (const size_t at = head.find(cut); at != std::string_view::npos) head = head.substr(0, at);
      const std::vector<std::string> head_words = content_words(head);
      c.output_heads.push_back(head_words.empty() ? std::string() : head_words.back());
    }
  }
  std::unordered_map<std::string, uint32_t> key_ids;
  for (Call& c : index.calls) c.key_id = key_ids.emplace(c.spec.key, static_cast<uint32_t>(key_ids.size())).first->second;
  for (uint32_t ci = 0; ci < index.calls.size(); ++ci) {
    const Call& c = index.calls[ci];
    auto add = [&](const std::string& word) {
      std::vector<uint32_t>& named = index.naming_words[word];
      if (named.empty() || named.back() != ci) named.push_back(ci);
    };
    for (const std::vector<std::vector<std::string>>& phrases : c.output_phrases)
      for (const std::vector<std::string>& words : phrases) add(words.front());
    for (const std::string& head : c.output_heads)
      if (!head.empty()) add(head);
  }
  // Results by kind, once: an input looks only at the results of its own kind.
  std::unordered_map<std::string, std::vector<Feeder>> by_kind;
  for (uint32_t ci = 0; ci < index.calls.size(); ++ci) {
    const Call& c = index.calls[ci];
    for (uint32_t oi = 0; oi < c.spec.outputs.size(); ++oi) {
      const eng::OutputSpec& out = c.spec.outputs[oi];
      if (!passes_on(c.spec, out)) continue;
      by_kind[dimensionless_kind(data, out.kind) ? std::string("1") : out.kind].push_back(Feeder{ci, oi});
    }
  }
  index.feeders.resize(index.calls.size());
  for (uint32_t ci = 0; ci < index.calls.size(); ++ci) {
    const Call& c = index.calls[ci];
    index.feeders[ci].resize(c.spec.inputs.size());
    for (uint32_t ii = 0; ii < c.spec.inputs.size(); ++ii) {
      const eng::InputSpec& in = c.spec.inputs[ii];
      // An optional input is another way to state what a required one states (a
      // resistivity beside the conductivity): a plan fills what the call needs.
      if (!is_number_input(in) || !in.required) continue;
      auto it = by_kind.find(dimensionless_kind(data, in.kind) ? std::string("1") : in.kind);
      if (it == by_kind.end()) continue;
      for (const Feeder& f : it->second) {
        const Call& from = index.calls[f.call];
        if (from.spec.key == c.spec.key) continue;
        if (same_quantity(from.output_words[f.output], c.input_words[ii])) index.feeders[ci][ii].push_back(f);
      }
    }
  }
  return index;
}

// Built once per model and shared by every thread.
const CallIndex& call_index(const eng::ModelData& data) {
  static std::mutex mutex;
  static std::deque<std::pair<std::pair<const eng::ModelData*, uint64_t>, CallIndex>> built;
  const std::pair<const eng::ModelData*, uint64_t> id{&data, model_fingerprint(data)};
  std::lock_guard<std::mutex> lock(mutex);
  for (const auto& [key, index] : built)
    if (key == id) return index;
  built.emplace_back(id, build_index(data));
  return built.back().second;
}

// One call of a plan, the last first: which call it is and which input of which earlier
// node of the plan its result fills.
struct Node {
  uint32_t call = 0;
  uint32_t into_node = 0;
  uint32_t into_input = 0;
  uint32_t output = 0;
};

struct Planner {
  const eng::ModelData& data;
  const CallIndex& index;
  std::vector<eng::Dimensions> stated_dims;
  std::vector<size_t> stated_of_dims;  // how many values of each of those
  size_t stated_count = 0;  // numbers the question states
  std::vector<std::vector<Node>> plans;
  bool too_many = false;
  // Whether a formula solved for a change may be a call: only where the question says the
  // change went up (see kIncreaseStems), so that other questions plan as before.
  bool changes = false;

  bool can_be_stated(const Call& c, size_t input) const {
    if (!c.input_number[input]) return true;
    if (c.input_dimensionless[input]) return true;
    const std::optional<eng::Dimensions>& dims = c.input_dims[input];
    if (!dims) return true;
    return std::find(stated_dims.begin(), stated_dims.end(), *dims) != stated_dims.end();
  }

  bool fed(const std::vector<Node>& plan, size_t node, size_t input) const {
    for (size_t i = 1; i < plan.size(); ++i)
      if (plan[i].into_node == node && plan[i].into_input == input) return true;
    return false;
  }

  // Every stated value has an input of its kind to go to, and every input the plan needs
  // stated has a value to come from.
  bool fits_stated(const std::vector<Node>& plan) const {
    std::vector<size_t> needed(stated_dims.size(), 0);
    std::vector<char> covered(stated_dims.size(), 0);
    size_t needed_all = 0, room = 0;
    for (size_t n = 0; n < plan.size(); ++n) {
      const Call& c = index.calls[plan[n].call];
      for (size_t i = 0; i < c.spec.inputs.size(); ++i) {
        if (fed(plan, n, i)) continue;
        ++room;
        const eng::InputSpec& in = c.spec.inputs[i];
        if (!c.input_number[i]) continue;
        if (in.required) ++needed_all;
        const std::optional<eng::Dimensions>& dims = c.input_dims[i];
        if (!dims) continue;
        for (size_t d = 0; d < stated_dims.size(); ++d)
          if (stated_dims[d] == *dims) {
            covered[d] = 1;
            if (in.required) ++needed[d];
          }
      }
    }
    if (needed_all > stated_count || room < stated_count) return false;
    for (size_t d = 0; d < stated_dims.size(); ++d)
      if (!covered[d] || needed[d] > stated_of_dims[d]) return false;
    return true;
  }

  void expand(std::vector<Node>& plan, size_t node, size_t input) {
    if (too_many) return;
    if (node == plan.size()) {
      if (plan.size() > 1 && fits_stated(plan)) {
        if (plans.size() == kMostPlans) {
          too_many = true;
          return;
        }
        plans.push_back(plan);
      }
      return;
    }
    const Call& c = index.calls[plan[node].call];
    if (input == c.spec.inputs.size()) return expand(plan, node + 1, 0);
    const eng::InputSpec& in = c.spec.inputs[input];
    if (!in.required || can_be_stated(c, input)) expand(plan, node, input + 1);
    if (plan.size() >= kMostPlanCalls) return;
    for (const Feeder& f : index.feeders[plan[node].call][input]) {
      if (!changes && index.calls[f.call].turned_change) continue;
      const uint32_t key = index.calls[f.call].key_id;
      if (std::any_of(plan.begin(), plan.end(), [&](const Node& n) { return index.calls[n.call].key_id == key; }))
        continue;
      plan.push_back(Node{f.call, static_cast<uint32_t>(node), static_cast<uint32_t>(input), f.output});
      expand(plan, node, input + 1);
      plan.pop_back();
    }
  }
};

// The capability the plan's reading reads: every input no earlier call fills, of every call,
// with the results of the calls as its results, the last call's first. An input two calls
// share by symbol is one stated value where it is one quantity; where it is another (the
// order of a reflection and the atoms per cell, both "n"), the later one is read by a
// symbol of its own.
struct PlanSpec {
  eng::ProcedureSpec spec;
  std::vector<std::vector<std::string>> symbols;  // [node][input]: its symbol in `spec`, empty where fed
};

PlanSpec plan_spec(const CallIndex& index, const std::vector<Node>& plan) {
  PlanSpec p;
  const Call& last = index.calls[plan[0].call];
  eng::ProcedureSpec& s = p.spec;
  s = last.spec;
  s.inputs.clear();
  p.symbols.resize(plan.size());
  std::vector<const std::vector<std::string>*> words;
  for (size_t n = plan.size(); n-- > 0;) {
    const Call& c = index.calls[plan[n].call];
    p.symbols[n].resize(c.spec.inputs.size());
    for (size_t i = 0; i < c.spec.inputs.size(); ++i) {
      bool is_fed = false;
      for (size_t m = 1; m < plan.size(); ++m)
        if (plan[m].into_node == n && plan[m].into_input == i) is_fed = true;
      if (is_fed) continue;
      eng::InputSpec in = c.spec.inputs[i];
      auto same = std::find_if(s.inputs.begin(), s.inputs.end(), [&](const eng::InputSpec& x) { return x.symbol == in.symbol; });
      if (same != s.inputs.end()) {
        const size_t at = static_cast<size_t>(same - s.inputs.begin());
        if (same->kind == in.kind && same->type == in.type && *words[at] == c.input_words[i]) {
          p.symbols[n][i] = in.symbol;
          continue;
        }
        in.symbol += "_" + std::to_string(plan.size() - n);
        in.display.clear();
      }
      p.symbols[n][i] = in.symbol;
      s.inputs.push_back(std::move(in));
      words.push_back(&c.input_words[i]);
    }
  }
  for (size_t n = 1; n < plan.size(); ++n) {
    const eng::OutputSpec& out = index.calls[plan[n].call].spec.outputs[plan[n].output];
    if (std::none_of(s.outputs.begin(), s.outputs.end(), [&](const eng::OutputSpec& o) { return o.symbol == out.symbol; }))
      s.outputs.push_back(out);
  }
  return p;
}

struct Step {
  const Call* call = nullptr;
  std::string symbol;  // the result it gives
  json::Value reply;   // as any reading's reply
  std::vector<eng::GivenInput> inputs;
  double value = 0.0;
  std::string value_text;
  std::string unit;
};

struct PlanRun {
  std::vector<Step> steps;  // in the order they run
  bool solved = false;
};

// The value of `symbol` in a solved reply's answer, with its number text and unit.
bool result_of(const json::Value& reply, const std::string& symbol, Step& step) {
  const json::Value* answer = reply.find("answer");
  if (!answer) return false;
  if (const json::Value* values = answer->find("values"))
    for (const json::Value& v : values->items())
      if (v.items().size() >= 2 && v.items()[0].text() == symbol && v.items()[1].is_number()) {
        step.value = v.items()[1].as_double();
        step.value_text = v.items()[1].text();
        step.unit = v.items().size() > 2 ? v.items()[2].text() : "";
        return true;
      }
  const json::Value* solved_for = answer->find("solved_for");
  const json::Value* value = answer->find("value");
  if (!solved_for || solved_for->text() != symbol || !value || !value->is_number()) return false;
  step.value = value->as_double();
  step.value_text = value->text();
  if (const json::Value* unit = answer->find("unit"); unit && unit->is_string()) step.unit = unit->text();
  return true;
}

PlanRun run_plan(const eng::Model& model, const CallIndex& index, const std::vector<Node>& plan,
                 const std::vector<std::vector<std::string>>& symbols, const CandidateReading& reading) {
  PlanRun run;
  std::vector<std::optional<size_t>> step_of(plan.size());
  for (size_t n = plan.size(); n-- > 0;) {
    const Call& c = index.calls[plan[n].call];
    Step step;
    step.call = &c;
    step.symbol = n == 0 ? *reading.target : c.spec.outputs[plan[n].output].symbol;
    for (size_t i = 0; i < c.spec.inputs.size(); ++i) {
      const std::string& symbol = c.spec.inputs[i].symbol;
      std::optional<size_t> feeder;
      for (size_t m = 1; m < plan.size(); ++m)
        if (plan[m].into_node == n && plan[m].into_input == i) feeder = step_of[m];
      if (feeder) {
        const Step& from = run.steps[*feeder];
        // The next call takes the value as the reply writes it, so that a reader who
        // opens a step finds in its box the digits the step gave, with or without a unit.
        step.inputs.emplace_back(symbol, from.unit.empty() || from.unit == "1"
                                             ? eng::input_str(from.value_text)
                                             : eng::input_str(from.value_text + " " + from.unit));
        continue;
      }
      for (const eng::GivenInput& g : reading.inputs)
        if (g.first == symbols[n][i]) step.inputs.emplace_back(symbol, g.second);
    }
    CandidateReading r;
    r.key = c.spec.key;
    r.inputs = clone_named_inputs(step.inputs);
    r.target = step.symbol;
    step.reply = reply_from_reading(model, r, "steps", json::Value::array());
    // The last call gives what its answer is of (a result's twin in the unit its symbol
    // spells, where the reader answers with that).
    if (n == 0)
      if (const json::Value* answer = step.reply.find("answer"))
        if (const json::Value* solved_for = answer->find("solved_for"); solved_for && solved_for->is_string())
          step.symbol = solved_for->text();
    const json::Value* outcome = step.reply.find("outcome");
    const bool solved = outcome && outcome->text() == eng::kSolved && result_of(step.reply, step.symbol, step);
    step_of[n] = run.steps.size();
    run.steps.push_back(std::move(step));
    if (!solved) return run;
  }
  run.solved = true;
  return run;
}

std::string short_number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", x);
  return text;
}

std::string phrase_of(const Step& step) {
  for (const eng::OutputSpec& o : step.call->spec.outputs)
    if (o.symbol == step.symbol) return o.meaning;
  return step.symbol;
}

std::string plan_words(const PlanRun& run) {
  std::string out;
  for (size_t i = 0; i < run.steps.size(); ++i) {
    const Step& s = run.steps[i];
    if (i) out += i + 1 == run.steps.size() ? ", then " : ", ";
    // A sentence for a person: the quantity by its name, its value as a textbook prints it.
    out += phrase_of(s);
    if (i + 1 < run.steps.size() || run.solved)
      out += " = " + eng::display_value(eng::display_number(short_number(s.value)), s.unit == "1" ? "" : s.unit);
    out += " (" + s.call->spec.name + ")";
  }
  return out;
}

json::Value step_json(const Step& s) {
  json::Object inputs;
  for (const eng::GivenInput& g : s.inputs) inputs.emplace_back(g.first, json::Value::string(eng::input_text(g.second)));
  json::Object gives;
  gives.emplace_back("symbol", json::Value::string(s.symbol));
  // A call that was refused gives nothing: its answer says why.
  gives.emplace_back("value", s.value_text.empty() ? json::Value::null() : json::Value::number_text(s.value_text));
  gives.emplace_back("unit", json::Value::string(s.unit == "1" ? "" : s.unit));
  json::Object o;
  o.emplace_back("capability", json::Value::string(s.call->spec.key));
  o.emplace_back("name", json::Value::string(s.call->spec.name));
  o.emplace_back("kind", json::Value::string(s.call->formula ? "formula" : "procedure"));
  o.emplace_back("inputs", json::Value::object(std::move(inputs)));
  o.emplace_back("gives", json::Value::object(std::move(gives)));
  const json::Value* answer = s.reply.find("answer");
  o.emplace_back("answer", answer ? *answer : json::Value::null());
  return json::Value::object(std::move(o));
}

bool same_value(double a, double b) { return a == b || std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

// The symbol an arrow at the end of the question points at ("... → t"), as written; empty
// where the question ends otherwise.
std::string arrowed_symbol(const std::vector<Token>& tokens) {
  size_t last = tokens.size();
  while (last > 0 && tokens[last - 1].kind == TokenKind::Mark && tokens[last - 1].raw != "→") --last;
  if (last < 2 || tokens[last - 1].kind != TokenKind::Word || !arrow_ends_at(tokens, last - 2)) return std::string();
  return tokens[last - 1].raw;
}

}  // namespace

// Whether the question writes a phrase's content words in their order, with at most two
// other small words between two of them ("coefficient of thermal expansion").
bool writes_phrase(const std::vector<std::string>& question, std::string_view phrase) {
  std::vector<std::string> words;
  for (const std::string& w : content_words(phrase))
    if (w.find('-') == std::string::npos) words.push_back(normalize_word(w));
  if (words.empty()) return false;
  for (size_t from = 0; from < question.size(); ++from) {
    if (question[from] != words[0]) continue;
    size_t at = from + 1, k = 1;
    while (k < words.size()) {
      size_t skipped = 0;
      while (at < question.size() && question[at] != words[k] && is_stop_word(question[at]) && skipped < 2) ++at, ++skipped;
      if (at == question.size() || question[at] != words[k]) break;
      ++at, ++k;
    }
    if (k == words.size()) return true;
  }
  return false;
}

// A formula solved for a symbol other than the one it is written for turns a result back
// into an input: read by the kinds of the values alone, "E 110 GPa, stress 276 MPa" fills
// the true stress and the engineering stress of σ_T = σ (1 + ε) and gives a strain of 397;
// and one that takes no stated value reads what was stated as what the plan needs ("doped
// with 1e16 cm^-3" as the free electrons of a conductivity turned into a resistivity). So
// each such call takes a value the question states, and every value it takes is named in
// the question by its quantity's phrase (its meaning or a phrase of it, the words in their
// order); and what it gives is no quantity the plan takes as stated: an engineering strain
// stated is never the end of a way round through the true strain. Held to that, several
// may be chained: a resistance from Ohm's law and a resistivity from a conductivity, both
// turned, give a wire's diameter turned from its resistance.
bool turned_calls_hold(const CallIndex& calls, const std::vector<Node>& plan, const std::vector<std::string>& question) {
  auto stated = [&](size_t n, size_t i) {
    for (size_t m = 1; m < plan.size(); ++m)
      if (plan[m].into_node == n && plan[m].into_input == i) return false;
    return true;
  };
  for (size_t n = 0; n < plan.size(); ++n) {
    const Call& c = calls.calls[plan[n].call];
    if (!c.turned) continue;
    // A phrase that another quantity of the formula's meaning holds whole ("temperature"
    // of the initial and the final temperature) tells neither apart.
    auto tells_apart = [&](size_t i, std::string_view phrase) {
      const std::vector<std::string> words = quantity_words(phrase);
      auto within = [&](const std::vector<std::string>& other) {
        return std::all_of(words.begin(), words.end(),
                           [&](const std::string& w) { return std::find(other.begin(), other.end(), w) != other.end(); });
      };
      for (size_t k = 0; k < c.spec.inputs.size(); ++k)
        if (k != i && within(c.input_words[k])) return false;
      return !within(c.output_words[plan[n].output]);
    };
    bool takes_stated = false;
    for (size_t i = 0; i < c.spec.inputs.size(); ++i) {
      if (!stated(n, i) || !is_number_input(c.spec.inputs[i]) || c.input_dimensionless[i]) continue;
      bool named = false;
      for (const std::string& phrase : c.spec.inputs[i].words)
        named = named || (tells_apart(i, phrase) && writes_phrase(question, phrase));
      named = named || (tells_apart(i, c.spec.inputs[i].meaning) && writes_phrase(question, c.spec.inputs[i].meaning));
      if (!named) return false;
      takes_stated = true;
    }
    if (!takes_stated) return false;
    // The answer it gives is the quantity the question writes, phrase and all: "the
    // engineering strain" asked beside a true stress is no engineering stress for sharing
    // a word with it.
    if (n == 0) {
      // A phrase an input of the formula also holds whole ("stress" of the true stress)
      // tells nothing.
      const eng::OutputSpec& out = c.spec.outputs[plan[n].output];
      auto names_it = [&](std::string_view phrase) {
        const std::vector<std::string> words = quantity_words(phrase);
        for (const std::vector<std::string>& input : c.input_words)
          if (std::all_of(words.begin(), words.end(),
                          [&](const std::string& w) { return std::find(input.begin(), input.end(), w) != input.end(); }))
            return false;
        return writes_phrase(question, phrase);
      };
      bool written = names_it(out.meaning);
      for (const std::string& phrase : out.words) written = written || names_it(phrase);
      if (!written) return false;
    }
    const std::vector<std::string>& gives = c.output_words[plan[n].output];
    for (size_t m = 0; m < plan.size(); ++m) {
      const Call& other = calls.calls[plan[m].call];
      for (size_t i = 0; i < other.spec.inputs.size(); ++i)
        if (stated(m, i) && same_quantity(other.input_words[i], gives)) return false;
    }
  }
  return true;
}

std::optional<json::Value> answer_in_steps(const eng::Model& model, const SearchIndex& index,
                                           const std::vector<Token>& tokens) {
  const eng::ModelData& data = model.data;
  const CallIndex& calls = call_index(data);
  WordSet question;
  std::vector<std::string> question_words;
  for (const std::string& piece : question_word_pieces(tokens)) {
    question.insert(normalize_word(piece));
    question_words.push_back(normalize_word(piece));
  }

  auto writes_stem = [&](std::string_view stem) {
    return std::any_of(tokens.begin(), tokens.end(),
                       [&](const Token& t) { return t.kind == TokenKind::Word && t.text.starts_with(stem); });
  };
  Planner planner{data, calls, {}, {}, 0, {}, false, false};
  planner.changes = std::any_of(std::begin(kIncreaseStems), std::end(kIncreaseStems), writes_stem) &&
                    std::none_of(std::begin(kDecreaseStems), std::end(kDecreaseStems), writes_stem);
  for (size_t at = 0; at < tokens.size(); ++at) {
    if (tokens[at].kind != TokenKind::Number) continue;
    ++planner.stated_count;
    if (std::optional<UnitReading> unit = unit_after_number(tokens, at)) {
      auto at_dims = std::find(planner.stated_dims.begin(), planner.stated_dims.end(), unit->unit.dims);
      if (at_dims == planner.stated_dims.end()) {
        planner.stated_dims.push_back(unit->unit.dims);
        planner.stated_of_dims.push_back(1);
      } else {
        ++planner.stated_of_dims[static_cast<size_t>(at_dims - planner.stated_dims.begin())];
      }
      at += unit->tokens_used;  // the unit's own numbers ("m^2") are no values
    }
  }
  // The last call gives a result the question names in full, by its meaning or by a phrase
  // textbooks use for it, or by its head noun alone ("the voltage" of an applied voltage),
  // unqualified where the question says it: "the intrinsic conductivity" is not the thermal
  // conductivity a head noun alone would let in.
  WordSet unqualified;
  for (size_t at = 0; at < tokens.size(); ++at)
    if (tokens[at].kind == TokenKind::Word &&
        (at == 0 || tokens[at - 1].kind != TokenKind::Word || is_stop_word(tokens[at - 1].text)))
      unqualified.insert(normalize_word(tokens[at].text));
  // "... → t" (a terse "t = ?" read as it plainly means): the symbol the arrow points at, the
  // last word of the question, names the output written so, as its meaning's words would.
  const std::string arrowed = arrowed_symbol(tokens);
  auto named = [&](const Call& c, const eng::OutputSpec& o) {
    if (!arrowed.empty() && (o.symbol == arrowed || (!o.display.empty() && o.display == arrowed))) return true;
    const size_t oi = static_cast<size_t>(&o - c.spec.outputs.data());
    auto whole = [&](const std::vector<std::string>& words) {
      return std::all_of(words.begin(), words.end(), [&](const std::string& w) { return question.count(w) > 0; });
    };
    if (std::any_of(c.output_phrases[oi].begin(), c.output_phrases[oi].end(), whole)) return true;
    const std::string& head = c.output_heads[oi];
    return !head.empty() && question.count(head) > 0 && unqualified.count(head) > 0;
  };
  // Only the calls the question's words may name are looked at, each call once.
  std::vector<char> may_be_named(calls.calls.size(), 0);
  for (const std::string& w : question)
    if (const auto it = calls.naming_words.find(w); it != calls.naming_words.end())
      for (const uint32_t ci : it->second) may_be_named[ci] = 1;
  if (!arrowed.empty())
    for (uint32_t ci = 0; ci < calls.calls.size(); ++ci)
      for (const eng::OutputSpec& o : calls.calls[ci].spec.outputs)
        if (o.symbol == arrowed || (!o.display.empty() && o.display == arrowed)) may_be_named[ci] = 1;
  for (uint32_t ci = 0; ci < calls.calls.size() && !planner.too_many; ++ci) {
    if (!may_be_named[ci]) continue;
    const Call& c = calls.calls[ci];
    if (c.turned_change && !planner.changes) continue;
    if (std::none_of(c.spec.outputs.begin(), c.spec.outputs.end(), [&](const eng::OutputSpec& o) { return named(c, o); }))
      continue;
    std::vector<Node> plan{Node{ci, 0, 0, 0}};
    planner.expand(plan, 0, 0);
  }
  const bool debug = [] {
    const char* flag = std::getenv("ZY_ASK_DEBUG");
    return flag && std::string_view(flag) == "1";
  }();
  if (debug) {
    const std::string line = "steps: " + std::to_string(planner.plans.size()) + " plans" + (planner.too_many ? ", too many\n" : "\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (planner.plans.empty() || planner.too_many) return std::nullopt;
  // A question that asks a change ("the temperature change", "by how much", "how many
  // degrees") asks no end point: a plan that ends in a quantity of which the model has a
  // change (a temperature, not a temperature change) answers another question.
  bool asks_change = false;
  for (size_t at = 0; at + 1 < tokens.size() && !asks_change; ++at)
    asks_change = tokens[at].text == "how" && (tokens[at + 1].text == "much" || tokens[at + 1].text == "many");
  for (const auto& [phrase, label] : data.labels) {
    if (asks_change) break;
    if (!is_change(data, label.kind)) continue;
    std::vector<std::string_view> words;
    for (size_t from = 0; from <= phrase.size();) {
      const size_t space = std::min(phrase.find(' ', from), phrase.size());
      if (space > from) words.emplace_back(std::string_view(phrase).substr(from, space - from));
      from = space + 1;
    }
    for (size_t at = 0; at + words.size() <= tokens.size() && !asks_change && !words.empty(); ++at) {
      size_t k = 0;
      while (k < words.size() && tokens[at + k].kind == TokenKind::Word && tokens[at + k].text == words[k]) ++k;
      asks_change = k == words.size();
    }
  }
  auto end_point = [&](const eng::OutputSpec& o) {
    if (is_change(data, o.kind)) return false;
    const auto kind = data.kinds.find(o.kind);
    if (kind == data.kinds.end()) return false;
    return std::any_of(data.kinds.begin(), data.kinds.end(),
                       [&](const auto& k) { return k.second.difference && k.second.dims == kind->second.dims; });
  };
  std::deque<PlanSpec> specs;  // each read spec lives until the question is read
  std::vector<std::tuple<const std::vector<Node>*, const PlanSpec*, CandidateReading>> read;
  // Each plan is read as a capability of its own, side by side, with its earlier calls read
  // as one with it.
  std::vector<const eng::ProcedureSpec*> plan_specs;
  std::vector<std::vector<std::string>> joined;
  for (const std::vector<Node>& plan : planner.plans) {
    plan_specs.push_back(&specs.emplace_back(plan_spec(calls, plan)).spec);
    std::vector<std::string>& keys = joined.emplace_back();
    for (size_t n = 1; n < plan.size(); ++n) keys.push_back(calls.calls[plan[n].call].spec.key);
  }
  // What the question's words say of a plan is known before it is read: a plan they rule
  // out is not read, as no reading of it could be kept.
  auto words_allow = [&](const std::vector<Node>& plan) {
    if (!turned_calls_hold(calls, plan, question_words)) return false;
    // "A compressive stress of 180 MPa" is a negative stress the value read does not carry:
    // as for the formula read alone, no answer rather than one with the wrong sign.
    return std::none_of(plan.begin(), plan.end(), [&](const Node& n) {
      return std::any_of(calls.calls[n.call].sign_stems.begin(), calls.calls[n.call].sign_stems.end(),
                         [&](const std::string& stem) { return writes_stem(stem); });
    });
  };
  std::vector<char> allowed(planner.plans.size(), 0);
  std::vector<size_t> to_read;
  for (size_t p = 0; p < planner.plans.size(); ++p) {
    allowed[p] = words_allow(planner.plans[p]);
    if (debug || allowed[p]) to_read.push_back(p);
  }
  std::vector<CandidateReading> readings(planner.plans.size());
  if (to_read.size() == planner.plans.size()) {
    readings = read_procedures_apart(data, index, plan_specs, tokens, &joined);
  } else if (!to_read.empty()) {
    std::vector<const eng::ProcedureSpec*> kept_specs;
    std::vector<std::vector<std::string>> kept_joined;
    for (const size_t p : to_read) {
      kept_specs.push_back(plan_specs[p]);
      kept_joined.push_back(joined[p]);
    }
    std::vector<CandidateReading> kept = read_procedures_apart(data, index, kept_specs, tokens, &kept_joined);
    for (size_t k = 0; k < to_read.size(); ++k) readings[to_read[k]] = std::move(kept[k]);
  }
  for (size_t p = 0; p < planner.plans.size(); ++p) {
    if (!debug && !allowed[p]) continue;
    const std::vector<Node>& plan = planner.plans[p];
    const PlanSpec& spec = specs[p];
    CandidateReading r = std::move(readings[p]);
    if (debug) {
      std::string line = "steps";
      for (const Node& n : plan) line += " " + calls.calls[n.call].spec.key + "." + calls.calls[n.call].spec.outputs[n.output].symbol;
      line += ": " + format_debug_line(r);
      std::fwrite(line.data(), 1, line.size(), stderr);
    }
    const Call& last = calls.calls[plan[0].call];
    if (!r.complete() || r.main_result_unnamed || !r.target || !r.from_data.empty()) continue;
    if (!allowed[p]) continue;
    // An optional input of a procedure left at its default is an assumption the question
    // did not make (the effective masses of a semiconductor it does not name).
    bool defaulted = false;
    for (size_t n = 0; n < plan.size(); ++n) {
      const Call& c = calls.calls[plan[n].call];
      if (c.formula) continue;
      for (size_t i = 0; i < c.spec.inputs.size(); ++i) {
        const eng::InputSpec& in = c.spec.inputs[i];
        const std::string& symbol = spec.symbols[n][i];
        if (in.required || !is_number_input(in) || symbol.empty()) continue;
        if (std::none_of(r.inputs.begin(), r.inputs.end(), [&](const eng::GivenInput& g) { return g.first == symbol; }))
          defaulted = true;
      }
    }
    if (defaulted) continue;
    auto of_last = [&](const std::string& symbol) {
      return std::any_of(last.spec.outputs.begin(), last.spec.outputs.end(),
                         [&](const eng::OutputSpec& o) { return o.symbol == symbol; });
    };
    if (!of_last(*r.target)) {
      // "the spacing, then the lattice parameter": a question that asks the results in
      // turn asks the last call's too, by name: the one result of it the question names.
      bool earlier = false;
      for (size_t n = 1; n < plan.size(); ++n)
        earlier |= calls.calls[plan[n].call].spec.outputs[plan[n].output].symbol == *r.target;
      const eng::OutputSpec* asked = nullptr;
      size_t named_results = 0;
      for (const eng::OutputSpec& o : last.spec.outputs)
        if (passes_on(last.spec, o) && named(last, o)) {
          asked = &o;
          ++named_results;
        }
      if (!earlier || named_results != 1) continue;
      r.target = asked->symbol;
    }
    if (asks_change && std::any_of(last.spec.outputs.begin(), last.spec.outputs.end(), [&](const eng::OutputSpec& o) {
          return o.symbol == *r.target && end_point(o);
        }))
      continue;
    read.emplace_back(&plan, &spec, std::move(r));
  }
  if (read.empty()) return std::nullopt;

  std::vector<PlanRun> runs;
  for (const auto& [plan, spec, reading] : read) {
    runs.push_back(run_plan(model, calls, *plan, spec->symbols, reading));
    if (!runs.back().solved) break;
  }
  // A plan whose call is refused says why, as its call's reply does.
  const PlanRun& first = runs[0];
  const PlanRun* refused = nullptr;
  for (const PlanRun& r : runs)
    if (!r.solved) refused = &r;
  const PlanRun* disagrees = nullptr;
  if (!refused)
    for (const PlanRun& r : runs)
      if (!same_value(r.steps.back().value, first.steps.back().value) || r.steps.back().unit != first.steps.back().unit) {
        disagrees = &r;
        break;
      }

  const PlanRun& shown = refused ? *refused : first;
  const Step& last = shown.steps.back();
  json::Array steps;
  for (const Step& s : shown.steps) steps.push_back(step_json(s));
  json::Object o;
  o.emplace_back("capability", json::Value::string(last.call->spec.key));
  o.emplace_back("name", json::Value::string(last.call->spec.name));
  o.emplace_back("kind", json::Value::string(last.call->formula ? "formula" : "procedure"));
  o.emplace_back("inputs", json::Value::object(steps.back().find("inputs")->members()));
  o.emplace_back("target", json::Value::string(last.symbol));
  o.emplace_back("reading", json::Value::string("steps"));
  if (disagrees) {
    o.emplace_back("outcome", json::Value::string(std::string(eng::kAmbiguous)));
    o.emplace_back("message", json::Value::string("This question can be answered in steps in two ways that give different values: " +
                                                  plan_words(first) + "; or " + plan_words(*disagrees) + ". Choose one."));
    json::Array plans;
    for (const PlanRun* r : {&first, disagrees}) {
      json::Array keys;
      for (const Step& s : r->steps) keys.push_back(json::Value::string(s.call->spec.key));
      plans.push_back(json::Value::array(std::move(keys)));
    }
    o.emplace_back("plans", json::Value::array(std::move(plans)));
    o.emplace_back("steps", json::Value::array(std::move(steps)));
    return json::Value::object(std::move(o));
  }
  const json::Value* outcome = last.reply.find("outcome");
  o.emplace_back("outcome", outcome ? *outcome : json::Value::string(std::string(eng::kInternalError)));
  if (refused) {
    const json::Value* message = last.reply.find("message");
    o.emplace_back("message", json::Value::string("Step " + std::to_string(shown.steps.size()) + " of the plan (" +
                                                  last.call->spec.name + "): " + (message ? message->text() : std::string())));
  } else {
    o.emplace_back("message", json::Value::string("In " + std::to_string(shown.steps.size()) + " steps: " + plan_words(shown) + "."));
  }
  const json::Value* answer = last.reply.find("answer");
  if (answer) o.emplace_back("answer", *answer);
  o.emplace_back("steps", json::Value::array(std::move(steps)));
  return json::Value::object(std::move(o));
}

}  // namespace zy::ask
