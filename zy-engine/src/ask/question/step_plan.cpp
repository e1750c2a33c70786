#include "ask/question/step_plan.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "ask/numbers/index_notation.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/question/procedure_reading.h"
#include "ask/question/relation_reading_shared.h"
#include "ask/question/relation_symbols.h"
#include "ask/question/step_calls.h"
#include "ask/question/step_runs.h"
#include "ask/reader.h"
#include "ask/reading_pool.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/words/vocabulary.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask {

using namespace steps;

namespace {

constexpr size_t kMostPlans = 64;  // plans read against the question; more is a question too loose to plan

// Stems of the words of English that say a quantity went down or may have ("loses 50 kJ",
// "gives up", "drops by 5 K"): a value read after them is its magnitude, so a change a
// formula is solved for from it would come out with the wrong sign. The field's words that
// say so ("cools", "contracts by 2 mm") are the model's ("stems_of_a_fall").
constexpr std::string_view kDecreaseStems[] = {"lose",  "lost",    "drop", "fall",   "fell", "decreas", "lower", "reduc",
                                               "remov", "shorten", "give", "gave",   "withdr", "drawn", "out"};

// Stems of the words of English that say a quantity went up ("gains 50 kJ", "lengthen by
// 3 mm"), and the field's in the model ("stems_of_a_rise": "heated", "absorbs"): a change a
// formula is solved for from magnitudes is passed on only where the question says which way
// it went, and says it went up.
constexpr std::string_view kIncreaseStems[] = {"rise", "rising",  "rose",   "raise",    "receiv", "gain",
                                               "increas", "lengthen", "longer", "supplied", "added"};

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
  // The roles whose symbols take a value only where the question writes one of their
  // phrases (terms' "named_roles") and this question writes none: as for a formula read
  // alone, such an input is never a stated one, so no plan is tried that states it.
  // By the index's roles, whether each is one of those.
  std::vector<char> role_unnamed;
  // For each of the index's dimensions, which of `stated_dims` it is (-1: none).
  std::vector<int32_t> stated_slot;

  bool can_be_stated(const Call& c, size_t input) const {
    if (!c.input_number[input]) return true;
    const size_t ci = static_cast<size_t>(&c - index.calls.data());
    if (const int32_t role = index.input_role_at[ci][input]; role >= 0 && role_unnamed[static_cast<size_t>(role)]) return false;
    if (c.input_dimensionless[input]) return true;
    const int32_t at = index.input_dims_at[ci][input];
    return at < 0 || stated_slot[static_cast<size_t>(at)] >= 0;
  }

  bool fed(const std::vector<Node>& plan, size_t node, size_t input) const {
    for (size_t i = 1; i < plan.size(); ++i)
      if (plan[i].into_node == node && plan[i].into_input == input) return true;
    return false;
  }

  // A procedure run backwards runs from a result an earlier call gives: from a stated result
  // the question is the capability's own asked backwards, which the reader reads first, and
  // a way round through it reads a stated value as another quantity's (a Burgers vector
  // taken back to a cell, on to a density).
  bool backwards_fed(const std::vector<Node>& plan) const {
    for (size_t n = 0; n < plan.size(); ++n) {
      const Call& c = index.calls[plan[n].call];
      if (c.backwards && !fed(plan, n, c.spec.inputs.size() - 1)) return false;
    }
    return true;
  }

  // A plan gives each quantity once: a spacing taken to a lattice parameter and back to a
  // spacing is a way round, never a step towards the asked quantity.
  // Nor one it takes as stated: a cell edge stated, taken to a spacing and back, is no
  // step either.
  bool gives_each_once(const std::vector<Node>& plan) const {
    for (size_t n = 0; n < plan.size(); ++n) {
      const std::vector<std::string>& gives = index.calls[plan[n].call].output_words[plan[n].output];
      for (size_t m = 0; m < n; ++m)
        if (same_quantity(gives, index.calls[plan[m].call].output_words[plan[m].output])) return false;
      for (size_t m = 0; m < plan.size(); ++m) {
        const Call& other = index.calls[plan[m].call];
        for (size_t i = 0; i < other.spec.inputs.size(); ++i)
          if (other.input_number[i] && !fed(plan, m, i) && same_quantity(other.input_words[i], gives)) return false;
      }
    }
    return true;
  }

  // An input of a difference of a kind other than a temperature may take it from the two
  // values it lies between ("faces at 1.2 and 0.4 kg/m³"), as the reader reads them.
  bool takes_a_pair(const Call& c, size_t input) const {
    static const eng::Dimensions kTemperature = eng::parse_unit("K")->dims;
    const std::optional<eng::Dimensions>& dims = c.input_dims[input];
    if (!c.input_number[input] || !dims || *dims == kTemperature) return false;
    const auto kind = data.kinds.find(c.spec.inputs[input].kind);
    return kind != data.kinds.end() && kind->second.difference;
  }

  // Whether input `i` of node `n` is one the plan reads as an earlier node's unfed input:
  // the same symbol of the same quantity, which the plan's reading places once
  // (plan_spec): a constant that two formulas of one law both take is stated once (the
  // index's `input_once`). Any other quantity two calls take is stated for each, as a state
  // a later call sees again is no step towards the asked one.
  bool shared_earlier(const std::vector<Node>& plan, size_t n, size_t i) const {
    if (!index.input_once[plan[n].call][i]) return false;
    const Call& c = index.calls[plan[n].call];
    const eng::InputSpec& in = c.spec.inputs[i];
    for (size_t m = 0; m < n; ++m) {
      const Call& other = index.calls[plan[m].call];
      for (size_t j = 0; j < other.spec.inputs.size(); ++j) {
        const eng::InputSpec& o = other.spec.inputs[j];
        if (o.symbol == in.symbol && o.kind == in.kind && o.type == in.type && !fed(plan, m, j) &&
            other.input_words[j] == c.input_words[i])
          return true;
      }
    }
    return false;
  }

  // Every stated value has an input of its kind to go to, and every input the plan needs
  // stated has a value to come from; an input two calls share is stated once.
  bool fits_stated(const std::vector<Node>& plan) const {
    std::vector<size_t> needed(stated_dims.size(), 0);
    std::vector<char> covered(stated_dims.size(), 0);
    size_t needed_all = 0, room = 0;
    for (size_t n = 0; n < plan.size(); ++n) {
      const Call& c = index.calls[plan[n].call];
      for (size_t i = 0; i < c.spec.inputs.size(); ++i) {
        if (fed(plan, n, i) || shared_earlier(plan, n, i)) continue;
        ++room;
        const eng::InputSpec& in = c.spec.inputs[i];
        if (takes_a_pair(c, i)) ++room;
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

  // The required inputs the plan so far leaves to stated values, all and of each stated
  // value's dimensions: they only grow as the plan grows, so a plan that already needs more
  // values than the question states is no start of one that fits (fits_stated).
  size_t needed_all = 0;
  std::vector<size_t> needed_of_dims;

  // For each input of a call, how many from it on only a call can fill: required inputs
  // no stated value can (can_be_stated), and the result a backwards call turns from.
  // Worked out for this question once, before the search (fill_fed_counts), and only read
  // while the threads search side by side.
  const std::vector<uint16_t>* fed_counts = nullptr;
  const uint16_t* fed_from(uint32_t call) const { return fed_counts->data() + index.counts_at[call]; }
  void fill_fed_counts(std::vector<uint16_t>& counts) const {
    counts.assign(index.input_counts, 0);
    for (uint32_t ci = 0; ci < index.calls.size(); ++ci) {
      const Call& c = index.calls[ci];
      uint16_t* own = counts.data() + index.counts_at[ci];
      const size_t n = c.spec.inputs.size();
      for (size_t i = n; i-- > 0;) {
        const bool must = (c.backwards && i + 1 == n) || (c.spec.inputs[i].required && !can_be_stated(c, i));
        own[i] = static_cast<uint16_t>(own[i + 1] + (must ? 1 : 0));
      }
    }
  }

  // Input `input` of node `node` left to a stated value, and the plan searched on from there.
  void state(std::vector<Node>& plan, size_t node, size_t input) {
    const Call& c = index.calls[plan[node].call];
    const eng::InputSpec& in = c.spec.inputs[input];
    if (!in.required || !c.input_number[input] || shared_earlier(plan, node, input)) return expand(plan, node, input + 1);
    size_t d = stated_dims.size();
    if (const int32_t at = index.input_dims_at[plan[node].call][input]; at >= 0 && stated_slot[static_cast<size_t>(at)] >= 0)
      d = static_cast<size_t>(stated_slot[static_cast<size_t>(at)]);
    if (needed_all + 1 > stated_count || (d < stated_dims.size() && needed_of_dims[d] + 1 > stated_of_dims[d])) return;
    ++needed_all;
    if (d < stated_dims.size()) ++needed_of_dims[d];
    expand(plan, node, input + 1);
    --needed_all;
    if (d < stated_dims.size()) --needed_of_dims[d];
  }

  void expand(std::vector<Node>& plan, size_t node, size_t input) {
    if (too_many) return;
    if (node == plan.size()) {
      if (plan.size() > 1 && backwards_fed(plan) && gives_each_once(plan) && fits_stated(plan)) {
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
    // A backwards call's last input, the result it turns from, is fed or the plan is none
    // (backwards_fed): the search does not go on without it.
    const bool must_be_fed = c.backwards && input + 1 == c.spec.inputs.size();
    if (!must_be_fed && (!in.required || can_be_stated(c, input))) state(plan, node, input);
    if (plan.size() >= kMostPlanCalls) return;
    const std::vector<Feeder>& feeders = index.feeders[plan[node].call][input];
    if (feeders.empty()) return;
    // Whether the plan with a feeder's call added, searched on from the next input, may
    // still fit the stated values: each input not yet decided takes one of its own unless a
    // call still to come feeds it, and the calls still to come feed one input each. The
    // nodes already there count the same for every feeder, so they are summed once.
    size_t own = 0, to_feed = 0;
    for (size_t n = node; n < plan.size(); ++n) {
      const size_t from = n == node ? input + 1 : 0;
      own += index.own_from[plan[n].call][from];
      to_feed += fed_from(plan[n].call)[from];
    }
    const size_t to_come = kMostPlanCalls - (plan.size() + 1);
    for (const Feeder& f : feeders) {
      if (!changes && index.calls[f.call].turned_change) continue;
      const uint32_t key = index.calls[f.call].key_id;
      if (std::any_of(plan.begin(), plan.end(), [&](const Node& n) { return index.calls[n.call].key_id == key; }))
        continue;
      const size_t own_with = own + index.own_from[f.call][0];
      if (to_feed + fed_from(f.call)[0] > to_come || needed_all + (own_with > to_come ? own_with - to_come : 0) > stated_count)
        continue;
      plan.push_back(Node{f.call, static_cast<uint32_t>(node), static_cast<uint32_t>(input), f.output});
      expand(plan, node, input + 1);
      plan.pop_back();
    }
  }
};

// The symbol an arrow at the end of the question points at ("... → t"), as written; empty
// where the question ends otherwise. The arrow may point at it for a value stated after it
// ("→ t for x = 0.5 mm?"): that value is one more the plan places, the symbol still the asked.
std::string arrowed_symbol(const std::vector<Token>& tokens) {
  size_t last = tokens.size();
  while (last > 0 && tokens[last - 1].kind == TokenKind::Mark && tokens[last - 1].raw != "→") --last;
  if (last >= 2 && tokens[last - 1].kind == TokenKind::Word && arrow_ends_at(tokens, last - 2)) return tokens[last - 1].raw;
  // "→ |b|": the bars of a magnitude around the symbol name it as the symbol alone would.
  auto bar = [&](size_t at) { return at < tokens.size() && tokens[at].kind == TokenKind::Mark && tokens[at].raw == "|"; };
  if (last >= 3 && tokens[last - 1].kind == TokenKind::Word && bar(last - 2) && bar(last) && arrow_ends_at(tokens, last - 3))
    return tokens[last - 1].raw;
  // "→ t for x = 0.5 mm": the arrow read as it would be where the question ended at its
  // symbol, then "for" or "at" and one value with nothing after it.
  for (size_t link = 2; link + 1 < last; ++link) {
    if (tokens[link].kind != TokenKind::Word || (tokens[link].text != "for" && tokens[link].text != "at")) continue;
    if (tokens[link - 1].kind != TokenKind::Word || !arrow_ends_at(std::span(tokens).first(link), link - 2)) continue;
    size_t numbers = 0;
    for (size_t at = link + 1; at < last; ++at) numbers += tokens[at].kind == TokenKind::Number ? 1 : 0;
    return numbers == 1 ? tokens[link - 1].raw : std::string();
  }
  return std::string();
}

// Drops the items marked, keeping the others in their order.
template <class T>
void drop_marked(std::vector<T>& items, const std::vector<char>& marked) {
  size_t kept = 0;
  for (size_t k = 0; k < items.size(); ++k)
    if (!marked[k]) {
      if (kept != k) items[kept] = std::move(items[k]);
      ++kept;
    }
  items.resize(kept);
}

}  // namespace

std::optional<json::Value> answer_in_steps(const eng::Model& model, const SearchIndex& index,
                                           const std::vector<Token>& tokens) {
  const eng::ModelData& data = model.data;
  const CallIndex& calls = call_index(data);
  WordSet question;
  for (const std::string& piece : question_word_pieces(tokens)) question.insert(normalize_word(piece));

  auto writes_stem = [&](std::string_view stem) {
    return std::any_of(tokens.begin(), tokens.end(),
                       [&](const Token& t) { return t.kind == TokenKind::Word && t.text.starts_with(stem); });
  };
  auto writes_any = [&](std::span<const std::string_view> own, std::string_view kind) {
    const std::span<const std::string> field = field_word_list(kind);
    return std::any_of(own.begin(), own.end(), writes_stem) || std::any_of(field.begin(), field.end(), writes_stem);
  };
  Planner planner{data, calls};
  planner.role_unnamed.assign(calls.roles.size(), 0);
  if (const json::Value* roles = relations::member(data.terms, "named_roles", json::Type::Object)) {
    const std::vector<std::string> pieces = question_word_pieces(tokens);
    for (const json::Member& role : roles->members()) {
      if (!role.second.is_array()) continue;
      const bool written = std::any_of(role.second.items().begin(), role.second.items().end(), [&](const json::Value& p) {
        return p.is_string() && relations::occurs_or_prefixes(model_phrase_words(p.text()), pieces);
      });
      if (written) continue;
      if (const auto at = std::find(calls.roles.begin(), calls.roles.end(), role.first); at != calls.roles.end())
        planner.role_unnamed[static_cast<size_t>(at - calls.roles.begin())] = 1;
    }
  }
  planner.changes = writes_any(kIncreaseStems, "stems_of_a_rise") && !writes_any(kDecreaseStems, "stems_of_a_fall");
  // A value is counted of its unit's kind, or a plan needing two values of it would seem to
  // lack one.
  const StatedUnits stated = stated_units(tokens);
  planner.stated_count = stated.count;
  for (const eng::Dimensions& dims : stated.dims) {
    auto at_dims = std::find(planner.stated_dims.begin(), planner.stated_dims.end(), dims);
    if (at_dims == planner.stated_dims.end()) {
      planner.stated_dims.push_back(dims);
      planner.stated_of_dims.push_back(1);
    } else {
      ++planner.stated_of_dims[static_cast<size_t>(at_dims - planner.stated_dims.begin())];
    }
  }
  const std::vector<char>& in_unit = stated.in_unit;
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
  // A result is named by the question's words, not by the units of its values: "0.1241 nm"
  // names no "atoms per nm^2".
  WordSet naming;
  for (size_t at = 0; at < tokens.size(); ++at)
    if (tokens[at].kind == TokenKind::Word && !in_unit[at])
      for (const std::string& piece : question_word_pieces(std::span(tokens).subspan(at, 1)))
        naming.insert(normalize_word(piece));
  // "→ ΔL", "→ λ": the arrowed symbol as a question writes the output's, its Greek letter or
  // the "Δ" of a change, or as the output lists it.
  auto arrowed_names = [&](const eng::OutputSpec& o) {
    if (arrowed.empty()) return false;
    if (o.symbol == arrowed || (!o.display.empty() && o.display == arrowed)) return true;
    const std::vector<std::string> spellings = symbol_spellings(o.symbol);
    return std::find(spellings.begin(), spellings.end(), arrowed) != spellings.end() ||
           std::find(o.symbols.begin(), o.symbols.end(), arrowed) != o.symbols.end();
  };
  auto named = [&](const Call& c, const eng::OutputSpec& o) {
    if (arrowed_names(o)) return true;
    const size_t oi = static_cast<size_t>(&o - c.spec.outputs.data());
    auto whole = [&](const std::vector<std::string>& words) {
      return std::all_of(words.begin(), words.end(), [&](const std::string& w) { return naming.count(w) > 0; });
    };
    if (std::any_of(c.output_phrases[oi].begin(), c.output_phrases[oi].end(), whole)) return true;
    const std::string& head = c.output_heads[oi];
    return !head.empty() && question.count(head) > 0 && unqualified.count(head) > 0;
  };
  for (const eng::Dimensions& dims : calls.dims) {
    const auto at = std::find(planner.stated_dims.begin(), planner.stated_dims.end(), dims);
    planner.stated_slot.push_back(at == planner.stated_dims.end() ? -1 : static_cast<int32_t>(at - planner.stated_dims.begin()));
  }
  std::vector<uint16_t> fed_counts;
  planner.fill_fed_counts(fed_counts);
  planner.fed_counts = &fed_counts;
  // Only the calls the question's words may name are looked at, each call once.
  std::vector<char> may_be_named(calls.calls.size(), 0);
  for (const std::string& w : question)
    if (const auto it = calls.naming_words.find(w); it != calls.naming_words.end())
      for (const uint32_t ci : it->second) may_be_named[ci] = 1;
  if (!arrowed.empty())
    for (uint32_t ci = 0; ci < calls.calls.size(); ++ci)
      for (const eng::OutputSpec& o : calls.calls[ci].spec.outputs)
        if (arrowed_names(o)) may_be_named[ci] = 1;
  std::vector<uint32_t> roots;
  for (uint32_t ci = 0; ci < calls.calls.size(); ++ci) {
    if (!may_be_named[ci]) continue;
    const Call& c = calls.calls[ci];
    if (c.turned_change && !planner.changes) continue;
    if (std::none_of(c.spec.outputs.begin(), c.spec.outputs.end(), [&](const eng::OutputSpec& o) { return named(c, o); }))
      continue;
    roots.push_back(ci);
  }
  // The plans from each last call are searched apart, side by side, each thread with a
  // planner of its own, and joined in the calls' order: the plans one search would find, in
  // its order, and too many where it would have found more than it keeps.
  std::vector<std::vector<std::vector<Node>>> found(roots.size());
  std::vector<char> overflowed(roots.size(), 0);
  read_side_by_side(roots.size(), reading_helpers(), [&](bool, const NextIndex& next) {
    std::optional<Planner> own;
    for (size_t r = next(); r < roots.size(); r = next()) {
      if (!own) own.emplace(planner);
      own->plans.clear();
      own->too_many = false;
      own->needed_all = 0;
      own->needed_of_dims.assign(own->stated_dims.size(), 0);
      std::vector<Node> plan{Node{roots[r], 0, 0, 0}};
      own->expand(plan, 0, 0);
      found[r] = std::move(own->plans);
      overflowed[r] = own->too_many ? 1 : 0;
    }
  });
  for (size_t r = 0; r < roots.size() && !planner.too_many; ++r) {
    for (std::vector<Node>& plan : found[r]) {
      if (planner.plans.size() == kMostPlans) {
        planner.too_many = true;
        break;
      }
      planner.plans.push_back(std::move(plan));
    }
    if (overflowed[r]) planner.too_many = true;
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
  // A procedure run backwards where a formula gives the same quantity in the same place of
  // an otherwise same plan adds a reading and no answer: the formula's plan is read alone.
  // Not where the question writes a plane by its indices: the procedure takes them as
  // written, the formula only the sum of their squares.
  const bool writes_indices = std::any_of(tokens.begin(), tokens.end(), [&](const Token& t) {
    return t.kind == TokenKind::Mark && index_notation_at(tokens, static_cast<size_t>(&t - tokens.data())).has_value();
  });
  auto stands_in = [&](const std::vector<Node>& a, const std::vector<Node>& b) {
    if (writes_indices || a.size() != b.size()) return false;
    bool backwards = false;
    for (size_t n = 0; n < a.size(); ++n) {
      if (a[n].call == b[n].call) continue;
      const Call& x = calls.calls[a[n].call];
      const Call& y = calls.calls[b[n].call];
      if (!x.backwards || y.backwards || a[n].into_node != b[n].into_node ||
          !same_quantity(x.output_words[a[n].output], y.output_words[b[n].output]))
        return false;
      backwards = true;
    }
    return backwards;
  };
  std::vector<std::vector<Node>> kept_plans;
  for (const std::vector<Node>& plan : planner.plans)
    if (std::none_of(planner.plans.begin(), planner.plans.end(),
                     [&](const std::vector<Node>& other) { return stands_in(plan, other); }))
      kept_plans.push_back(plan);
  planner.plans = std::move(kept_plans);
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
  std::vector<char> asked_in_turn;  // per plan read: its last result asked after the one named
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
  // The situations the question's words state, by the terms' context phrases.
  const std::vector<std::string> pieces = question_word_pieces(tokens);
  const std::shared_ptr<const relations::RelationTables> tables = relations::shared_tables(data);
  auto situation_said = [&](const std::string& tag) { return relations::situation_stated(*tables, tag, pieces); };
  // "the (211) reflection": a plane written by its indices is no value a plan's reading
  // places, but a formula that takes the sum of the squared indices of a cubic plane takes
  // it of the one plane the question writes (every plane it writes having one sum).
  size_t planes = 0;
  std::optional<int64_t> plane_sum;
  bool one_plane_sum = true;
  for (size_t at = 0; at < tokens.size(); ++at) {
    if (tokens[at].kind != TokenKind::Mark) continue;
    const std::optional<IndexNotation> notation = index_notation_at(tokens, at);
    if (!notation) continue;
    ++planes;
    const std::optional<int64_t> sum = cubic_plane_square_sum(tokens, at);
    if (!sum || (plane_sum && *plane_sum != *sum)) one_plane_sum = false;
    if (sum) plane_sum = sum;
    at += notation->tokens_used - 1;
  }
  std::string sum_role;
  if (const auto label = data.labels.find(relations::text_member(data.terms, "index_square_sum_label"));
      label != data.labels.end())
    sum_role = label->second.role;
  // "λ = 0.15406 nm, θ = 20.13°": a symbol given its value names its quantity as its words would.
  std::vector<std::string> symbols_given;
  for (size_t at = 0; at + 1 < tokens.size(); ++at)
    if (tokens[at].kind == TokenKind::Word && tokens[at + 1].kind == TokenKind::Mark && tokens[at + 1].raw == "=")
      symbols_given.push_back(uni::to_lower(tokens[at].raw));
  // "→ I?", "M = ?": the symbol the question asks by names the result as its words would.
  std::vector<std::string> symbols_asked;
  if (!arrowed.empty()) symbols_asked.push_back(uni::to_lower(arrowed));
  for (size_t at = 0; at + 2 < tokens.size(); ++at)
    if (tokens[at].kind == TokenKind::Word && tokens[at + 1].raw == "=" && tokens[at + 2].raw == "?")
      symbols_asked.push_back(uni::to_lower(tokens[at].raw));
  // "a rod 0.4 m long, shorter than the limiting length": a quantity named after "than" is
  // compared with a value, not given one, so it names no input a plan would take it as.
  std::vector<std::string> stating_words;
  for (size_t at = 0; at < tokens.size(); ++at) {
    if (tokens[at].kind == TokenKind::Word && tokens[at].text == "than") {
      while (at + 1 < tokens.size() && tokens[at + 1].kind == TokenKind::Word) ++at;
      continue;
    }
    if (tokens[at].kind == TokenKind::Word && !in_unit[at])
      for (const std::string& piece : question_word_pieces(std::span(tokens).subspan(at, 1)))
        stating_words.push_back(normalize_word(piece));
  }
  // "the electron and hole concentrations": two qualifiers joined before one noun name the
  // noun of each, so "electron concentration" is written as much as "hole concentration".
  // Each such name is added apart, after a word no phrase holds, so it joins no other.
  for (size_t at = 0, written = stating_words.size(); at + 3 < written; ++at) {
    const std::string& first = stating_words[at];
    const std::string& noun = stating_words[at + 3];
    if (stating_words[at + 1] != "and" || is_stop_word(first) || is_stop_word(stating_words[at + 2]) ||
        is_stop_word(noun))
      continue;
    stating_words.insert(stating_words.end(), {std::string("\x1f"), first, noun});
  }
  auto words_allow = [&](const std::vector<Node>& plan) {
    const std::string_view written = planes > 0 && one_plane_sum ? std::string_view(sum_role) : std::string_view();
    if (!turned_calls_hold(calls, plan, stating_words, written, planner.stated_dims, symbols_given, symbols_asked)) return false;
    if (one_capability_holds(calls, plan)) return false;
    for (const Node& n : plan)
      for (const std::string& tag : calls.calls[n.call].required_tags)
        if (!situation_said(tag)) return false;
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
  auto take_plane = [&](const std::vector<Node>& plan, const PlanSpec& spec, CandidateReading& r) {
    if (planes == 0 || !one_plane_sum || !plane_sum || sum_role.empty() || r.needs.size() != 1 || !r.doubts.empty() ||
        r.unplaced != planes)
      return;
    // The plane went nowhere else: no input holds a list read from it.
    if (std::any_of(r.inputs.begin(), r.inputs.end(), [](const eng::GivenInput& g) {
          const eng::given::Json* v = std::get_if<eng::given::Json>(&g.second);
          return v && v->value.is_array();
        }))
      return;
    for (size_t n = 0; n < plan.size(); ++n) {
      const Call& c = calls.calls[plan[n].call];
      if (!c.formula) continue;
      for (size_t i = 0; i < c.input_roles.size(); ++i)
        if (c.input_roles[i] == sum_role && spec.symbols[n][i] == r.needs[0]) {
          r.inputs.emplace_back(r.needs[0], eng::input_str(std::to_string(*plane_sum)));
          r.needs.clear();
          r.unplaced = 0;
          return;
        }
    }
  };
  // "the first-order (111) reflection", "gold is FCC": a phrase the model reads as a value of
  // a kind and a role (the terms' "implied" values) gives it to the formula input of that
  // kind and role, as it does for the formula read alone. Only where one input of the plan
  // takes it and no other phrase implies another value of it: two reflections of one plan
  // leave the order of each unsaid, "BCC ... FCC" the atoms of either cell.
  const json::Value* implied = relations::member(data.terms, "implied", json::Type::Array);
  struct Implied {
    std::string kind, role;
    double value = 0.0;
  };
  std::vector<Implied> implied_written;
  if (implied)
    for (const json::Value& entry : implied->items()) {
      if (!entry.is_object() || !relations::occurs(model_phrase_words(relations::text_member(entry, "phrase")), pieces))
        continue;
      const json::Value* value_v = entry.find("value");
      const json::Value* role_v = entry.find("role");
      if (!value_v || !value_v->is_number()) continue;
      implied_written.push_back(Implied{relations::text_member(entry, "kind"),
                                        role_v && role_v->is_string() ? role_v->text() : std::string("plain"),
                                        value_v->as_double()});
    }
  auto take_implied = [&](const std::vector<Node>& plan, const PlanSpec& spec, CandidateReading& r) {
    for (const Implied& said : implied_written) {
      if (std::any_of(implied_written.begin(), implied_written.end(), [&](const Implied& other) {
            return other.kind == said.kind && other.role == said.role && !(other.value == said.value);
          }))
        continue;
      std::vector<std::string> takers;
      for (size_t n = 0; n < plan.size(); ++n) {
        const Call& c = calls.calls[plan[n].call];
        if (!c.formula) continue;
        for (size_t i = 0; i < c.spec.inputs.size(); ++i)
          if (c.spec.inputs[i].kind == said.kind && c.input_roles[i] == said.role && !spec.symbols[n][i].empty())
            takers.push_back(spec.symbols[n][i]);
      }
      if (takers.size() != 1) continue;
      const std::string& symbol = takers[0];
      if (std::any_of(r.inputs.begin(), r.inputs.end(), [&](const eng::GivenInput& g) { return g.first == symbol; }))
        continue;
      r.inputs.emplace_back(symbol, eng::input_str(num::float_repr(said.value)));
      std::erase(r.needs, symbol);
      const std::string unread = "of the optional input " + symbol + ", which is not read";
      std::erase_if(r.doubts, [&](const std::string& d) { return d.ends_with(unread); });
    }
  };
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
    take_plane(plan, spec, r);
    take_implied(plan, spec, r);
    if (debug) {
      std::string line = "steps";
      for (const Node& n : plan) line += " " + calls.calls[n.call].spec.key + "." + calls.calls[n.call].spec.outputs[n.output].symbol;
      line += std::string(allowed[p] ? "" : " (ruled out by the words)") + ": " + format_debug_line(r);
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
    const bool in_turn = !of_last(*r.target);
    if (in_turn) {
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
    asked_in_turn.push_back(in_turn);
  }
  if (read.empty()) return std::nullopt;
  // A plan that ends in the quantity asked is the question's; the same plan gone on to a
  // result the words merely name (a word of its name said of a stated value) asks nothing more.
  auto goes_on_from = [&](const std::vector<Node>& longer, const std::vector<Node>& plan) {
    if (longer.size() != plan.size() + 1) return false;
    for (size_t n = 0; n < plan.size(); ++n)
      if (longer[n + 1].call != plan[n].call || longer[n + 1].output != plan[n].output ||
          (n > 0 && longer[n + 1].into_input != plan[n].into_input))
        return false;
    return true;
  };
  std::vector<char> gone_on(read.size(), 0);
  for (size_t a = 0; a < read.size(); ++a)
    for (size_t b = 0; b < read.size() && asked_in_turn[a]; ++b)
      if (!asked_in_turn[b] && goes_on_from(*std::get<0>(read[a]), *std::get<0>(read[b]))) gone_on[a] = 1;
  // Where both ask their results in turn ("the spacing, the lattice parameter and finally the
  // atomic radius"), the plan that goes on to one more result the question names asks them
  // all, and the shorter one stops before the last.
  for (size_t a = 0; a < read.size(); ++a)
    for (size_t b = 0; b < read.size() && asked_in_turn[a]; ++b)
      if (asked_in_turn[b] && !gone_on[a] && goes_on_from(*std::get<0>(read[a]), *std::get<0>(read[b]))) gone_on[b] = 1;
  drop_marked(read, gone_on);

  // A formula last that a procedure stands beside, on the same earlier calls, giving the
  // formula's result among its own (an angle a law gives, where the procedure gives it and
  // twice it beside): the procedure claims the question, as it does from the formula read
  // alone, and the formula's plan answers what the words did not settle (θ where 2θ is
  // asked).
  auto claimed_by_procedure = [&](const std::vector<Node>& plan, const CandidateReading& r) {
    const Call& last = calls.calls[plan[0].call];
    if (!last.formula || !r.target) return false;
    const std::vector<std::string>& gives = last.output_words[plan[0].output];
    for (const auto& [other, other_spec, other_reading] : read) {
      if (other->size() != plan.size()) continue;
      const Call& proc = calls.calls[(*other)[0].call];
      if (proc.formula || proc.backwards) continue;
      bool same_below = true;
      for (size_t n = 1; n < plan.size() && same_below; ++n)
        same_below = (*other)[n].call == plan[n].call && (*other)[n].output == plan[n].output &&
                     (*other)[n].into_node == plan[n].into_node &&
                     same_quantity(proc.input_words[(*other)[n].into_input], last.input_words[plan[n].into_input]);
      if (!same_below) continue;
      if (std::any_of(proc.output_words.begin(), proc.output_words.end(),
                      [&](const std::vector<std::string>& words) { return same_quantity(words, gives); }))
        return true;
    }
    return false;
  };
  {
    std::vector<char> claimed(read.size(), 0);
    for (size_t k = 0; k < read.size(); ++k)
      claimed[k] = claimed_by_procedure(*std::get<0>(read[k]), std::get<2>(read[k])) ? 1 : 0;
    if (std::any_of(claimed.begin(), claimed.end(), [](char c) { return c == 0; })) drop_marked(read, claimed);
  }

  std::vector<PlanRun> runs;
  for (const auto& [plan, spec, reading] : read) {
    runs.push_back(run_plan(model, calls, *plan, spec->symbols, reading));
    if (!runs.back().solved) break;
  }
  return plan_reply(runs);
}

}  // namespace zy::ask
