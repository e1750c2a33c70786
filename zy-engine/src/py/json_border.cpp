/*
 * Rebuilds a value on the other side of the border by visiting it recursively: one function maps
 * each input variant to a runtime value, the other maps each runtime kind to a JSON value. Every
 * float bound for JSON, including complex parts, fractions and numeric expressions, passes through
 * float_json, which filters out non-finite numbers before json_float_text lays out the digits.
 * Containers recurse through value_to_json, and the list, set and dict cases hold a read borrow
 * while they do so. No error reaches the caller: a conversion that fails ends as null or as text.
 */
#include "py/json_border.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "num/number_text.h"
#include "py/repr.h"
#include "pympf/mpf_box.h"
#include "pysym/bridge.h"

namespace zy::py {

namespace {

json::Value float_json(double x) {
  // The check has to come first, because json_float_text answers an infinity or NaN with repr's
  // text, which is not a JSON number.
  if (!std::isfinite(x)) return json::Value::null();
  return json::Value::number_text(json_float_text(x));
}

// An element without a JSON form still takes its place as null, so the array keeps the length and
// order of items. For shared containers the caller holds the borrow.
json::Value items_json(const ValueVec& items) {
  json::Array out;
  out.reserve(items.size());
  for (const PyValue& v : items) out.push_back(value_to_json(v));
  return json::Value::array(std::move(out));
}

// The twelve digits of d, 1e11 <= d < 1e12, two at a time from a table: the general
// integer conversion first counts the digits and then divides by 100 in a loop.
void write_twelve_digits(uint64_t d, char* out) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // v must be below 1000000, which keeps a, b and c below 100 and so inside the table. For v =
  // 123456 they are 12, 34 and 56.
  const auto six = [](uint32_t v, char* to) {
    const uint32_t a = v / 10000;
    const uint32_t b = v / 100 % 100;
    const uint32_t c = v % 100;
    std::memcpy(to, kPairs + 2 * a, 2);
    std::memcpy(to + 2, kPairs + 2 * b, 2);
    std::memcpy(to + 4, kPairs + 2 * c, 2);
  };
  // d itself does not fit in 32 bits, but each half does: 123456789012 splits into 123456 and
  // 789012.
  six(static_cast<uint32_t>(d / 1000000), out);
  six(static_cast<uint32_t>(d % 1000000), out + 6);
}

}  // namespace

// Works in two steps: first reduce |x| to n significant digits and the power of ten e of the first
// one, then place the point. 123.456 gives the digits 123456 with e = 2. Trailing zeros are cut in
// between, so 0.5, which arrives as 500000000000, keeps the single digit 5.
std::string json_float_text(double x) {
  x = x + 0.0;  // -0.0 becomes 0.0
  if (x == 0.0) return "0.0";
  if (!std::isfinite(x)) return num::float_repr(x);
  // The shortest round-trip digits (repr's), laid out again: repr's switch to exponent
  // form (below 1e-4) and its two-digit exponents are not ours. Finished results carry 12
  // digits at most, and for those the digits come from the rounding itself.
  char digits[24];
  size_t n = 0;
  int e = 0;
  if (const auto decimal = num::as_twelve_digit_decimal(std::fabs(x))) {
    write_twelve_digits(decimal->digits, digits);  // D in [1e11, 1e12): always twelve digits
    n = 12;
    e = decimal->exponent;
  } else {
    char sci[32];
    const char* const sci_end = std::to_chars(sci, sci + sizeof sci, std::fabs(x), std::chars_format::scientific).ptr;
    const char* p = sci;
    for (; p != sci_end && *p != 'e'; ++p)
      if (*p != '.') digits[n++] = *p;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over: "1e+16" is read
    // from "16", "1e-07" from "-07".
    std::from_chars(p[1] == '+' ? p + 2 : p + 1, sci_end, e);
  }
  while (n > 1 && digits[n - 1] == '0') --n;

  // At most 17 digits arrive here, so the longest text has 24 characters: a sign, "0.", four zeros
  // and 17 digits, or a sign, 17 digits with a point, and an exponent such as e-308.
  char out[48];
  size_t k = 0;
  if (x < 0) out[k++] = '-';
  const auto put = [&](const char* from, size_t count) {
    std::memcpy(out + k, from, count);
    k += count;
  };
  if (e >= -5 && e < 16) {
    if (e >= 0) {
      // Digits before the point: e = 2 gives 3, so 123456 is split as 123.456.
      const auto whole = static_cast<size_t>(e) + 1;
      if (n > whole) {
        put(digits, whole);
        out[k++] = '.';
        put(digits + whole, n - whole);
      } else {
        // Too few digits to reach the point, so zeros fill the gap: 1e15 has n = 1 and whole = 16,
        // hence 15 zeros. The ".0" keeps the text recognisable as a float.
        put(digits, n);
        std::memset(out + k, '0', whole - n);
        k += whole - n;
        put(".0", 2);
      }
    } else {
      put("0.", 2);
      // For 1e-5, e is -5 and four zeros go between the point and the 1.
      const auto zeros = static_cast<size_t>(-e - 1);
      std::memset(out + k, '0', zeros);
      k += zeros;
      put(digits, n);
    }
    return std::string(out, k);
  }
  out[k++] = digits[0];
  if (n > 1) {
    out[k++] = '.';
    put(digits + 1, n - 1);
  }
  out[k++] = 'e';
  out[k++] = e < 0 ? '-' : '+';
  // Writes the exponent without padding, so 1e-6 does not become 1e-06.
  k = static_cast<size_t>(std::to_chars(out + k, out + sizeof out, e < 0 ? -e : e).ptr - out);
  return std::string(out, k);
}

PyValue value_from_input(const eng::CoercedValue& input) {
  return std::visit(
      [](const auto& in) -> PyValue {
        using T = std::decay_t<decltype(in)>;
        if constexpr (std::is_same_v<T, eng::coerced::Float>) {
          return PyValue::from_double(in.value);
        } else if constexpr (std::is_same_v<T, eng::coerced::Int>) {
          return PyValue::from_int(in.value);
        } else if constexpr (std::is_same_v<T, eng::coerced::Text>) {
          return make_str(std::string_view(in.value));
        } else if constexpr (std::is_same_v<T, eng::coerced::Bool>) {
          return PyValue::from_bool(in.value);
        } else if constexpr (std::is_same_v<T, eng::coerced::Vector>) {
          return make_float_list(in.values);
        } else if constexpr (std::is_same_v<T, eng::coerced::Matrix>) {
          ValueVec rows;
          rows.reserve(in.rows.size());
          for (const auto& row : in.rows) rows.push_back(make_float_list(row));
          return make_list(std::move(rows));
        } else {
          // Reached by any variant not named above, so a new alternative without an edges member
          // fails to compile here instead of being converted wrongly.
          ValueVec edges;
          edges.reserve(in.edges.size());
          for (const eng::Edge& e : in.edges) {
            ValueVec t{make_str(std::string_view(e.u)), make_str(std::string_view(e.v))};
            // The tuple's length tells the receiver whether a weight was given: two members
            // without one, three with it.
            if (e.weight) t.push_back(PyValue::from_double(*e.weight));
            edges.push_back(make_tuple(std::move(t)));
          }
          return make_list(std::move(edges));
        }
      },
      input);
}

json::Value value_to_json(const PyValue& v) {
  switch (v.kind()) {
    case Kind::None: return json::Value::null();
    case Kind::Bool: return json::Value::boolean(v.bool_value());
    case Kind::Int: return json::Value::number_text(std::to_string(v.int_value()));
    case Kind::BigInt: {
      auto text = bigint_to_decimal(v.bigint());
      // The decimal conversion can fail for a very long integer: the tests expect 4300 digits to
      // pass and 4301 to give null.
      if (!text.ok()) return json::Value::null();
      return json::Value::number_text(std::move(text).value());
    }
    case Kind::Float: return float_json(v.float_value());
    case Kind::Complex: {
      const Complex c = v.complex_value();
      return json::Value::object({{"re", float_json(c.re)}, {"im", float_json(c.im)}});
    }
    case Kind::Fraction: return float_json(rational_to_double(v.fraction()));
    case Kind::Str: return json::Value::string(v.str());
    case Kind::Tuple: return items_json(v.tuple().items);
    case Kind::List: {
      // The borrow lasts until the case returns, so it covers the recursion into the elements as
      // well.
      ReadBorrow r(v.list().borrow);
      return items_json(v.list().items);
    }
    case Kind::Set: {
      ReadBorrow r(v.set().borrow);
      return items_json(v.set().items);
    }
    case Kind::Dict: {
      ReadBorrow r(v.dict().borrow);
      json::Value obj = json::Value::object();
      // Keys of different kinds can have the same text, and the later one wins: 1 followed by "1"
      // leaves a single member holding the second value.
      for (const auto& [k, val] : v.dict().items) obj.set(k.is_str() ? k.str() : py_str(k), value_to_json(val));
      return obj;
    }
    case Kind::Expr: {
      const Result<double> x = expr_to_float(v);
      // Both conditions are needed for a number. An expression that does not evaluate, or that
      // still has free symbols, goes out as its text.
      if (x.ok() && !expr_has_free_symbols(v)) return float_json(*x);
      return json::Value::string(expr_text(v));
    }
    case Kind::Poly: return json::Value::string(poly_text(v));
    case Kind::Mpf: return float_json(mpf_to_float(v));
    default: return json::Value::null();  // function, re.Pattern, re.Match
  }
}

}  // namespace zy::py
