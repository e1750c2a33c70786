#include "procedures/common/formula.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "procedures/common/constants.h"
#include "procedures/common/module_constant.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/methods.h"
#include "py/repr.h"
#include "py/sequence.h"
#include "pyre/pyre.h"

namespace ms {

using namespace zy::py;

namespace {

constexpr const char* kUnbalanced = "unbalanced parentheses in the formula";

PyValue build_formula_token_pattern() {
  // The lower-case letter is taken whenever one follows the capital: "Co" is cobalt.
  auto compiled = compile_pattern("([A-Z][a-z]?)(\\d*\\.?\\d*)");
  if (!compiled.ok()) std::abort();  // a literal pattern; cannot fail
  return make_pattern_value(std::move(compiled).value());
}

PyValue build_group_count_pattern() {
  auto compiled = compile_pattern("\\d+");
  if (!compiled.ok()) std::abort();  // a literal pattern; cannot fail
  return make_pattern_value(std::move(compiled).value());
}

struct GroupReading {
  PyValue counts;   // dict: symbol -> int or float count, in order of first appearance
  PyValue end;      // int: the position after the reading
  bool closed = false;  // stopped at a ")" rather than at the end of the text
};

// counts[symbol] = counts.get(symbol, 0) + amount
PyStatus add_count(const PyValue& counts, const PyValue& symbol, const PyValue& amount) {
  PyValue get_args[] = {symbol, PyValue::from_int(0)};
  PyValue current = TRY(call_method(counts, "get", get_args));
  PyValue updated = TRY(py_add(current, amount));
  TRY(py_setitem(counts, symbol, std::move(updated)));
  return Ok{};
}

Result<GroupReading> read_formula_group(const PyValue& text, PyValue i, int depth) {
  PyValue counts = make_dict({});
  PyValue one = PyValue::from_int(1);
  for (;;) {
    PyValue length = TRY(py_len(text));
    if (!TRY(py_lt(i, length))) break;
    PyValue ch = TRY(py_getitem(text, i));
    // ch is a one-character str: comparing its text is the runtime's equality with "(".
    if (ch.str() == "(") {
      if (depth >= kMaxFormulaNesting) return PyError::value(kUnbalanced);
      PyValue after_open = TRY(py_add(i, one));
      GroupReading inner = TRY(read_formula_group(text, after_open, depth + 1));
      if (!inner.closed) return PyError::value(kUnbalanced);
      i = std::move(inner.end);
      // The count after ")" is matched in place: matching the rest of the text as a new
      // str would copy it at every group.
      PyValue count_pattern = TRY(module_constant<build_group_count_pattern>());
      PyValue match_args[] = {text, i};
      PyValue m = TRY(call_method(count_pattern, "match", match_args));
      PyValue mult = one;
      if (py_truthy(m)) {
        PyValue digits = TRY(call_method(m, "group", {}));
        mult = TRY(py_int(digits));
        PyValue advance = TRY(py_len(digits));
        i = TRY(py_add(i, advance));
      }
      PyValue pairs = TRY(call_method(inner.counts, "items", {}));
      for (const PyValue& pair : pairs.list().items) {
        const ValueVec& kv = pair.tuple().items;
        PyValue amount = TRY(py_mul(kv[1], mult));
        TRY(add_count(counts, kv[0], amount));
      }
    } else if (ch.str() == ")") {
      return GroupReading{std::move(counts), TRY(py_add(i, one)), true};
    } else {
      PyValue pattern = TRY(formula_token_pattern());
      PyValue match_args[] = {text, i};
      PyValue m = TRY(call_method(pattern, "match", match_args));
      bool stuck = !py_truthy(m);
      if (!stuck) stuck = values_equal(TRY(call_method(m, "end", {})), i);
      if (stuck) {
        int64_t at = TRY(as_i64(i));
        PyValue rest = TRY(py_slice_from(text, at));
        return PyError::value("cannot read the formula at '" + rest.str() + "'");
      }
      PyValue group_one[] = {PyValue::from_int(1)};
      PyValue group_two[] = {PyValue::from_int(2)};
      PyValue symbol = TRY(call_method(m, "group", group_one));
      PyValue digits = TRY(call_method(m, "group", group_two));
      PyValue masses = TRY(atomic_mass_table());
      if (!TRY(py_contains(masses, symbol)))
        return PyError::value("unknown element " + symbol.str());
      // Every written count is read as a float ("H2" adds 2.0); a bare symbol adds the int 1.
      PyValue amount = py_truthy(digits) ? TRY(py_float(digits)) : one;
      TRY(add_count(counts, symbol, amount));
      i = TRY(call_method(m, "end", {}));
    }
  }
  return GroupReading{std::move(counts), std::move(i), false};
}

}  // namespace

PyResult formula_token_pattern() { return module_constant<build_formula_token_pattern>(); }

PyResult molar_mass_of_formula(const PyValue& formula) {
  PyValue replace_args[] = {make_str(" "), make_str("")};
  PyValue text = TRY(call_method(make_str(py_str(formula)), "replace", replace_args));
  bool refused = text.str().empty();
  if (!refused) {
    PyValue fullmatch_args[] = {text};
    refused = !py_truthy(TRY(re_call("fullmatch", make_str("[A-Za-z0-9().]+"), fullmatch_args)));
  }
  if (refused) return PyError::value("write the formula with element symbols, counts and parentheses only (e.g. C2H3Cl)");

  GroupReading whole = TRY(read_formula_group(text, PyValue::from_int(0), 0));
  if (whole.closed || !py_truthy(whole.counts)) return PyError::value(kUnbalanced);

  PyValue pairs = TRY(call_method(whole.counts, "items", {}));
  ValueVec terms;
  for (const PyValue& pair : pairs.list().items) {
    const ValueVec& kv = pair.tuple().items;
    PyValue masses = TRY(atomic_mass_table());
    PyValue mass = TRY(py_getitem(masses, kv[0]));
    terms.push_back(TRY(py_mul(mass, kv[1])));
  }
  return py_sum_items(terms);
}

}  // namespace ms
