#include "procedures/common/check.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/reading_limits.h"
#include "num/number_text.h"
#include "procedures/common/out_of_range.h"
#include "procedures/common/result.h"
#include "py/dictset.h"
#include "py/json_border.h"
#include "py/methods.h"
#include "py/ordering.h"
#include "py/repr.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;
using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;

namespace {

// Looked up afresh at every use, so setting it while the program runs takes effect at
// the next check.
bool debug_enabled() { return std::getenv("ZY_DEBUG") != nullptr; }

void debug_line(const std::string& line) {
  std::string text = line + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

PyValue infinity() { return PyValue::from_double(std::numeric_limits<double>::infinity()); }

Result<ValueVec> read_inputs(const CapabilityRow& row, const PyValue& input_dict) {
  ValueVec values;
  values.reserve(row.inputs().size());
  for (const CapabilityInput& input : row.inputs()) {
    // The row's symbols are static text, so the thread's literal cache holds their strs.
    PyValue symbol = interned_literal(input.symbol.data(), input.symbol.size());
    if (input.required) {
      values.push_back(TRY(py_getitem(input_dict, symbol)));
    } else {
      PyValue get_args[] = {symbol, input.fallback.make()};
      values.push_back(TRY(call_method(input_dict, method::get, get_args)));
    }
  }
  return values;
}

PyResult compare_pairs(const PyValue& returned, std::span<const std::pair<PyValue, PyValue>> items) {
  PyValue worst = PyValue::from_double(0.0);
  for (const auto& [key, value] : items) {
    PyValue returned_value;
    if (returned.is_dict()) {
      // `key in returned` and `returned[key]` in one look-up.
      const std::optional<size_t> at = dict_index(returned, key);
      if (!at) return infinity();
      returned_value = returned.dict().items[*at].second;
    } else {
      if (!TRY(py_contains(returned, key))) return infinity();
      returned_value = TRY(py_getitem(returned, key));
    }
    PyValue deviation = TRY(value_deviation(returned_value, value));
    // max() keeps the running worst unless the deviation is larger: a NaN never wins.
    if (worst.is_float() && deviation.is_float()) {
      TRY(work_tick());  // max()'s one comparison
      if (deviation.float_value() > worst.float_value()) worst = std::move(deviation);
      continue;
    }
    PyValue both[] = {std::move(worst), std::move(deviation)};
    worst = TRY(py_min_max(both, true));
  }
  return worst;
}

// A float output past the range of a double, anywhere inside a list too: +-inf when some
// value is infinite (a NaN beside it wins, as nothing can be said of its size), NaN when one
// is not a number or, with `range_left`, when one is 0 or subnormal; nothing when every
// float is a value.
std::optional<double> beyond_range_in(const PyValue& value, bool range_left) {
  if (value.is_float()) {
    const double x = value.float_value();
    if (!std::isfinite(x)) return x;
    if (range_left && std::fpclassify(x) != FP_NORMAL) return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
  }
  const auto first_of = [range_left](std::span<const PyValue> items) {
    std::optional<double> found;
    for (const PyValue& item : items) {
      const std::optional<double> x = beyond_range_in(item, range_left);
      if (x && (!found || std::isnan(*x))) found = x;
    }
    return found;
  };
  if (value.is_tuple()) return first_of(value.tuple().items);
  if (!value.is_list()) return std::nullopt;
  ReadBorrow reading(value.list().borrow);
  return first_of(value.list().items);
}

}  // namespace

void clear_range_flags() { std::feclearexcept(FE_UNDERFLOW | FE_OVERFLOW); }

bool range_flags_raised() { return std::fetestexcept(FE_UNDERFLOW | FE_OVERFLOW) != 0; }

std::optional<std::string> out_of_range_refusal(const PyValue& returned, bool range_left) {
  if (!returned.is_dict()) return std::nullopt;
  ReadBorrow reading(returned.dict().borrow);
  for (const auto& [key, value] : returned.dict().items) {
    const std::optional<double> x = beyond_range_in(value, range_left);
    if (!x) continue;
    if (std::isnan(*x))
      return "with these inputs, " + py_str(key) +
             " cannot be computed: a step of the calculation passes the range of numbers this program can "
             "represent (about 1e-308 to 1.8e308)";
    return "with these inputs, " + py_str(key) +
           " comes out larger in size than about 1.8e308, the largest number this program can represent";
  }
  return std::nullopt;
}

// Whether a stated number is far enough out that a few products of it can leave a float's
// range: past 1e100 or below 1e-100 in size, or a whole number a float no longer holds.
bool states_an_extreme(const InputMap& inputs) {
  const auto far = [](double x) { return !std::isfinite(x) || (x != 0.0 && (std::fabs(x) > 1e100 || std::fabs(x) < 1e-100)); };
  const auto any_far = [&](const std::vector<double>& xs) { return std::any_of(xs.begin(), xs.end(), far); };
  for (const auto& [name, value] : inputs) {
    const bool extreme = std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, zy::eng::coerced::Float>) return far(v.value);
          if constexpr (std::is_same_v<T, zy::eng::coerced::Int>) return v.value > (int64_t{1} << 53) || v.value < -(int64_t{1} << 53);
          if constexpr (std::is_same_v<T, zy::eng::coerced::Vector>) return any_far(v.values);
          if constexpr (std::is_same_v<T, zy::eng::coerced::Matrix>) return std::any_of(v.rows.begin(), v.rows.end(), any_far);
          return false;
        },
        value);
    if (extreme) return true;
  }
  return false;
}

std::optional<std::string> out_of_range_refusal(const PyError& error, const InputMap& inputs) {
  // The bodies refuse every input they cannot use in their own words, so these errors are
  // left only for a value at the edge of a float's range: a product past 1.8e308, or one
  // below 1e-308 that became 0.0 and was then divided by or taken the logarithm of. With
  // no such value stated a division by zero or a domain error stays what it is, a defect;
  // an overflow is always the inputs' doing (a power of everyday values can pass 1e308).
  if (error.kind == PyErrorKind::Overflow)
    return std::string(
        "with these inputs, a step of the calculation exceeds about 1.8e308, the largest number this program can "
        "represent");
  if (!states_an_extreme(inputs)) return std::nullopt;
  if (error.kind == PyErrorKind::ZeroDivision)
    return std::string(
        "with these inputs, a step of the calculation divides by a value smaller than the smallest number this "
        "program can represent (about 1e-308), which is effectively zero");
  if (error.kind == PyErrorKind::Value && error.message == "math domain error")
    return std::string(
        "with these inputs, a step of the calculation has no real value, as a number in it passes the range this "
        "program can represent (about 1e-308 to 1.8e308)");
  return std::nullopt;
}

PyResult compare_outputs(const PyValue& returned, const PyValue& recomputed) {
  // The pairs of a dict are taken as they stand, as items() would list them, without
  // making a tuple of each; the recomputed dict is the caller's own, so nothing changes it
  // meanwhile.
  if (recomputed.is_dict()) {
    ReadBorrow reading(recomputed.dict().borrow);
    return compare_pairs(returned, recomputed.dict().items);
  }
  PyValue pairs = TRY(call_method(recomputed, method::items, {}));
  ValuePairs items;
  for (const PyValue& pair : pairs.list().items) items.emplace_back(pair.tuple().items[0], pair.tuple().items[1]);
  return compare_pairs(returned, items);
}

PyValue input_dict_of(const InputMap& inputs) {
  ValuePairs pairs;
  pairs.reserve(inputs.size());
  for (const auto& [symbol, value] : inputs) pairs.emplace_back(interned_str(symbol), value_from_input(value));
  return make_dict(std::move(pairs));
}

PyResult recompute_and_compare(const CapabilityRow& row, const PyValue& input_dict, const PyValue& returned) {
  Result<ValueVec> arguments = read_inputs(row, input_dict);
  PyResult recomputed = arguments.ok() ? row.body(*arguments) : PyResult(std::move(arguments).error());
  if (!recomputed.ok()) {
    // Running out of work is not a disagreement: it is passed on, and the residual is NaN.
    if (recomputed.error().kind == PyErrorKind::Unsupported) return std::move(recomputed).error();
    return infinity();
  }
  return compare_outputs(returned, *recomputed);
}

CapabilityOutcome finish_check(PyResult result, const InputMap& inputs, const Comparison& compare) {
  // Read before anything here computes: the flags are the body's.
  const bool range_left = range_flags_raised();
  if (!result.ok()) {
    const PyError& error = result.error();
    // A stated number past a reader's limit is refused in words, whatever kind of error
    // the runtime gives it.
    if (std::optional<std::string> refusal = zy::eng::reading_limit_refusal(error))
      return CapabilityOutcome::rejected(std::move(*refusal));
    // A stated value at the edge of a float's range can carry a step past it; that is the
    // input, not a defect.
    if (std::optional<std::string> refusal = out_of_range_refusal(error, inputs))
      return CapabilityOutcome::rejected(std::move(*refusal));
    if (error.kind == PyErrorKind::Value) return CapabilityOutcome::rejected(error.message);
    if (debug_enabled()) debug_line("internal error: " + py_error_debug(error));
    return CapabilityOutcome::failed();
  }
  const PyValue& returned = *result;
  if (!returned.is_dict()) return CapabilityOutcome::failed();
  // A result is a value: an output that came out infinite or not a number is refused in
  // words, never shown as a result without one; so is one that came out 0 or subnormal
  // because a step left a float's range, which would show a wrong value.
  if (std::optional<std::string> refusal = out_of_range_refusal(returned, range_left))
    return CapabilityOutcome::rejected(std::move(*refusal));

  zy::eng::OutputPairs outputs;
  {
    ReadBorrow reading(returned.dict().borrow);
    outputs.reserve(returned.dict().items.size());
    for (const auto& [key, value] : returned.dict().items) outputs.emplace_back(py_str(key), value_to_json(value));
  }

  PyValue input_dict = input_dict_of(inputs);
  double residual = std::numeric_limits<double>::quiet_NaN();
  PyResult comparison = compare(input_dict, returned);
  Result<double> as_float = comparison.ok() ? to_float(*comparison) : Result<double>(comparison.error());
  if (as_float.ok()) {
    residual = *as_float;
  } else if (debug_enabled()) {
    debug_line("check error: " + py_error_debug(as_float.error()));
  }
  if (!(residual <= 1e-9) && debug_enabled()) debug_line("check failed: residual " + residual_text(residual));
  return CapabilityOutcome::computed(std::move(outputs), residual);
}

CapabilityOutcome check_by_recomputation(const CapabilityRow& row, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, [&row](const PyValue& input_dict, const PyValue& returned) {
    return recompute_and_compare(row, input_dict, returned);
  });
}

std::string residual_text(double residual) {
  if (std::isnan(residual)) return "NaN";
  if (std::isinf(residual)) return residual < 0 ? "-inf" : "inf";
  // The shortest digits that read back, then placed without an exponent.
  std::string repr = zy::num::float_repr(residual);
  bool negative = repr[0] == '-';
  if (negative) repr.erase(0, 1);
  int exponent = 0;
  if (size_t e = repr.find('e'); e != std::string::npos) {
    exponent = std::atoi(repr.c_str() + e + 1);
    repr.resize(e);
  }
  std::string digits;
  int point = 0;  // digits before the decimal point
  if (size_t dot = repr.find('.'); dot != std::string::npos) {
    digits = repr.substr(0, dot) + repr.substr(dot + 1);
    point = static_cast<int>(dot);
  } else {
    digits = repr;
    point = static_cast<int>(repr.size());
  }
  point += exponent;
  size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) return negative ? "-0" : "0";
  point -= static_cast<int>(lead);
  digits.erase(0, lead);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  if (point <= 0) {
    out = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (static_cast<size_t>(point) >= digits.size()) {
    out = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    out = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
  }
  return negative ? "-" + out : out;
}

}  // namespace ms
