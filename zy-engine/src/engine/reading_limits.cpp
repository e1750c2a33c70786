#include "engine/reading_limits.h"

#include "py/repr.h"
#include "pyfrac/fraction_text.h"

namespace zy::eng {

std::optional<std::string> reading_limit_refusal(const py::PyError& e) {
  const std::string exponent = std::to_string(pyfrac::kMaxDecimalExponent);
  const std::string digits = std::to_string(py::kMaxIntDigits);
  if (pyfrac::is_decimal_exponent_limit_error(e))
    return "a number written with a decimal exponent beyond " + exponent + " (or below -" + exponent +
           ") is past what this program reads exactly";
  if (!py::is_int_digits_limit_error(e)) return std::nullopt;
  // The error of a writing carries no digit count; a reading names the count it found.
  if (e == py::int_digits_limit_error())
    return "the result would hold a whole number of more than " + digits + " digits, past what this program writes";
  return "a whole number of more than " + digits + " digits is past what this program reads";
}

}  // namespace zy::eng
