#include "procedures/common/check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "procedures/common/out_of_range.h"
#include "procedures/common/result.h"
#include "py/repr.h"

namespace ms {
namespace {

using namespace zy::py;
using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;
using Case = CapabilityOutcome::Case;
namespace coerced = zy::eng::coerced;

// Bodies whose second run can be told to differ from the first.
thread_local int g_run = 0;
thread_local int g_misbehave_on_run = 0;
thread_local PyError g_error;
enum class Second { Same, Scaled, MissingKey, Fails };
thread_local Second g_second = Second::Same;

PyResult scaled_body(PyValue x) {
  ++g_run;
  if (g_run == g_misbehave_on_run) {
    switch (g_second) {
      case Second::Same: break;
      case Second::Scaled:
        return make_dict({{make_str("y"), PyValue::from_double(2.000002)}, {make_str("s"), make_str("FCC")}});
      case Second::MissingKey: return make_dict({{make_str("z"), x}});
      case Second::Fails: return g_error;
    }
  }
  return make_dict({{make_str("y"), x}, {make_str("s"), make_str("FCC")}});
}

PyResult failing_body(PyValue) { return g_error; }
PyResult list_body(PyValue) { return make_list({}); }
PyResult empty_body(PyValue) { return make_dict({}); }
PyResult infinite_body(PyValue x) {
  return make_dict({{make_str("big"), PyValue::from_double(std::numeric_limits<double>::infinity())},
                    {make_str("y"), x}});
}
PyResult nan_in_list_body(PyValue x) {
  return make_dict({{make_str("y"), x},
                    {make_str("fit"), make_list({PyValue::from_double(1.0),
                                                 PyValue::from_double(-std::numeric_limits<double>::infinity()),
                                                 PyValue::from_double(std::nan(""))})}});
}
PyResult huge_int_body(PyValue) {
  return make_dict({{make_str("n"), int_from_bigint(mpz_class("1" + std::string(400, '0')))}});
}

constexpr CapabilityRow kScaled = row("scaled", body<scaled_body>, check_by_recomputation, {required("x")});
constexpr CapabilityRow kFailing = row("failing", body<failing_body>, check_by_recomputation, {required("x")});
constexpr CapabilityRow kList = row("list", body<list_body>, check_by_recomputation, {required("x")});
constexpr CapabilityRow kEmpty = row("empty", body<empty_body>, check_by_recomputation, {required("x")});
constexpr CapabilityRow kInfinite = row("infinite", body<infinite_body>, check_by_recomputation, {required("x")});
constexpr CapabilityRow kNaNInList = row("nan", body<nan_in_list_body>, check_by_recomputation, {required("x")});
constexpr CapabilityRow kHugeInt = row("huge", body<huge_int_body>, check_by_recomputation, {required("x")});

struct CheckRun {
  CapabilityOutcome outcome;
  std::string printed;
};

// One body call and its check, with ZY_DEBUG set and the diagnostic lines captured.
CheckRun run(const CapabilityRow& r, Second second = Second::Same, PyError error = {}, double x = 2.0) {
  g_run = 0;
  g_misbehave_on_run = 2;
  g_second = second;
  g_error = std::move(error);
  InputMap inputs{{"x", coerced::Float{x}}};
  setenv("ZY_DEBUG", "", 1);
  ::testing::internal::CaptureStderr();
  ValueVec args{PyValue::from_double(x)};
  CapabilityOutcome outcome = r.check(r, r.body(args), inputs);
  std::string printed = ::testing::internal::GetCapturedStderr();
  unsetenv("ZY_DEBUG");
  return {std::move(outcome), std::move(printed)};
}

TEST(Check, RejectionCarriesTheMessageAndPrintsNothing) {
  CheckRun r = run(kFailing, Second::Same, PyError::value("the order n must be a positive whole number"));
  EXPECT_EQ(r.outcome.which, Case::Rejected);
  EXPECT_EQ(r.outcome.message, "the order n must be a positive whole number");
  EXPECT_EQ(r.printed, "");
}

TEST(Check, OtherBodyErrorsFailAndAreReported) {
  CheckRun r = run(kFailing, Second::Same, PyError::type("unsupported operand type(s)"));
  EXPECT_EQ(r.outcome.which, Case::Failed);
  EXPECT_EQ(r.printed, "internal error: Type(\"unsupported operand type(s)\")\n");
  // With everyday inputs a division by zero or a domain error is a defect, not the edge of
  // a float's range.
  r = run(kFailing, Second::Same, PyError::zero_division());
  EXPECT_EQ(r.outcome.which, Case::Failed);
  EXPECT_EQ(r.printed, "internal error: ZeroDivision\n");
  r = run(kFailing, Second::Same, PyError::value("math domain error"));
  EXPECT_EQ(r.outcome.which, Case::Rejected);
  EXPECT_EQ(r.outcome.message, "math domain error");
  r = run(kFailing, Second::Same, PyError::key("'D'"));
  EXPECT_EQ(r.printed, "internal error: Key(\"'D'\")\n");
  r = run(kList);
  EXPECT_EQ(r.outcome.which, Case::Failed);
  EXPECT_EQ(r.printed, "");
}

// The runtime's refusals of a number past a reader's limit come from the user's value: a
// rejection naming the limit, never a failure; the work limit and other unsupported
// operations still fail.
TEST(Check, AReaderLimitIsARejectionInWords) {
  struct Row {
    PyError error;
    Case which;
    std::string message;
  };
  const Row rows[] = {
      {PyError::unsupported("a decimal exponent beyond 100000"), Case::Rejected,
       "a number written with a decimal exponent beyond 100000 (or below -100000) is past what this program reads "
       "exactly"},
      {int_digits_limit_error(5000), Case::Rejected,
       "a whole number of more than 4300 digits is past what this program reads"},
      {int_digits_limit_error(), Case::Rejected,
       "the result would hold a whole number of more than 4300 digits, past what this program writes"},
      {PyError::unsupported("work limit"), Case::Failed, ""},
      {PyError::unsupported("an exact power beyond 100000"), Case::Failed, ""},
      {PyError::value("Exceeds the limit of the table"), Case::Rejected, "Exceeds the limit of the table"},
  };
  for (const Row& c : rows) {
    CheckRun r = run(kFailing, Second::Same, c.error);
    EXPECT_EQ(r.outcome.which, c.which) << py_error_debug(c.error);
    EXPECT_EQ(r.outcome.message, c.message) << py_error_debug(c.error);
  }
}

TEST(Check, SameRecomputationGivesZero) {
  CheckRun r = run(kScaled);
  ASSERT_EQ(r.outcome.which, Case::Computed);
  EXPECT_EQ(r.outcome.residual, 0.0);
  ASSERT_EQ(r.outcome.outputs.size(), 2u);
  EXPECT_EQ(r.outcome.outputs[0].first, "y");
  EXPECT_EQ(r.outcome.outputs[1].second.text(), "FCC");
  EXPECT_EQ(r.printed, "");

  CheckRun empty = run(kEmpty);
  ASSERT_EQ(empty.outcome.which, Case::Computed);
  EXPECT_TRUE(empty.outcome.outputs.empty());
  EXPECT_EQ(empty.outcome.residual, 0.0);
}

TEST(Check, DisagreementsBecomeTheResidual) {
  CheckRun scaled = run(kScaled, Second::Scaled);
  ASSERT_EQ(scaled.outcome.which, Case::Computed);
  PyResult expected = value_deviation(PyValue::from_double(2.0), PyValue::from_double(2.000002));
  EXPECT_EQ(scaled.outcome.residual, expected->float_value());
  EXPECT_GT(scaled.outcome.residual, 1e-9);
  EXPECT_EQ(scaled.printed, "check failed: residual " + residual_text(scaled.outcome.residual) + "\n");

  CheckRun missing = run(kScaled, Second::MissingKey);
  EXPECT_EQ(missing.outcome.residual, std::numeric_limits<double>::infinity());
  EXPECT_EQ(missing.printed, "check failed: residual inf\n");

  CheckRun failed = run(kScaled, Second::Fails, PyError::zero_division());
  EXPECT_EQ(failed.outcome.residual, std::numeric_limits<double>::infinity());
  EXPECT_EQ(failed.printed, "check failed: residual inf\n");
}

TEST(Check, RunningOutOfWorkInTheRecomputationGivesNaN) {
  CheckRun r = run(kScaled, Second::Fails, PyError::unsupported("work limit"));
  ASSERT_EQ(r.outcome.which, Case::Computed);
  EXPECT_TRUE(std::isnan(r.outcome.residual));
  EXPECT_EQ(r.printed, "check error: Unsupported(\"work limit\")\ncheck failed: residual NaN\n");
}

TEST(Check, EqualInfiniteOutputsLeaveTheRunningWorstAlone) {
  // inf against inf deviates by NaN; max(worst, NaN) keeps the worst, so the residual stays 0.
  const PyValue both = make_dict({{make_str("big"), PyValue::from_double(std::numeric_limits<double>::infinity())},
                                  {make_str("y"), PyValue::from_double(2.0)}});
  PyResult worst = compare_outputs(both, both);
  ASSERT_TRUE(worst.ok());
  EXPECT_EQ(worst->float_value(), 0.0);
}

// A result is a value: an output past a float's range, or an error that says a step went
// past it, is refused in words, naming the output; it is never shown without a value.
TEST(Check, AValuePastTheFloatRangeIsARefusalInWords) {
  CheckRun infinite = run(kInfinite);
  EXPECT_EQ(infinite.outcome.which, Case::Rejected);
  EXPECT_EQ(infinite.outcome.message,
            "with these inputs, big comes out larger in size than about 1.8e308, the largest number this program "
            "can represent");
  EXPECT_EQ(infinite.printed, "");

  // A NaN anywhere in a list names its output, and says no size can be given.
  CheckRun nan = run(kNaNInList);
  EXPECT_EQ(nan.outcome.which, Case::Rejected);
  EXPECT_EQ(nan.outcome.message,
            "with these inputs, fit cannot be computed: a step of the calculation passes the range of numbers this "
            "program can represent (about 1e-308 to 1.8e308)");

  CheckRun overflow = run(kFailing, Second::Same, PyError::overflow(), 1e300);
  EXPECT_EQ(overflow.outcome.which, Case::Rejected);
  EXPECT_EQ(overflow.outcome.message,
            "with these inputs, a step of the calculation exceeds about 1.8e308, the largest number this program can "
            "represent");
  EXPECT_EQ(overflow.printed, "");

  CheckRun zero = run(kFailing, Second::Same, PyError::zero_division(), 1e-320);
  EXPECT_EQ(zero.outcome.which, Case::Rejected);
  EXPECT_EQ(zero.outcome.message,
            "with these inputs, a step of the calculation divides by a value smaller than the smallest number this "
            "program can represent (about 1e-308), which is effectively zero");
  CheckRun domain = run(kFailing, Second::Same, PyError::value("math domain error"), 5e-324);
  EXPECT_EQ(domain.outcome.which, Case::Rejected);
  EXPECT_EQ(domain.outcome.message,
            "with these inputs, a step of the calculation has no real value, as a number in it passes the range this "
            "program can represent (about 1e-308 to 1.8e308)");

  // Finite results pass untouched, ints and texts among them.
  EXPECT_EQ(out_of_range_refusal(make_dict({{make_str("n"), PyValue::from_int(3)},
                                            {make_str("s"), make_str("inf")},
                                            {make_str("v"), make_list({PyValue::from_double(1e308)})}}),
                                 false),
            std::nullopt);
}

TEST(Check, AZeroOrSubnormalOutputIsRefusedOnlyWhenAStepLeftTheRange) {
  const auto dict_of = [](PyValue value) { return make_dict({{make_str("W"), PyValue::from_double(0.5)}, {make_str("V"), std::move(value)}}); };
  const std::string refused =
      "with these inputs, V cannot be computed: a step of the calculation passes the range of numbers this program "
      "can represent (about 1e-308 to 1.8e308)";
  // An underflow or overflow on the way: 0, -0 and a subnormal stand for values a float
  // could not hold, in a list too; an int 0 and a normal float are values.
  for (PyValue v : {PyValue::from_double(0.0), PyValue::from_double(-0.0), PyValue::from_double(1e-310),
                    make_list({PyValue::from_double(2.0), PyValue::from_double(0.0)})})
    EXPECT_EQ(out_of_range_refusal(dict_of(v), true), refused) << py_repr(v);
  for (PyValue v : {PyValue::from_int(0), PyValue::from_double(2.3e-308), make_str("0.0")})
    EXPECT_EQ(out_of_range_refusal(dict_of(v), true), std::nullopt) << py_repr(v);
  // Without one, a 0 is what the arithmetic gave exactly (a fraction at the end of a tie
  // line), and a subnormal the stated value itself.
  for (PyValue v : {PyValue::from_double(0.0), PyValue::from_double(1e-310)})
    EXPECT_EQ(out_of_range_refusal(dict_of(v), false), std::nullopt) << py_repr(v);

  // The flags: a product below the smallest normal float raises them, exact steps do not.
  volatile double tiny = 1e-300;
  clear_range_flags();
  volatile double exact = 0.5 * 4.0 - 2.0;
  EXPECT_FALSE(range_flags_raised()) << exact;
  volatile double gone = tiny * tiny;
  EXPECT_TRUE(range_flags_raised()) << gone;
  clear_range_flags();
  volatile double huge = 1e300;
  volatile double inf = huge * huge;
  EXPECT_TRUE(range_flags_raised()) << inf;
  clear_range_flags();
}

TEST(Check, AnErrorWhileComparingGivesNaN) {
  // An int too large for a float cannot be compared; that is not a disagreement.
  CheckRun r = run(kHugeInt);
  ASSERT_EQ(r.outcome.which, Case::Computed);
  EXPECT_TRUE(std::isnan(r.outcome.residual));
  EXPECT_EQ(r.printed, "check error: Overflow\ncheck failed: residual NaN\n");
}

TEST(Check, ResidualTextIsPlainDecimal) {
  struct Case {
    double x;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {1.5, "1.5"},
      {2.0, "2"},
      {1e-10, "0.0000000001"},
      {1.000000082640371e-10, "0.0000000001000000082640371"},
      {2.5e-7, "0.00000025"},
      {123.456, "123.456"},
      {1e21, "1000000000000000000000"},
      {1.2345e17, "123450000000000000"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {std::nan(""), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(residual_text(c.x), c.text) << c.x;
}

}  // namespace
}  // namespace ms
