// format(value, spec): Python's format-spec mini-language for the runtime's
// numbers. Invalid specs are never an error by themselves: integers hand them to the float
// formatter, which reads whatever it can recognise in them.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "py/error.h"
#include "py/value.h"

namespace zy::py {

inline constexpr uint64_t kMaxFormatWidth = 1048576;

struct FormatSpec {
  std::optional<uint64_t> precision;
  std::string type;        // UTF-8 of zero or one character
  uint64_t width = 0;      // characters; 0 means none
  std::string fill = " ";  // UTF-8 of one character
  char sign = '-';         // '+', '-' or ' '
  char align = 0;          // '<', '>', '=', '^', or 0 for none
  char grouping = 0;       // ',', '_', or 0 for none
  bool alternate = false;  // '#'
  bool zero = false;       // '0' before the width
};

// format(value, spec). The value is only read.
Result<std::string> py_format(const PyValue& value, std::string_view spec);
// out += format(value, spec); an int under the empty spec is written straight into out.
// Nothing is appended when it fails.
PyStatus append_format(std::string& out, const PyValue& value, std::string_view spec);

// Nothing when the spec does not follow the grammar.
std::optional<FormatSpec> parse_format_spec(std::string_view spec);

// Aligns sign + prefix + body to the spec's width with its fill; `default_align` is used when
// the spec gives none.
std::string pad_formatted(const FormatSpec& spec, std::string_view sign, std::string_view prefix,
                          std::string_view body, char default_align);

// An integer as sign and magnitude; the magnitude is `small` unless `big` is set (then it
// points to a non-negative arbitrary-precision value).
struct IntMagnitude {
  bool negative = false;
  uint64_t small = 0;
  const mpz_class* big = nullptr;
};

// The integer presentations (none, d, n, b, o, x, X, c). Nothing (a refusal) when the spec is
// invalid or names another presentation; errors are always of kind Value.
Result<std::optional<std::string>> format_int(const IntMagnitude& n, std::string_view spec);

// ',' before every group of three in the leading run of digits (after an optional '-').
std::string group_thousands(std::string_view text);

// The text of a str value, or the empty text for any other kind.
std::string str_value_text(const PyValue& value);

// A double under a spec; never fails, whatever the spec.
std::string format_float(double x, std::string_view spec);

// x with exactly n digits after the point, correctly rounded (ties to even).
std::string format_fixed(double x, uint64_t n, bool grouping);

// The exact fixed-point text of a fraction for specs of the form ".Nf" / ".+Nf" (N of one to
// sixteen digits); nothing for any other spec.
std::optional<std::string> format_fraction_fixed(const mpq_class& x, std::string_view spec);

}  // namespace zy::py
