/*
 * Feeds reading_limit_refusal a table of errors and checks both directions: an error from a
 * reading or writing limit must come back as one exact sentence, and any other error must give
 * nothing. The rows for the limits get their error by making the real readers and writer fail, so
 * a change in the runtime's own wording shows up as a failed row.
 */
#include "engine/reading_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "py/convert.h"
#include "py/repr.h"
#include "py/value.h"
#include "pyfrac/fraction_text.h"

namespace zy::eng {
namespace {

// The refusal of each limit, from the error the runtime really gives, names the limit in
// a sentence; every other error, the work limit among them, is left to the caller.
TEST(ReadingLimitRefusal, NamesTheLimitOfEachReader) {
  struct Row {
    py::PyError error;
    // Null where the error must give no refusal.
    const char* refusal;
  };
  mpz_class huge;
  // 10 to the 5000th has 5001 digits, past the 4300 that can be written.
  mpz_ui_pow_ui(huge.get_mpz_t(), 10, 5000);
  // In the second row the written exponent is within 100000, but the five decimals bring it to
  // -100001.
  const Row rows[] = {
      {pyfrac::fraction_from_str("1e100001").error(),
       "a number written with a decimal exponent beyond 100000 (or below -100000) is past what this program reads "
       "exactly"},
      {pyfrac::fraction_from_str("-0.00001e-99996").error(),
       "a number written with a decimal exponent beyond 100000 (or below -100000) is past what this program reads "
       "exactly"},
      {py::py_int(py::make_str(std::string(5000, '7'))).error(),
       "a whole number of more than 4300 digits is past what this program reads"},
      {py::bigint_to_decimal(huge).error(),
       "the result would hold a whole number of more than 4300 digits, past what this program writes"},
      {py::PyError::unsupported("work limit"), nullptr},
      {py::PyError::unsupported("an integer beyond 64 bits"), nullptr},
      {py::PyError::value("math domain error"), nullptr},
      {pyfrac::fraction_from_str("1e99999999999999999999").error(), nullptr},
      {py::PyError::overflow(), nullptr},
  };
  for (const Row& row : rows) {
    const std::optional<std::string> refusal = reading_limit_refusal(row.error);
    if (row.refusal == nullptr) {
      EXPECT_FALSE(refusal.has_value()) << py::py_error_debug(row.error);
    } else {
      // An absent refusal compares as "(none)", so the failure prints it instead of reading an
      // empty optional.
      EXPECT_EQ(refusal.value_or("(none)"), row.refusal) << py::py_error_debug(row.error);
    }
  }
}

}  // namespace
}  // namespace zy::eng
