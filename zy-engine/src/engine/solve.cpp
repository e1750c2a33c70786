/*
 * Runs one calculation by key: solve hands a procedure to solve_procedure and a formula to
 * solve_relation. For a procedure the inputs are read into a GivenState, checked for gaps, whole
 * numbers and conditions, then computed by the model's capability or from the spec's expressions,
 * and finished by finish_answer. run_output_numbers takes the same steps on a GivenState that is
 * already filled but returns bare numbers, for a caller that tries many values of one input.
 */
#include "engine/solve.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "coerce/coerce.h"
#include "engine/procedure_call.h"
#include "engine/read_number.h"
#include "engine/relation.h"
#include "engine/request.h"
#include "expr/bound.h"
#include "expr/evaluate.h"
#include "py/json_border.h"
#include "relation/text.h"
#include "units/unit.h"

namespace zy::eng {

namespace {

// Relative to the real part, but never to less than 1; condition_holds also uses it as the
// distance from zero that "!=" asks for.
constexpr double kImaginaryTolerance = 1e-12;
// The largest residual a computed answer may keep (the same limit finish_answer applies).
constexpr double kResidualLimit = 1e-9;

const InputSpec* find_input(const ProcedureSpec& spec, std::string_view name) {
  for (const InputSpec& in : spec.inputs)
    if (in.symbol == name) return &in;
  return nullptr;
}

// Lists each input the procedure takes with its meaning, so the reply tells the user which names
// would work.
Answer not_an_input(const ProcedureSpec& spec, std::string_view name, std::string_view key) {
  std::string takes;
  for (size_t i = 0; i < spec.inputs.size(); ++i) {
    if (i) takes += ", ";
    takes += spec.inputs[i].symbol + " (" + spec.inputs[i].meaning + ")";
  }
  return make_answer(kInvalidInput,
                     "'" + std::string(name) + "' is not an input of " + std::string(key) + ". It takes: " + takes + ".");
}

// Reads one numeric input into SI; an Answer when it cannot.
std::optional<Answer> read_numeric(const Model& model, const InputSpec& in, const std::string& name,
                                   const InputValue& value, GivenState& given) {
  const ModelData& data = model.data;
  // The kind "number", and a kind the model does not hold, both end up at end() and are read as a
  // bare number without a unit.
  auto kind_it = in.kind == "number" ? data.kinds.end() : data.kinds.find(in.kind);
  if (kind_it == data.kinds.end()) {
    std::optional<double> x = solve_detail::read_unitless(value);
    if (!x) return make_answer(kInvalidInput, name + "=" + input_value_text(value) + " is not a number.");
    given.set_number(name, *x);
    return std::nullopt;
  }
  const QuantityKind& kind = kind_it->second;
  std::optional<Quantity> q = read_quantity(value, kind.unit);
  if (!q) return quantity_read_error_answer(value, kind, name);
  MessageOr<Unit> unit = parse_unit(q->unit);
  if (!unit.ok()) return quantity_read_error_answer(value, kind, name);
  // Dimensions must agree before to_si, which would otherwise turn a length into a number that
  // passes for a mass.
  if (unit->dims != kind.dims)
    return make_answer(kInvalidInput, name + " is a " + relation_text::spaced(kind.name) + ": its unit must be like " + kind.unit +
                                          ", not '" + q->unit + "'.");
  // kind.difference keeps a unit's offset out of the conversion: a difference of 20 degrees
  // Celsius is 20 K, while a temperature of 20 is 293.15 K.
  given.set_number(name, to_si(q->number, *unit, kind.difference));
  return std::nullopt;
}

std::optional<Answer> read_coerced(const InputSpec& in, const std::string& name, const InputValue& value,
                                   GivenState& given) {
  CoerceResult<CoercedValue> r = coerce_input(in, value);
  if (auto* f = std::get_if<CoercionFailure>(&r)) {
    if (f->message) return make_answer(kInvalidInput, *f->message + ".");
    return make_answer(kInvalidInput, name + ": expected a " + in.type + ", got " + input_value_text(value) + ".");
  }
  CoercedValue& v = std::get<CoercedValue>(r);
  // The text is copied out before v is moved into the map on the next step.
  if (const auto* t = std::get_if<coerced::Text>(&v)) given.texts[name] = t->value;
  given.coerced.insert_or_assign(name, std::move(v));
  return std::nullopt;
}

// A complex result as the real number it stands for, or NaN when it is not real.
double real_part(const MessageOr<Complex>& r) {
  // NaN makes condition_holds answer false, so a condition that cannot be evaluated refuses the
  // inputs instead of letting them through.
  if (!r.ok()) return std::numeric_limits<double>::quiet_NaN();
  // A real part of 1000 allows an imaginary part up to 1e-9; a real part of 0.001 still allows
  // 1e-12.
  const double limit = std::max(std::fabs(r->re), 1.0) * kImaginaryTolerance;
  if (std::fabs(r->im) <= limit) return r->re;
  return std::numeric_limits<double>::quiet_NaN();
}

// x is the condition's difference, compared with zero. An operator not listed here never holds, so
// its procedure refuses all inputs.
bool condition_holds(const std::string& op, double x) {
  if (std::isnan(x)) return false;
  if (op == ">") return x > 0.0;
  if (op == "<") return x < 0.0;
  if (op == ">=") return x >= 0.0;
  if (op == "<=") return x <= 0.0;
  if (op == "!=") return std::fabs(x) > kImaginaryTolerance;
  return false;
}

NamedValues named_values(const GivenNumbers& numbers) {
  NamedValues out;
  out.reserve(numbers.size());
  for (const auto& [name, v] : numbers) out.emplace(name, v);
  return out;
}

// hypot avoids the overflow that squaring large parts would cause.
double modulus(Complex z) { return std::hypot(z.re, z.im); }

// The estimate taken down to a whole number, in full digits. An exponent far below any
// 64-bit integer (exp(-1e300) gives about -4.3e299 decades) must not pass through one.
std::string whole_number_text(double x) {
  // The largest double takes 309 digits, so 400 characters hold any finite value with its sign.
  // Adding 0.0 turns a negative zero into a plain one.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(x) + 0.0);
  return buffer;
}

// residual is the largest relative mismatch among the spec's equations, 0 when there are none.
struct Computed {
  std::vector<OutputValue> outputs;
  double residual = 0.0;
};

// Outputs from their expressions and the residual of the equations; an Answer when a
// step refuses or fails.
std::variant<Computed, Answer> compute_from_expressions(const ProcedureSpec& spec, const ModelData& data,
                                                         const NamedValues& values, const SiPairs& si) {
  Computed c;
  NamedValues with_outputs = values;
  for (const OutputSpec& out : spec.outputs) {
    if (!out.expr) return internal_error_answer();
    // Evaluated on the inputs alone, so an output's expression cannot build on another output;
    // only the equations below see both.
    MessageOr<Complex> r = evaluate_expression(*out.expr, values);
    if (!r.ok() || !std::isfinite(r->re) || !std::isfinite(r->im)) return internal_error_answer();
    if (std::fabs(r->im) > std::max(std::fabs(r->re), 1.0) * kImaginaryTolerance)
      return reject_input(spec, si, out.symbol + " has no real value for these inputs");
    // A result of zero or a subnormal one may be an underflow. For exp(-800) the estimate is about
    // -347.4 decades, so the user reads "about 1e-348". A missing or infinite estimate, or one of
    // -307 and above, lets the value stand.
    if (r->re == 0.0 || std::fpclassify(r->re) == FP_SUBNORMAL) {
      std::optional<double> decades = magnitude_decades(*out.expr, values);
      if (decades && std::isfinite(*decades) && *decades < -307.0) {
        return reject_input(spec, si,
                            "with these inputs, " + out.symbol + " comes out at about 1e" + whole_number_text(*decades) +
                                ", smaller than the smallest number this program can represent (about 1e-308): it "
                                "is effectively zero.");
      }
    }
    const double v = r->re + 0.0;
    json::Value number = json::Value::number_text(py::json_float_text(v));
    // The equations are checked with the number as read back from its written text, so the check
    // covers the value the user is given.
    const double back = number.as_double();
    with_outputs[out.symbol] = std::isfinite(back) ? back : std::numeric_limits<double>::quiet_NaN();
    c.outputs.push_back(OutputValue{out.symbol, std::move(number), unit_of_kind(data, out.kind)});
  }
  for (const EquationSpec& eq : spec.equations) {
    MessageOr<Complex> lhs = evaluate_expression(eq.lhs, with_outputs);
    MessageOr<Complex> rhs = evaluate_expression(eq.rhs, with_outputs);
    // Stays infinite when either side cannot be evaluated, which puts the residual over any limit.
    double r = std::numeric_limits<double>::infinity();
    if (lhs.ok() && rhs.ok()) {
      const Complex diff{lhs->re - rhs->re, lhs->im - rhs->im};
      // Sides of 1000 and 1000.001 give 0.001 / 2000.001, about 5e-7, far over the 1e-9 limit. The
      // floor of 1 makes the measure absolute for small sides and avoids dividing by zero.
      r = modulus(diff) / std::max(modulus(*lhs) + modulus(*rhs), 1.0);
    }
    if (r > c.residual) c.residual = r;  // a NaN leaves the residual as it is
  }
  return c;
}

// A whole-number input given a fraction, or none.
const InputSpec* fractional_whole_number(const ProcedureSpec& spec, const GivenState& given) {
  for (const InputSpec& in : spec.inputs) {
    if (in.kind != "integer") continue;
    auto it = given.numbers.find(in.symbol);
    // Written as a negated equality so that NaN counts as a fraction too; 3.0 passes and 2.5 does
    // not.
    if (it != given.numbers.end() && !(it->second == std::trunc(it->second))) return &in;
  }
  return nullptr;
}

// The order of the steps decides which message the user sees: unreadable input first, then missing
// input, then a fraction for a whole number, then a failed condition. Nothing is computed until
// all four have passed.
Answer solve_procedure(const Model& model, const ProcedureSpec& spec, std::string_view key,
                       std::span<const GivenInput> inputs) {
  const ModelData& data = model.data;
  GivenState given;

  if (std::optional<Answer> refused = read_given_inputs(model, spec, key, inputs, given)) return std::move(*refused);

  std::string missing;
  std::string meanings;
  for (const InputSpec& in : spec.inputs) {
    // coerced holds every input that was read, numeric ones included, because set_number writes
    // there as well; numbers alone would report a given choice as missing.
    if (!in.required || given.coerced.find(in.symbol) != given.coerced.end()) continue;
    if (!missing.empty()) {
      missing += ", ";
      meanings += "; ";
    }
    missing += in.symbol;
    meanings += in.meaning;
  }
  if (!missing.empty())
    return make_answer(kNeedsInput, std::string(key) + " needs " + missing + " (" + meanings + "). Example: " +
                                        spec.structured_example + ".");

  SiPairs si;
  si.reserve(given.order.size());
  // order lists just the names that went through set_number, so at() finds each of them, and text
  // inputs do not appear among the SI pairs.
  for (const std::string& name : given.order) si.emplace_back(name, given.numbers.at(name));

  if (const InputSpec* fraction = fractional_whole_number(spec, given))
    return reject_input(spec, si, fraction->symbol + " must be a whole number");

  const NamedValues values = named_values(given.numbers);
  for (const ConditionSpec& cond : spec.conditions) {
    if (!condition_holds(cond.op, real_part(evaluate_expression(cond.diff, values))))
      return reject_input(spec, si, "the condition " + cond.text + " does not hold for these inputs");
  }

  // A native procedure takes its outputs and residual from the model's capability; its refusal
  // carries the user's inputs, while a failure, or a model without a capability, is an internal
  // error.
  if (spec.native) {
    if (!model.capability) return internal_error_answer();
    CapabilityOutcome outcome = model.capability(key, given.coerced);
    switch (outcome.which) {
      case CapabilityOutcome::Case::Rejected:
        return reject_input(spec, si, std::move(outcome.message));
      case CapabilityOutcome::Case::Failed:
        return internal_error_answer();
      case CapabilityOutcome::Case::Computed:
        break;
    }
    std::vector<OutputValue> outputs = collect_outputs(std::move(outcome.outputs), spec, data);
    return finish_answer(spec, std::move(outputs), outcome.residual, std::move(si), given.order, given.numbers,
                         given.texts, data);
  }

  std::variant<Computed, Answer> computed = compute_from_expressions(spec, data, values, si);
  if (auto* a = std::get_if<Answer>(&computed)) return std::move(*a);
  Computed& c = std::get<Computed>(computed);
  return finish_answer(spec, std::move(c.outputs), c.residual, std::move(si), given.order, given.numbers,
                       given.texts, data);
}

}  // namespace

void GivenState::set_number(const std::string& name, double v) {
  // The name must be looked up before the assignment below creates it. A repeated name keeps its
  // first place in order and takes the new value.
  if (numbers.find(name) == numbers.end()) order.push_back(name);
  numbers[name] = v;
  coerced.insert_or_assign(name, CoercedValue{coerced::Float{v}});
}

// Stops at the first input refused; those read before it stay in given.
std::optional<Answer> read_given_inputs(const Model& model, const ProcedureSpec& spec, std::string_view key,
                                        std::span<const GivenInput> inputs, GivenState& given) {
  for (const auto& [name, value] : inputs) {
    const InputSpec* in = find_input(spec, name);
    if (!in) return not_an_input(spec, name, key);
    std::optional<Answer> refused;
    if (in->type.empty() || in->type == "number") {
      refused = read_numeric(model, *in, name, value, given);
    } else if (in->type == "choice" || spec.native) {
      // A native procedure accepts any type coerce_input can read; one computed from expressions
      // works on numbers, so beyond them it takes only a choice.
      refused = read_coerced(*in, name, value, given);
    } else {
      refused = make_answer(kInvalidInput, name + ": a " + in->type + " input is not supported by this build.");
    }
    if (refused) return refused;
  }
  return std::nullopt;
}

// False when the name is unknown or the value does not coerce, and given then keeps whatever it
// held before.
bool set_coerced_input(const ProcedureSpec& spec, const std::string& name, const InputValue& value,
                       GivenState& given) {
  const InputSpec* in = find_input(spec, name);
  return in && !read_coerced(*in, name, value, given);
}

// Missing required inputs are not looked for here, so the caller must have checked them. Any
// refusal or failure gives nothing, without a reason.
std::optional<std::vector<double>> run_output_numbers(const Model& model, const ProcedureSpec& spec,
                                                      std::string_view key, const GivenState& given) {
  if (fractional_whole_number(spec, given)) return std::nullopt;
  const NamedValues values = named_values(given.numbers);
  for (const ConditionSpec& cond : spec.conditions)
    if (!condition_holds(cond.op, real_part(evaluate_expression(cond.diff, values)))) return std::nullopt;
  // Position i belongs to spec.outputs[i]; an output that is absent or not a number stays NaN,
  // which callers must test for.
  std::vector<double> numbers(spec.outputs.size(), std::numeric_limits<double>::quiet_NaN());
  auto place = [&](const std::string& name, const json::Value& v) {
    for (size_t i = 0; i < spec.outputs.size(); ++i)
      if (spec.outputs[i].symbol == name && v.is_number()) numbers[i] = v.as_double();
  };
  if (spec.native) {
    if (!model.capability) return std::nullopt;
    CapabilityOutcome outcome = model.capability(key, given.coerced);
    // The negated comparison also turns away a NaN residual.
    if (outcome.which != CapabilityOutcome::Case::Computed || !(outcome.residual <= kResidualLimit))
      return std::nullopt;
    for (const auto& [name, v] : outcome.outputs) place(name, v);
    return numbers;
  }
  // The SI pairs serve only the wording of a refusal, which is dropped here, so none are passed.
  std::variant<Computed, Answer> computed = compute_from_expressions(spec, model.data, values, {});
  const Computed* c = std::get_if<Computed>(&computed);
  if (!c || !(c->residual <= kResidualLimit)) return std::nullopt;
  for (const OutputValue& o : c->outputs) place(o.name, o.value);
  return numbers;
}

Answer solve(const Model& model, std::string_view key, std::span<const GivenInput> inputs,
             const std::optional<std::string>& target) {
  const ModelData& data = model.data;
  // Procedures are searched first, so a key present in both lists runs the procedure. target
  // matters only to a relation.
  if (const ProcedureSpec* spec = find_procedure_spec(data.procedures, key))
    return solve_procedure(model, *spec, key, inputs);
  for (const RelationSpec& relation : data.relations)
    if (relation.key == key) return solve_relation(model, relation, inputs, target);
  return make_answer(kInvalidInput, "unknown capability '" + std::string(key) + "'");
}

}  // namespace zy::eng
