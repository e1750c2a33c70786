// format(value, spec): dispatch by kind.
#include <charconv>
#include <cmath>

#include "num/number_text.h"
#include "py/repr.h"
#include "pyfmt/pyfmt.h"

namespace zy::py {
namespace {

// Refusal for kinds that take no spec, such as str or None; callers get here with a non-empty
// spec, whose text goes into the message.
PyError spec_refused(std::string_view spec) {
  return PyError::unsupported("format spec " + std::string(spec) + " for this value");
}

IntMagnitude small_magnitude(int64_t v) {
  IntMagnitude m;
  m.negative = v < 0;
  // Subtracting from unsigned zero also works for the lowest int64_t, which gives 2^63; negating v
  // itself would overflow there.
  m.small = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return m;
}

// What format_int gives an int under the empty spec: its digits, '-' in front of a
// negative value, with no spec to read and nothing to pad.
std::string decimal_text(int64_t v) {
  // The longest text, -9223372036854775808, has 20 characters, so the buffer is large enough and
  // to_chars cannot run out of room.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

Result<std::string> format_small_int(int64_t v, std::string_view spec) {
  // An error returns here at once. An empty optional is a refusal instead, and the float formatter
  // then reads the spec: 5 under .2f gives 5.00.
  std::optional<std::string> text = TRY(format_int(small_magnitude(v), spec));
  if (text) return std::move(*text);
  return format_float(static_cast<double>(v), spec);
}

Result<std::string> format_big_int(const mpz_class& v, std::string_view spec) {
  if (spec.empty() || spec == "d") return bigint_to_decimal(v);
  if (spec == "," || spec == ",d") return group_thousands(TRY(bigint_to_decimal(v)));
  const mpz_class magnitude = abs(v);
  IntMagnitude m;
  m.negative = sgn(v) < 0;
  // The struct keeps a pointer, so magnitude has to outlive the format_int call.
  m.big = &magnitude;
  std::optional<std::string> text = TRY(format_int(m, spec));
  if (text) return std::move(*text);
  const double d = bigint_to_double_unchecked(v);
  // Must come before format_float, which would print inf: 10**400 under f is an overflow error.
  if (std::isinf(d)) return PyError::overflow();
  return format_float(d, spec);
}

std::string format_complex(Complex c, std::string_view spec) {
  // Both parts get the whole spec, width included, so 5.1f pads each part to five characters.
  const std::string re = format_float(c.re, spec);
  const std::string im = format_float(c.im, spec);
  // A part that already carries its sign ('+' spec) takes no second one.
  const bool signed_im = !im.empty() && (im[0] == '-' || im[0] == '+');
  return "(" + re + (signed_im ? "" : "+") + im + "j)";
}

}  // namespace

Result<std::string> py_format(const PyValue& value, std::string_view spec) {
  switch (value.kind()) {
    case Kind::Bool:
      if (spec.empty()) return std::string(value.bool_value() ? "True" : "False");
      return format_small_int(value.bool_value() ? 1 : 0, spec);
    case Kind::Int:
      if (spec.empty()) return decimal_text(value.int_value());
      return format_small_int(value.int_value(), spec);
    case Kind::BigInt: return format_big_int(value.bigint(), spec);
    case Kind::Float:
      if (spec.empty()) return num::float_repr(value.float_value());
      return format_float(value.float_value(), spec);
    case Kind::Complex:
      if (spec.empty()) return py_str(value);
      return format_complex(value.complex_value(), spec);
    case Kind::Fraction: {
      if (spec.empty()) return py_str(value);
      // Exact digits come first; specs outside the .Nf and .+Nf forms are rounded through a
      // double.
      if (std::optional<std::string> exact = format_fraction_fixed(value.fraction(), spec)) return std::move(*exact);
      return format_float(rational_to_double(value.fraction()), spec);
    }
    case Kind::Str:
      if (spec.empty()) return value.str();
      return spec_refused(spec);
    default:
      if (spec.empty()) return py_str(value);
      return spec_refused(spec);
  }
}

PyStatus append_format(std::string& out, const PyValue& value, std::string_view spec) {
  if (value.is_small_int() && spec.empty()) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value.int_value());
    out.append(buf, static_cast<size_t>(r.ptr - buf));
    return Ok{};
  }
  // TRY leaves before the append on an error, so out keeps its old text.
  out += TRY(py_format(value, spec));
  return Ok{};
}

}  // namespace zy::py
