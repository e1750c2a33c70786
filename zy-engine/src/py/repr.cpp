/*
 * Writes runtime values as Python text. py_repr chooses a form by kind and calls itself for the
 * items of containers, while py_str departs from it only for strings and fractions. Decimal text
 * of big integers has a digit limit: bigint_to_decimal reports it as an error, and py_repr, which
 * has no way to fail, writes a placeholder instead. The functions at the end give the expression
 * printer its order of terms and its parentheses.
 */
#include "py/repr.h"

#include <cmath>
#include <cstdio>

#include "num/number_text.h"
#include "pympf/mpf_box.h"
#include "pyre/repr_hooks.h"
#include "pysym/bridge.h"
#include "pysym/shape.h"

namespace zy::py {

namespace {

void append_joined(std::string& out, const ValueVec& items) {
  bool first = true;
  for (const PyValue& v : items) {
    if (!first) out += ", ";
    first = false;
    out += py_repr(v);
  }
}

std::string repr_complex(Complex c) {
  std::string im = repr_complex_part(c.im);
  // Only a positive zero real part is dropped. A negative zero is kept, since 1j alone would lose
  // its sign: (-0+1j).
  if (c.re == 0.0 && !std::signbit(c.re)) return im + "j";
  // A part without its own minus sign needs a plus to separate it, and that includes nan and inf.
  if (im[0] != '-') im.insert(0, "+");
  return "(" + repr_complex_part(c.re) + im + "j)";
}

std::string repr_match(const PyValue& m) {
  const MatchSpanView view = match_span_view(m);
  // The view holds byte offsets while Python's span counts characters, so the bytes that aren't
  // UTF-8 continuations (10xxxxxx) are counted. In a subject of one two-byte letter followed by b,
  // a match on b covers bytes 2 to 3 and is shown as span (1, 2).
  auto chars_before = [&](size_t byte) {
    size_t n = 0;
    for (size_t i = 0; i < byte && i < view.subject.size(); ++i)
      n += (static_cast<unsigned char>(view.subject[i]) & 0xC0) != 0x80;
    return n;
  };
  const std::string_view text = view.subject.substr(view.start, view.end - view.start);
  return "<re.Match object; span=(" + std::to_string(chars_before(view.start)) + ", " +
         std::to_string(chars_before(view.end)) + "), match=" + repr_str(text) + ">";
}

std::string mpz_text(const mpz_class& z) { return z.get_str(10); }

}  // namespace

std::string repr_str(std::string_view text) {
  const bool has_apostrophe = text.find('\'') != std::string_view::npos;
  const bool has_double = text.find('"') != std::string_view::npos;
  const char quote = (has_apostrophe && !has_double) ? '"' : '\'';
  std::string out;
  out.reserve(text.size() + 2);
  out += quote;
  for (const char ch : text) {
    // Where char is signed, a byte of a multi-byte character would be negative and pass the test c
    // < 32 below. As unsigned it is 128 or more and is copied unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default:
        // Happens only when the text has both kinds of quote: with apostrophes alone the double
        // quote was chosen, so nothing inside clashes.
        if (ch == quote) {
          out += '\\';
          out += ch;
        } else if (c < 32 || c == 127) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += quote;
  return out;
}

std::vector<std::string> repr_values(std::span<const PyValue> values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (const PyValue& v : values) out.push_back(py_repr(v));
  return out;
}

Result<std::string> bigint_to_decimal(const mpz_class& n) {
  const size_t bits = mpz_sizeinbase(n.get_mpz_t(), 2);
  // 10^4300 lies between 2^14284 and 2^14285. Numbers of up to 14284 bits therefore always fit in
  // 4300 digits, and those above 14288 bits never do and are refused before the costly conversion.
  // The few lengths between are settled by counting digits.
  if (bits > 14288) return int_digits_limit_error();
  std::string s = n.get_str(10);
  if (bits >= 14285) {
    // The minus sign isn't a digit and doesn't count towards the limit.
    const size_t digits = s.size() - (s[0] == '-' ? 1 : 0);
    if (digits > kMaxIntDigits) return int_digits_limit_error();
  }
  return s;
}

namespace {

// The words every form of the error begins with, CPython's own.
std::string int_digits_limit_opening() {
  return "Exceeds the limit (" + std::to_string(kMaxIntDigits) + " digits) for integer string conversion";
}

}  // namespace

PyError int_digits_limit_error(std::optional<size_t> digits_read) {
  std::string message = int_digits_limit_opening();
  if (digits_read) message += ": value has " + std::to_string(*digits_read) + " digits";
  message += "; use sys.set_int_max_str_digits() to increase the limit";
  return PyError::value(std::move(message));
}

bool is_int_digits_limit_error(const PyError& e) {
  // The error is known by its kind and its first words, so both forms must go on taking those
  // words from int_digits_limit_opening.
  return e.kind == PyErrorKind::Value && e.message.starts_with(int_digits_limit_opening());
}

std::string repr_complex_part(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  std::string s = num::float_repr(x);
  // Python writes the parts of a complex number without a trailing .0; a form such as 1e+16 has
  // none and is left alone.
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

std::string py_repr(const PyValue& v) {
  switch (v.kind()) {
    case Kind::None: return "None";
    case Kind::Bool: return v.bool_value() ? "True" : "False";
    case Kind::Int: return std::to_string(v.int_value());
    case Kind::BigInt: {
      auto r = bigint_to_decimal(v.bigint());
      if (r.ok()) return std::move(r).value();
      return "<int of " + std::to_string(mpz_sizeinbase(v.bigint().get_mpz_t(), 2)) + " bits>";
    }
    case Kind::Float: return num::float_repr(v.float_value());
    case Kind::Complex: return repr_complex(v.complex_value());
    case Kind::Fraction:
      return "Fraction(" + mpz_text(v.fraction().get_num()) + ", " + mpz_text(v.fraction().get_den()) + ")";
    case Kind::Str: return repr_str(v.str());
    case Kind::List: {
      // The borrow lasts until the text is complete, so it also covers the nested calls of
      // py_repr.
      ReadBorrow r(v.list().borrow);
      std::string out = "[";
      append_joined(out, v.list().items);
      return out + "]";
    }
    case Kind::Tuple: {
      const ValueVec& items = v.tuple().items;
      // The comma tells a tuple of one item from a value in parentheses.
      if (items.size() == 1) return "(" + py_repr(items[0]) + ",)";
      std::string out = "(";
      append_joined(out, items);
      return out + ")";
    }
    case Kind::Dict: {
      ReadBorrow r(v.dict().borrow);
      std::string out = "{";
      bool first = true;
      for (const auto& [key, value] : v.dict().items) {
        if (!first) out += ", ";
        first = false;
        out += py_repr(key);
        out += ": ";
        out += py_repr(value);
      }
      return out + "}";
    }
    case Kind::Set: {
      ReadBorrow r(v.set().borrow);
      // Empty braces would read as an empty dict.
      if (v.set().items.empty()) return "set()";
      std::string out = "{";
      append_joined(out, v.set().items);
      return out + "}";
    }
    case Kind::Function: return "<function>";
    case Kind::Pattern: return "re.compile(" + repr_str(pattern_source_text(v)) + ")";
    case Kind::Match: return repr_match(v);
    case Kind::Expr: return expr_text(v);
    case Kind::Poly: return "Poly(" + poly_text(v) + ", " + poly_generator_name(v) + ", domain='QQ')";
    // Shows the value as a double, so digits beyond double precision don't appear.
    case Kind::Mpf: return "mpf('" + num::float_repr(mpf_to_float(v)) + "')";
    case Kind::Absent: return "<absent>";
  }
  return "<absent>";
}

std::string py_str(const PyValue& v) {
  if (v.is_str()) return v.str();
  if (v.is_fraction()) {
    const mpq_class& q = v.fraction();
    if (q.get_den() == 1) return mpz_text(q.get_num());
    return mpz_text(q.get_num()) + "/" + mpz_text(q.get_den());
  }
  return py_repr(v);
}

// The sum of the rational exponents of the symbols in a term: 2*x*y**2 has 0 + 1 + 2 = 3. A power
// of anything but a symbol, such as (x + 1)**2, counts as 0, and so does a symbol with an exponent
// that isn't rational.
mpq_class term_degree(const PyValue& term) {
  if (expr_is_symbol(term)) return mpq_class(1);
  if (auto power = expr_power_parts(term)) {
    if (expr_is_symbol(power->first)) {
      if (auto q = expr_rational(power->second)) return *q;
    }
    return mpq_class(0);
  }
  if (auto factors = expr_product_factors(term)) {
    mpq_class sum(0);
    for (const PyValue& f : *factors) sum += term_degree(f);
    return sum;
  }
  return mpq_class(0);
}

bool term_prints_before(const PyValue& a, const PyValue& b) {
  const int c = cmp(term_degree(a), term_degree(b));
  // Higher degrees come first, as in x**2 + x + 1.
  if (c != 0) return c > 0;
  // Within one degree a rational number goes after other terms, so sqrt(2) stands before 1. Other
  // ties answer false both ways, which leaves them in the order the stable sort found them.
  return !expr_rational(a).has_value() && expr_rational(b).has_value();
}

void exprs_to_strings(std::span<const PyValue> exprs, std::vector<std::string>& out) {
  for (const PyValue& e : exprs) {
    if (expr_is_sum(e)) out.push_back("(" + expr_text(e) + ")");
    else out.push_back(expr_text(e));
  }
}

}  // namespace zy::py
