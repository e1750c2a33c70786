#include "ask/question/step_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "ask/replies/replies.h"
#include "engine/answer.h"
#include "engine/request.h"
#include "engine/solve_for.h"
#include "num/number_text.h"
#include "units/display.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace zy::ask::steps {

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

namespace {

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

}  // namespace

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
    if (c.backwards) {
      // The procedure's input found from the value of its result, as a question asked
      // backwards finds it.
      eng::SolveForRequest request;
      request.key = c.spec.key;
      request.unknown = step.symbol;
      request.output = c.from_output;
      for (eng::GivenInput& g : clone_named_inputs(step.inputs)) {
        if (g.first == c.from_output) request.target = std::move(g.second);
        else request.inputs.push_back(std::move(g));
      }
      const eng::SolvedFor solved = eng::solve_for(model, request);
      json::Object o;
      o.emplace_back("outcome", json::Value::string(solved.answer.outcome));
      o.emplace_back("message", json::Value::string(solved.answer.message));
      o.emplace_back("answer", eng::answer_to_json(solved.answer));
      step.reply = json::Value::object(std::move(o));
    } else {
      CandidateReading r;
      r.key = c.spec.key;
      r.inputs = clone_named_inputs(step.inputs);
      r.target = step.symbol;
      step.reply = reply_from_reading(model, r, "steps", json::Value::array());
    }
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

namespace {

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

// Two last steps give one value where they give it in one unit, or where one's answer holds
// the other's value in the other's unit beside the output it was asked for: a procedure's
// "E_long_GPa" of 139.2 is its "E_long" of 1.392e11 Pa, which a formula gives.
// A step's value in SI: in the unit it gives it, or the one its symbol spells for a pure
// number ("theta_deg" in degrees); nothing where neither reads.
std::optional<double> si_value(const Step& s) {
  std::string unit = s.unit == "1" ? std::string() : s.unit;
  if (unit.empty())
    if (std::optional<std::string> spelled = eng::symbol_unit(s.symbol, {})) unit = *spelled;
  if (unit.empty()) return std::nullopt;
  const eng::MessageOr<eng::Unit> parsed = eng::parse_unit(unit);
  if (!parsed.ok()) return std::nullopt;
  return eng::to_si(s.value, *parsed, false);
}

bool same_result(const Step& a, const Step& b) {
  if (a.unit == b.unit) return same_value(a.value, b.value);
  // "21.68" degrees and "0.3784 rad": one angle.
  if (const std::optional<double> x = si_value(a), y = si_value(b); x && y && same_value(*x, *y)) return true;
  auto holds = [](const Step& s, const Step& other) {
    const json::Value* answer = s.reply.find("answer");
    const json::Value* values = answer ? answer->find("values") : nullptr;
    if (!values || !values->is_array()) return false;
    for (const json::Value& v : values->items())
      if (v.is_array() && v.size() == 3 && v.items()[1].is_number() && v.items()[2].is_string() &&
          v.items()[2].text() == other.unit && same_value(v.items()[1].as_double(), other.value))
        return true;
    return false;
  };
  return holds(a, b) || holds(b, a);
}

}  // namespace

json::Value plan_reply(const std::vector<PlanRun>& runs) {
  // A plan whose call is refused says why, as its call's reply does.
  const PlanRun& first = runs[0];
  const PlanRun* refused = nullptr;
  for (const PlanRun& r : runs)
    if (!r.solved) refused = &r;
  const PlanRun* disagrees = nullptr;
  if (!refused)
    for (const PlanRun& r : runs)
      if (!same_result(r.steps.back(), first.steps.back())) {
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

}  // namespace zy::ask::steps
