// Questions typed into the ask box that once ended the program, stalled it, read a value
// in a unit that was not written, or placed a value nobody wrote. Each gets a reply: the
// value read as written, or left unplaced with the reply saying which text and why.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::field;
using ms::testing::inputs_of;

struct Typed {
  std::string question;
  const char* outcome;
  const char* inputs;       // the reply's inputs, exactly
  const char* named;        // a text the message names; empty for none
};

// The crashes and stalls: a unit factor past the range of doubles in a compound time
// (SIGFPE), nested powers and roots (the integer library's abort, gigabytes, minutes), and
// an index of twenty digits (a signed overflow). Each is now read at once, left unplaced
// and named.
TEST(TypedQuestions, NoTextEndsOrStallsTheReader) {
  std::string copies;
  for (int k = 0; k < 45; ++k) copies += "t = sqrt(1e99999^400) ";  // 990 bytes, 360 tokens
  const Typed cases[] = {
      {"2 ks^120/s^119 1 s", "NEEDS_INPUT", "{}", "the text '2 ks^120/s^119'"},
      {"1 yr^99/s^98 1 s", "NEEDS_INPUT", "{}", "the text '1 yr^99/s^98'"},
      {"Larson-Miller parameter at T = 1000 K and t_r = sqrt((((1e9^400)^400)^400)^400) s", "NEEDS_INPUT",
       R"({"T":"1000 K"})",
       "the value 'sqrt((((1e9^400)^400)^400)^400)' is beyond the range of a number, magnitudes from 5e-324 to "
       "1.8e308, and is not placed"},
      {"Larson-Miller parameter at T = 1000 K and t_r = sqrt(((9^400)^400)^400) h", "NEEDS_INPUT", R"({"T":"1000 K"})",
       "the value 'sqrt(((9^400)^400)^400)'"},
      {"Larson-Miller parameter at T = 1000 K and t_r = sqrt(1e99999^400) h", "NEEDS_INPUT", R"({"T":"1000 K"})",
       "the value '1e99999'"},
      {copies, "NEEDS_INPUT", "{}", "the value '1e99999'"},
      {"interplanar spacing of plane (99999999999999999999 1 1) with a = 0.36 nm", "NEEDS_INPUT", R"({"a":"0.36 nm"})",
       ""},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(c.question.substr(0, 120));
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), c.outcome);
    EXPECT_EQ(inputs_of(reply), c.inputs);
    EXPECT_NE(field(reply, "message").find(c.named), std::string::npos) << field(reply, "message");
  }
}

// A value whose linking words follow what it is of, with nothing before that: the search for
// a symbol before the words must stop at the question's start.
TEST(TypedQuestions, AValueOfSomethingAtTheQuestionsStartIsRead) {
  for (const char* question : {"Of copper is 0.2 nm", "of which the spacing is 0.2 nm", "For the iron is 0.2 nm?"}) {
    SCOPED_TRACE(question);
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_FALSE(field(reply, "outcome").empty());
    EXPECT_NE(field(reply, "outcome"), "SOLVED");
  }
}

// A unit that is not read stops its values, in a header as after a number; a unit that is
// read is read the same way in both places ("cm2/s").
TEST(TypedQuestions, AHeaderUnitIsReadAsWrittenOrStopsItsValues) {
  const std::string fit = "What is the activation energy for diffusion: ";
  const Typed cases[] = {
      {fit + "T (K): 900, 1000, 1100; D (cm2/s): 1e-10, 1e-9, 1e-8?", "SOLVED",
       R"({"T":[900,1000,1100],"D":[1e-14,1e-13,1e-12]})", ""},
      {fit + "T (\u00B0R): 900, 1000, 1100; D (cm2/s): 1e-10, 1e-9, 1e-8?", "NEEDS_INPUT",
       R"({"D":[1e-14,1e-13,1e-12]})",
       "the unit of the header 'T (\u00B0R)' could not be read, and the values under it are not placed"},
      // Degrees Fahrenheit are read, as an offset unit.
      {fit + "T (\u00B0F): 900, 1000, 1100; D (cm2/s): 1e-10, 1e-9, 1e-8?", "SOLVED", nullptr, ""},
      {fit + "T (K): 900, 1000, 1100; D (ft2/ks): 1e-10, 1e-9, 1e-8?", "SOLVED", nullptr, ""},
      {fit + "T/K 900 1000 1100; D/(tonf/mm^2) 1e-10 1e-9 1e-8", "NEEDS_INPUT", R"({"T":[900,1000,1100]})",
       "the unit of the header 'D/(tonf/mm^2)' could not be read"},
      // "quantity/unit" is a header as "quantity (unit):" is.
      {"Band gap from intrinsic conductivities. Temperature/\u00B0C 25 75 125; conductivity/(S/m) 0.4 3.1 18",
       "SOLVED", R"({"T":[298.15,348.15,398.15],"sigma":[0.4,3.1,18]})", ""},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(c.question);
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), c.outcome) << field(reply, "message");
    if (c.inputs) {
      EXPECT_EQ(inputs_of(reply), c.inputs);
    }
    EXPECT_NE(field(reply, "message").find(c.named), std::string::npos) << field(reply, "message");
  }
  // D0 of the fit in cm^2/s read as cm^2/s: 8.58e-4 m^2/s, not 8.58 (CPython's least squares
  // on the same points gives 0.000858133422725096).
  const json::Value reply =
      ask::ask_question(ms::builtin_model(), fit + "T (K): 900, 1000, 1100; D (cm2/s): 1e-10, 1e-9, 1e-8?");
  const json::Value* answer = reply.find("answer");
  ASSERT_NE(answer, nullptr);
  bool found = false;
  for (const json::Value& row : answer->find("values")->items()) {
    if (row.items()[0].text() != "D0") continue;
    found = true;
    EXPECT_NEAR(row.items()[1].as_double(), 0.000858133422725096, 1e-12 * 0.000858133422725096 * 1e3);
  }
  EXPECT_TRUE(found);
}

// Nothing placed that the user did not write: no element becomes null, no value 0 or
// infinity, a sign belongs to the whole compound time, and the unread mark stands on the
// number it belongs to.
TEST(TypedQuestions, NothingIsPlacedThatWasNotWritten) {
  const std::string fit = "What is the activation energy for diffusion: T (K): 900, 1000, 1100; ";
  const Typed cases[] = {
      {fit + "D: 1e-14 m^2/s, 1e-13 m^2/s and 1e308 m^2/ms?", "NEEDS_INPUT", R"({"T":[900,1000,1100]})",
       "the value '1e308 m^2/ms' is beyond the range of a number once in m^2/s, magnitudes from 5e-324 to "
       "1.8e308, and its list is not placed"},
      {fit + "D: [1e-14, 1e-13, 1e-400] m^2/s?", "NEEDS_INPUT", R"({"T":[900,1000,1100]})", "the value '1e-400'"},
      {"Diffusion coefficient with D0 = 2.3 \u00D7 10^-400 m^2/s, Q = 148 kJ/mol and T = 1273 K", "NEEDS_INPUT",
       R"({"Q":"148 kJ/mol","T":"1273 K"})", "the value '2.3 * 10^-400' is beyond the range of a number"},
      {"Diffusion coefficient with D0 = 2.3e-400 m^2/s, Q = 148 kJ/mol and T = 1273 K", "NEEDS_INPUT",
       R"({"Q":"148 kJ/mol","T":"1273 K"})", "the value '2.3e-400'"},
      // Placed as written, the whole time negative, and then refused by the capability.
      {"Larson-Miller parameter with T = 1000 K and t_r = -2 h 15 min", "INVALID_INPUT",
       R"({"T":"1000 K","t_r":"-2.25 h"})", ""},
      {"Weight to atomic percent: 35 weight percent \u00B1 2 K copper in nickel", "NEEDS_INPUT", "{}",
       "the text '35 weight percent \u00B1 2 K' around a number could not be read"},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(c.question);
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), c.outcome);
    EXPECT_EQ(inputs_of(reply), c.inputs);
    EXPECT_NE(field(reply, "message").find(c.named), std::string::npos) << field(reply, "message");
    EXPECT_EQ(inputs_of(reply).find("null"), std::string::npos);
    EXPECT_EQ(field(reply, "message").find("None"), std::string::npos);
  }
}

}  // namespace
