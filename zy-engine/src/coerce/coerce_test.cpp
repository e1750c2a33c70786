/*
 * Checks the scalar readers through coerce_input, and coerce_number and is_integer_literal
 * directly. Most tests are tables of values run through one loop, with specs built by spec_of and
 * then given bounds, lengths or choices. Failure texts are compared in full, so a change of
 * wording in the readers has to be matched here.
 */
#include "coerce/coerce.h"

#include <gtest/gtest.h>

#include "coerce/testing/spec_helpers.h"

#include <cmath>

namespace zy::eng {
namespace {

using testing::message_of;
using testing::spec_of;



// The Unicode minus sign, which the readers take as well as the ASCII hyphen.
const std::string kMinus = "\u2212";

// The rows cover both routes of the integer reader. Forms such as "1,000", "+7" and the integer
// INT64_MIN are read exactly, while "3.0", "1e3" and the floats pass through a double. The float
// 9007199254740992.0 is 2^53, the largest that route accepts.
TEST(CoerceInteger, AcceptsWholeNumbersInTheirWrittenForms) {
  const InputSpec n = spec_of("n", "integer");
  struct Case {
    InputValue value;
    int64_t expected;
  };
  const std::vector<Case> cases = {
      {input_str("1,000"), 1000},
      {input_str(kMinus + "5"), -5},
      {input_str("  42 "), 42},
      {input_str("3.0"), 3},
      {input_float(3.0), 3},
      {input_str("1e3"), 1000},
      {input_str("1_000"), 1000},
      {input_str("+7"), 7},
      {input_float(9007199254740992.0), 9007199254740992},
      {input_int(INT64_MIN), INT64_MIN},
      {input_str("-9223372036854775808"), INT64_MIN},
      {input_json(json::Value::number_text("12")), 12},
      {input_json(json::Value::number_text("12.0")), 12},
  };
  for (const Case& c : cases) {
    CoerceResult<CoercedValue> r = coerce_input(n, c.value);
    // Asserted rather than expected, because std::get on the next line would throw if the result
    // held a failure.
    ASSERT_TRUE(std::holds_alternative<CoercedValue>(r)) << input_value_text(c.value) << ": " << message_of(r);
    EXPECT_EQ(std::get<coerced::Int>(std::get<CoercedValue>(r)).value, c.expected) << input_value_text(c.value);
  }
}

// Each row carries its own spec, since the limits and choices decide which complaint is reached.
TEST(CoerceScalar, Complaints) {
  InputSpec count = spec_of("count", "integer");
  count.min = InputBound{1.0, "1"};
  count.max = InputBound{15.0, "15"};
  // A bound this large shows the difference in form: the bound is printed as its text, "2000000",
  // and the value as 1.23457e+06.
  InputSpec big = spec_of("n", "integer");
  big.min = InputBound{2e6, "2000000"};
  InputSpec text = spec_of("x", "text");
  text.max_length = 3;
  InputSpec longer = spec_of("x", "text");
  longer.min_length = 2;
  InputSpec structure = spec_of("structure", "choice");
  structure.choices = {"SC", "BCC", "FCC"};
  // A choice input with no choices accepts nothing, and its message has an empty list after "one
  // of".
  InputSpec none = spec_of("c", "choice");

  struct Case {
    InputSpec spec;
    InputValue value;
    std::string message;
  };
  const std::vector<Case> cases = {
      {spec_of("n", "integer"), input_str("3.5"), "n: expected a whole number written exactly, got '3.5'"},
      {spec_of("n", "integer"), input_str("99999999999999999999"),
       "n: expected a whole number written exactly, got '99999999999999999999'"},
      {spec_of("n", "integer"), input_float(9007199254740994.0),
       "n: expected a whole number written exactly, got 9007199254740994.0"},
      {spec_of("n", "integer"), input_json(json::Value::boolean(true)), "n: expected a whole number, got True"},
      {spec_of("n", "integer"), input_str("abc"), "n: 'abc' is not a number"},
      {spec_of("n", "integer"), input_str("inf"), "n: 'inf' is not a finite number"},
      {count, input_int(16), "count: must be at most 15, got 16"},
      {count, input_int(0), "count: must be at least 1, got 0"},
      {big, input_int(1234567), "n: must be at least 2000000, got 1.23457e+06"},
      {text, input_str("abcd"), "x: allows at most 3 entries, got 4"},
      {longer, input_str("a"), "x: needs at least 2 entries, got 1"},
      {text, input_int(5), "x: expected text, got 5"},
      {spec_of("b", "boolean"), input_str("on"), "b: expected true or false, got 'on'"},
      {spec_of("b", "boolean"), input_float(1.0), "b: expected true or false, got 1.0"},
      {spec_of("b", "boolean"), input_json(json::Value::null()), "b: expected true or false, got None"},
      {structure, input_str("hcp"), "structure: one of SC, BCC, FCC; got 'hcp'"},
      {none, input_str("a"), "c: one of ; got 'a'"},
      {spec_of("a", "number"), input_int(1), "a: unknown input type 'number'"},
      {spec_of("a", "Text"), input_str("x"), "a: unknown input type 'Text'"},
  };
  for (const Case& c : cases) EXPECT_EQ(message_of(coerce_input(c.spec, c.value)), c.message);
}

TEST(CoerceScalar, TextBooleanAndChoiceValues) {
  InputSpec text = spec_of("x", "text");
  text.max_length = 3;
  // Characters are counted, not bytes; a JSON string escapes the length limits.
  EXPECT_EQ(std::get<coerced::Text>(std::get<CoercedValue>(coerce_input(text, input_str("äöü")))).value, "äöü");
  EXPECT_EQ(std::get<coerced::Text>(std::get<CoercedValue>(
                coerce_input(text, input_json(json::Value::string("longer"))))).value,
            "longer");

  // The integer 1 belongs here, but the float 1.0 is among the complaints above, since its text is
  // not "1".
  const InputSpec b = spec_of("b", "boolean");
  for (const InputValue& v : {input_str(" Yes "), input_str("TRUE"), input_str("1"), input_int(1),
                              input_json(json::Value::boolean(true))})
    EXPECT_TRUE(std::get<coerced::Bool>(std::get<CoercedValue>(coerce_input(b, v))).value) << input_value_text(v);
  // JSON false is not in this list; the words and the integer 0 take the text route.
  for (const InputValue& v : {input_str("no"), input_str("0"), input_int(0), input_str("FALSE")})
    EXPECT_FALSE(std::get<coerced::Bool>(std::get<CoercedValue>(coerce_input(b, v))).value) << input_value_text(v);

  // The given text differs from the choice in case and spacing; the result must be the spec's own
  // spelling.
  InputSpec structure = spec_of("structure", "choice");
  structure.choices = {"SC", "BCC", "FCC"};
  EXPECT_EQ(std::get<coerced::Text>(std::get<CoercedValue>(coerce_input(structure, input_str("  fcc ")))).value,
            "FCC");
}

// Results are compared with exact equality, which is sound because 15, -2.5, 7 and 25 are all
// exact in binary.
TEST(CoerceNumber, Rule) {
  auto read = [](const InputValue& v) { return coerce_number(v, "x"); };
  EXPECT_EQ(std::get<double>(read(input_str("1,5"))), 15.0);
  EXPECT_EQ(std::get<double>(read(input_str(kMinus + "2.5"))), -2.5);
  EXPECT_EQ(std::get<double>(read(input_json(json::Value::string("7")))), 7.0);
  EXPECT_EQ(std::get<double>(read(input_json(json::Value::number_text("2.5e1")))), 25.0);
  // Unpacks a failure without checking for one: std::get throws if the value was accepted, and the
  // optional can be dereferenced because failures of coerce_number carry a message.
  auto message = [&](const InputValue& v) { return *std::get<CoercionFailure>(read(v)).message; };
  EXPECT_EQ(message(input_str("inf")), "x: 'inf' is not a finite number");
  EXPECT_EQ(message(input_str("nan")), "x: 'nan' is not a finite number");
  // A well-formed literal too large for a double; it counts as a number, but not a finite one.
  EXPECT_EQ(message(input_str("1e999")), "x: '1e999' is not a finite number");
  EXPECT_EQ(message(input_float(std::nan(""))), "x: nan is not a finite number");
  EXPECT_EQ(message(input_json(json::Value::null())), "x: None is not a number");
  EXPECT_EQ(message(input_json(json::Value::array({json::Value::number(1), json::Value::number(2)}))),
            "x: [1, 2] is not a number");
  EXPECT_EQ(message(input_json(json::Value::boolean(false))), "x: expected a number, got False");
  // An oversized number in JSON takes another branch than the text "1e999", so the wording
  // differs, and the value is shown as nan.
  EXPECT_EQ(message(input_json(json::Value::number_text("1e400"))), "x: nan is not a number");
  // Text is quoted as Python's repr does it, switching to double quotes when it contains an
  // apostrophe.
  EXPECT_EQ(message(input_json(json::Value::string("it's"))), "x: \"it's\" is not a number");
}

TEST(CoerceInteger, IntegerLiteralShapes) {
  for (const char* yes : {"1,000", "1_000", "+7", " 12 ", "\u221212", "0"}) EXPECT_TRUE(is_integer_literal(yes)) << yes;
  // Being refused here doesn't make a value unreadable as an integer: "3.0" and "1e3" still pass
  // through coerce_number. "_1" fails because a digit must come before any separator, and "1 2"
  // because only outer spaces are trimmed.
  for (const char* no : {"3.0", "1e3", "-", "_1", "", "+-1", "1 2"}) EXPECT_FALSE(is_integer_literal(no)) << no;
}

}  // namespace
}  // namespace zy::eng
