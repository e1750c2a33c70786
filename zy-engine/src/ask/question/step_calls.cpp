#include "ask/question/step_calls.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

#include "ask/question/relation_reading.h"
#include "ask/question/relation_reading_shared.h"
#include "ask/search/index_cache.h"
#include "ask/words/content_words.h"
#include "ask/words/vocabulary.h"
#include "units/symbol_unit.h"

namespace zy::ask::steps {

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

namespace {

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
    c.input_roles.push_back(sym.role);
    std::vector<std::string>& others = c.input_other_role_phrases.emplace_back();
    for (const auto& [phrase, label] : data.labels)
      if (label.kind == sym.kind && label.role != sym.role) others.push_back(phrase);
    std::sort(others.begin(), others.end());
    std::vector<std::string>& role = c.input_role_words.emplace_back();
    const bool shared = std::any_of(relation.symbols.begin(), relation.symbols.end(), [&](const eng::RelationSymbol& o) {
      return &o != &sym && o.role == sym.role;
    });
    const json::Value* roles = data.terms.is_object() ? data.terms.find("role_words") : nullptr;
    const json::Value* words = roles && roles->is_object() && !sym.role.empty() && !shared ? roles->find(sym.role) : nullptr;
    if (words && words->is_array())
      for (const json::Value& w : words->items())
        if (w.is_string()) role.push_back(normalize_word(w.text()));
  }
  for (const eng::RelationSymbol& sym : relation.symbols)
    if (std::optional<std::string> stem = sign_word_stem(sym.desc)) c.sign_stems.push_back(std::move(*stem));
  c.required_tags = relation.requires_;
  eng::OutputSpec out;
  out.symbol = solved.name;
  out.kind = solved.kind;
  out.meaning = solved.desc;
  out.words = symbol_phrases(data, solved);
  s.outputs.push_back(std::move(out));
  return c;
}

// A procedure run backwards from one of its results of a kind, for one of its number inputs
// of a kind: the atomic radius from the lattice parameter of a structure, where the model
// writes the lattice parameter from the radius; the density from the lattice parameter, the
// structure and the atomic weight, where it writes the lattice parameter from the density.
// Every number input must be required (an optional one is another way of stating a required
// one, and a result then says no one input), and a procedure of more than a few number inputs
// does not turn: the plan search stays small, and a backwards call is taken only where an
// earlier call gives its result (see backwards_fed).
constexpr size_t kMostTurnedInputs = 3;

std::vector<Call> backwards_calls(const eng::ModelData& data, const eng::ProcedureSpec& p) {
  std::vector<Call> calls;
  std::vector<const eng::InputSpec*> numbers;
  for (const eng::InputSpec& in : p.inputs) {
    if (!is_number_input(in)) continue;
    if (!in.required) return calls;
    numbers.push_back(&in);
  }
  if (numbers.size() > kMostTurnedInputs) return calls;
  for (const eng::InputSpec* unknown : numbers) {
    if (dimensionless_kind(data, unknown->kind) || !data.kinds.count(unknown->kind)) continue;
    for (const eng::OutputSpec& out : p.outputs) {
      if (dimensionless_kind(data, out.kind) || !data.kinds.count(out.kind) || !passes_on(p, out)) continue;
      Call c = procedure_call(p);
      c.backwards = true;
      c.from_output = out.symbol;
      c.spec.inputs.clear();
      for (const eng::InputSpec& in : p.inputs)
        if (&in != unknown) c.spec.inputs.push_back(in);
      c.spec.inputs.push_back(eng::stated_output_input(out));  // last: the plan search finds it there
      eng::OutputSpec found;
      found.symbol = unknown->symbol;
      found.kind = unknown->kind;
      found.meaning = unknown->meaning;
      found.words = unknown->words;
      c.spec.outputs.assign(1, std::move(found));
      calls.push_back(std::move(c));
    }
  }
  return calls;
}

CallIndex build_index(const eng::ModelData& data) {
  CallIndex index;
  for (const eng::ProcedureSpec& p : data.procedures) index.calls.push_back(procedure_call(p));
  for (const eng::ProcedureSpec& p : data.procedures)
    for (Call& c : backwards_calls(data, p)) index.calls.push_back(std::move(c));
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
  std::vector<std::string> once_kinds, once_roles;
  if (const json::Value* once = relations::member(data.terms, "stated_once_in_steps", json::Type::Object))
    for (const auto& [field, into] : {std::pair{"kinds", &once_kinds}, std::pair{"roles", &once_roles}})
      if (const json::Value* list = relations::member(*once, field, json::Type::Array))
        for (const json::Value& v : list->items())
          if (v.is_string()) into->push_back(v.text());
  for (const Call& c : index.calls) {
    const size_t n = c.spec.inputs.size();
    std::vector<char>& once = index.input_once.emplace_back(n, 0);
    std::vector<uint16_t>& own = index.own_from.emplace_back(n + 1, 0);
    std::vector<int32_t>& at = index.input_dims_at.emplace_back(n, -1);
    for (size_t i = 0; i < n; ++i) {
      const eng::InputSpec& in = c.spec.inputs[i];
      once[i] = std::find(once_kinds.begin(), once_kinds.end(), in.kind) != once_kinds.end() ||
                (c.formula && i < c.input_roles.size() &&
                 std::find(once_roles.begin(), once_roles.end(), c.input_roles[i]) != once_roles.end());
      if (const std::optional<eng::Dimensions>& dims = c.input_dims[i]) {
        auto found = std::find(index.dims.begin(), index.dims.end(), *dims);
        if (found == index.dims.end()) found = index.dims.insert(index.dims.end(), *dims);
        at[i] = static_cast<int32_t>(found - index.dims.begin());
      }
    }
    for (size_t i = n; i-- > 0;)
      own[i] = static_cast<uint16_t>(own[i + 1] + (c.spec.inputs[i].required && c.input_number[i] && !once[i] ? 1 : 0));
    std::vector<int32_t>& role_at = index.input_role_at.emplace_back(n, -1);
    for (size_t i = 0; i < n && c.formula && i < c.input_roles.size(); ++i) {
      const std::string& role = c.input_roles[i];
      if (role.empty()) continue;
      auto found = std::find(index.roles.begin(), index.roles.end(), role);
      if (found == index.roles.end()) found = index.roles.insert(index.roles.end(), role);
      role_at[i] = static_cast<int32_t>(found - index.roles.begin());
    }
    index.counts_at.push_back(static_cast<uint32_t>(index.input_counts));
    index.input_counts += n + 1;
  }
  return index;
}

}  // namespace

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

// The head noun of a meaning ("density" of "theoretical density", "radius" of "atomic
// radius of the metal"), normalised; empty where it has none.
std::string head_noun(std::string_view meaning) {
  for (std::string_view cut : {" (", " in ", " of ", ";", ","})
    if (const size_t at = meaning.find(cut); at != std::string_view::npos) meaning = meaning.substr(0, at);
  const std::vector<std::string> words = content_words(meaning);
  return words.empty() ? std::string() : normalize_word(words.back());
}

// Whether one capability run forwards holds every quantity the plan takes as stated and
// the one it gives: the question is then that capability's, asked forwards or backwards,
// which the reader reads as such or leaves unanswered. A way round through other calls
// answers what that capability was not asked (an atomic weight from a density and an
// atomic radius, through the lattice parameter). A quantity is the capability's where it
// has one of the same kind that names it alike (the same quantity words or head noun).
bool one_capability_holds(const CallIndex& index, const std::vector<Node>& plan) {
  struct Quantity {
    const std::string* kind;
    const std::vector<std::string>* words;
    std::string head;
  };
  std::vector<Quantity> needed;
  const Call& last = index.calls[plan[0].call];
  const eng::OutputSpec& asked = last.spec.outputs[plan[0].output];
  needed.push_back({&asked.kind, &last.output_words[plan[0].output], head_noun(asked.meaning)});
  for (size_t n = 0; n < plan.size(); ++n) {
    const Call& c = index.calls[plan[n].call];
    for (size_t i = 0; i < c.spec.inputs.size(); ++i) {
      const bool fed = std::any_of(plan.begin() + 1, plan.end(),
                                   [&](const Node& m) { return m.into_node == n && m.into_input == i; });
      if (fed || !c.input_number[i] || !c.spec.inputs[i].required) continue;
      needed.push_back({&c.spec.inputs[i].kind, &c.input_words[i], head_noun(c.spec.inputs[i].meaning)});
    }
  }
  auto holds = [&](const Quantity& q, const std::string& kind, const std::vector<std::string>& words,
                   std::string_view meaning) {
    if (kind != *q.kind) return false;
    if (same_quantity(*q.words, words)) return true;
    return !q.head.empty() && head_noun(meaning) == q.head;
  };
  for (const Call& c : index.calls) {
    if (c.formula || c.backwards) continue;
    const bool all = std::all_of(needed.begin(), needed.end(), [&](const Quantity& q) {
      for (size_t i = 0; i < c.spec.inputs.size(); ++i)
        if (holds(q, c.spec.inputs[i].kind, c.input_words[i], c.spec.inputs[i].meaning)) return true;
      for (size_t o = 0; o < c.spec.outputs.size(); ++o)
        if (holds(q, c.spec.outputs[o].kind, c.output_words[o], c.spec.outputs[o].meaning)) return true;
      return false;
    });
    if (all) return true;
  }
  return false;
}

}  // namespace zy::ask::steps
