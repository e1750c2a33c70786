#include "procedures/common/formula.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "procedures/common/constants.h"
#include "procedures/common/module_constant.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/dictset.h"
#include "py/methods.h"
#include "py/repr.h"
#include "py/sequence.h"
#include "pymath/math_module.h"
#include "pyre/pyre.h"

namespace ms {

using namespace zy::py;

namespace {

constexpr const char* kUnbalanced = "unbalanced parentheses in the formula";
// Counts past the range of a float: a count read as infinity, or a product with a group's
// multiplier that no float holds.
constexpr const char* kTooLarge =
    "the counts in the formula are too large: the molar mass would exceed about 1.8e308 g/mol";

PyValue build_formula_token_pattern() {
  // The lower-case letter is taken whenever one follows the capital: "Co" is cobalt.
  auto compiled = compile_pattern("([A-Z][a-z]?)(\\d*\\.?\\d*)");
  if (!compiled.ok()) std::abort();  // a literal pattern; cannot fail
  return make_pattern_value(std::move(compiled).value());
}

// The characters a formula may hold: [A-Za-z0-9().]
bool formula_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '(' || c == ')' ||
         c == '.';
}

// The end of the run of ASCII digits that starts at `at` (at itself when there is none).
size_t digits_end_at(std::string_view text, size_t at) {
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at;
}

// Digits of at most 15 are an integer that a double holds exactly, which is what float()
// of them gives; longer ones and decimals go to float() itself.
constexpr size_t kExactDigits = 15;

PyResult count_as_float(std::string_view count) {
  if (count.size() <= kExactDigits && digits_end_at(count, 0) == count.size()) {
    int64_t v = 0;
    for (char c : count) v = v * 10 + (c - '0');
    return PyValue::from_double(static_cast<double>(v));
  }
  return py_float(make_str(count));
}

// int() of a run of digits; a run of more than 18 may not fit a word and goes to int().
PyResult digits_as_int(std::string_view digits) {
  if (digits.size() <= 18) {
    int64_t v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return PyValue::from_int(v);
  }
  return py_int(make_str(digits));
}

struct GroupReading {
  PyValue counts;   // dict: symbol -> int or float count, in order of first appearance
  PyValue end;      // int: the position after the reading
  bool closed = false;  // stopped at a ")" rather than at the end of the text
};

// counts[symbol] = counts.get(symbol, 0) + amount, finding the symbol once.
PyStatus add_count(const PyValue& counts, const PyValue& symbol, const PyValue& amount) {
  DictBox& d = counts.dict();
  if (const auto at = dict_index(counts, symbol)) {
    PyValue updated = TRY(py_add(d.items[*at].second, amount));
    d.items[*at].second = std::move(updated);
  } else {
    PyValue updated = TRY(py_add(PyValue::from_int(0), amount));
    d.items.emplace_back(symbol, std::move(updated));
  }
  return Ok{};
}

// The text holds only the characters of a formula, all ASCII, so a character position
// is a byte offset.
Result<GroupReading> read_formula_group(const PyValue& text, PyValue i, int depth) {
  const std::string& bytes = text.str();
  PyValue counts = make_dict({});
  const PyValue one = PyValue::from_int(1);
  const PyValue length = PyValue::from_int(static_cast<int64_t>(bytes.size()));
  while (TRY(py_lt(i, length))) {
    const char ch = bytes[static_cast<size_t>(i.int_value())];
    if (ch == '(') {
      if (depth >= kMaxFormulaNesting) return PyError::value(kUnbalanced);
      PyValue after_open = TRY(py_add(i, one));
      GroupReading inner = TRY(read_formula_group(text, after_open, depth + 1));
      if (!inner.closed) return PyError::value(kUnbalanced);
      i = std::move(inner.end);
      // The multiplier after ")": the digits that follow, read in place.
      const size_t digits_at = static_cast<size_t>(i.int_value());
      const size_t digits_end = digits_end_at(bytes, digits_at);
      PyValue mult = one;
      if (digits_end > digits_at) {
        const std::string_view digits = std::string_view(bytes).substr(digits_at, digits_end - digits_at);
        mult = TRY(digits_as_int(digits));
        i = TRY(py_add(i, PyValue::from_int(static_cast<int64_t>(digits.size()))));
      }
      // The inner counts are this reading's own: their pairs are read where they stand.
      for (const auto& [symbol, n] : inner.counts.dict().items) {
        PyValue amount = TRY(py_mul(n, mult));
        TRY(add_count(counts, symbol, amount));
      }
    } else if (ch == ')') {
      return GroupReading{std::move(counts), TRY(py_add(i, one)), true};
    } else {
      const auto at = static_cast<size_t>(i.int_value());
      const std::optional<FormulaToken> token = formula_token_at(bytes, at);
      if (!token) {
        PyValue rest = TRY(py_slice_from(text, i.int_value()));
        return PyError::value("cannot read the formula at '" + rest.str() + "'");
      }
      const std::string_view symbol = std::string_view(bytes).substr(at, token->symbol_end - at);
      const MassEntry* entry = atomic_mass_entry(symbol);
      if (entry == nullptr) return PyError::value("unknown element " + std::string(symbol));
      // Every written count is read as a float ("H2" adds 2.0); a bare symbol adds the int 1.
      PyValue amount = one;
      if (token->end > token->symbol_end) {
        const std::string_view digits = std::string_view(bytes).substr(token->symbol_end, token->end - token->symbol_end);
        amount = TRY(count_as_float(digits));
      }
      // The table's own key stands for the symbol: the same text, found again by identity.
      TRY(add_count(counts, entry->first, amount));
      i = PyValue::from_int(static_cast<int64_t>(token->end));
    }
  }
  return GroupReading{std::move(counts), std::move(i), false};
}

}  // namespace

PyResult formula_token_pattern() { return module_constant<build_formula_token_pattern>(); }

std::optional<FormulaToken> formula_token_at(std::string_view text, size_t at) {
  // ([A-Z][a-z]?)(\d*\.?\d*): every part after the capital may be empty, so the first
  // way through, each part as long as it goes, is the match.
  if (at >= text.size() || text[at] < 'A' || text[at] > 'Z') return std::nullopt;
  size_t end = at + 1;
  if (end < text.size() && text[end] >= 'a' && text[end] <= 'z') ++end;
  const size_t symbol_end = end;
  end = digits_end_at(text, end);
  if (end < text.size() && text[end] == '.') end = digits_end_at(text, end + 1);
  return FormulaToken{symbol_end, end};
}

PyResult molar_mass_of_formula(const PyValue& formula) {
  PyValue replace_args[] = {make_str(" "), make_str("")};
  PyValue text = TRY(call_method(make_str(py_str(formula)), method::replace, replace_args));
  const std::string& bytes = text.str();
  if (bytes.empty() || !std::all_of(bytes.begin(), bytes.end(), formula_character))
    return PyError::value("write the formula with element symbols, counts and parentheses only (e.g. C2H3Cl)");

  Result<GroupReading> reading = read_formula_group(text, PyValue::from_int(0), 0);
  if (!reading.ok() && reading.error().kind == PyErrorKind::Overflow) return PyError::value(kTooLarge);
  GroupReading whole = TRY(std::move(reading));
  if (whole.closed || !py_truthy(whole.counts)) return PyError::value(kUnbalanced);

  // Every symbol of the counts is a key of the mass table (the reading checked each).
  const ValuePairs& counts = whole.counts.dict().items;
  ValueVec terms;
  terms.reserve(counts.size());
  for (const auto& [symbol, count] : counts) {
    const PyValue& mass = atomic_mass_entry(symbol.str())->second;
    PyResult term = py_mul(mass, count);
    if (!term.ok() && term.error().kind == PyErrorKind::Overflow) return PyError::value(kTooLarge);
    terms.push_back(TRY(std::move(term)));
  }
  PyValue molar_mass = TRY(py_sum_items(terms));
  if (!py_truthy(TRY(call_math("isfinite", molar_mass)))) return PyError::value(kTooLarge);
  return molar_mass;
}

}  // namespace ms
