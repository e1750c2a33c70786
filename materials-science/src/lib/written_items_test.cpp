// The question reader over the built-in model with values written as whole items: an
// uncertainty in brackets, a ratio of two parts, a share of another quantity, a decimal
// comma, a power of ten whose "^" was lost. A number is placed only when all of what is
// written around it is read; what is not read is said once, as the question wrote it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ask/reader.h"
#include "lib/model.h"
#include "platform/json.h"

namespace {

using namespace zy;

std::string field(const json::Value& reply, std::string_view key) {
  const json::Value* v = reply.find(key);
  return v ? (v->is_string() ? v->text() : json::write_compact(*v)) : "";
}

size_t occurrences(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(WrittenItems, AValueIsPlacedOnlyFromItsWholeItem) {
  struct Case {
    std::string question;
    std::string key;
    std::string inputs;  // the reply's inputs, compact JSON
    std::string outcome;
  } cases[] = {
      // The bracket digits are the uncertainty of m, never m.
      {"Weibull design stress for a failure probability of 0.001 with m = 9.7(4), sigma0 = 300 MPa and V_ratio = 2",
       "weibull_design_stress", R"({"P_failure":0.001,"sigma0":"300 MPa","m":9.7,"V_ratio":2.0})", "SOLVED"},
      {"Weibull design stress for a failure probability of 0.001 with m = 9.7(\u00B10.4), sigma0 = 300(5) MPa and "
       "V_ratio = 2",
       "weibull_design_stress", R"({"P_failure":0.001,"sigma0":"300 MPa","m":9.7,"V_ratio":2.0})", "SOLVED"},
      // A ratio of fibre to matrix is no fibre volume fraction, however it is written.
      {"Rule of mixtures modulus for glass fibres with E = 72 GPa in epoxy with E = 3 GPa at a fibre-to-matrix "
       "volume ratio of 2:3",
       "composite_rule_of_mixtures", "{}", "NEEDS_INPUT"},
      {"Rule of mixtures modulus with Ef = 72 GPa and Em = 3 GPa at a fibre-to-matrix volume ratio of 2/3",
       "composite_rule_of_mixtures", R"({"Ef":"72 GPa","Em":"3 GPa"})", "NEEDS_INPUT"},
      {"Rule of mixtures modulus with Ef = 72 GPa and Em = 3 GPa at a fibre-to-matrix volume ratio of 0.667",
       "composite_rule_of_mixtures", R"({"Ef":"72 GPa","Em":"3 GPa"})", "NEEDS_INPUT"},
      {"Rule of mixtures modulus with Ef = 72 GPa and Em = 3 GPa at a 0.667 volume ratio of fibre to matrix",
       "composite_rule_of_mixtures", R"({"Ef":"72 GPa","Em":"3 GPa"})", "NEEDS_INPUT"},
      {"Rule of mixtures modulus with Ef = 72 GPa and Em = 3 GPa at a fibre volume fraction of 0.4",
       "composite_rule_of_mixtures", R"({"Ef":"72 GPa","Em":"3 GPa","Vf":0.4})", ""},
      // A ratio fills an input that is a ratio itself.
      {"Weibull design stress for a failure probability of 0.001 with m = 10, sigma0 = 300 MPa and a stressed volume "
       "ratio of 2",
       "weibull_design_stress", R"({"P_failure":0.001,"sigma0":"300 MPa","m":10.0,"V_ratio":2.0})", ""},
      // Neither part of an atomic ratio is an atomic percent.
      {"Atomic to weight percent for a Ni:Al atomic ratio of 3:1", "atomic_to_weight_percent", "{}", "NEEDS_INPUT"},
      // A share of another quantity is no value of an input.
      {"What is the Weibull failure probability at a stress of 80 % of its characteristic strength with m = 10?",
       "", "", "NEEDS_INPUT"},
      {"Weibull design stress for a failure probability of 80 % of the characteristic strength, m = 12 and sigma0 = "
       "400 MPa",
       "", "", "NEEDS_INPUT"},
      {"Weibull failure probability at a stress of 0.8 sigma0 with m = 10 and sigma0 = 300 MPa", "", "", "NEEDS_INPUT"},
  };
  for (const Case& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    if (!c.key.empty()) {
      EXPECT_EQ(field(reply, "capability"), c.key) << c.question;
    }
    if (!c.inputs.empty()) {
      EXPECT_EQ(field(reply, "inputs"), c.inputs) << c.question;
    }
    if (!c.outcome.empty()) {
      EXPECT_EQ(field(reply, "outcome"), c.outcome) << c.question << "\n  " << field(reply, "message");
    }
    // Whatever it was read as: never the 80 of "80 %" as a probability.
    EXPECT_EQ(field(reply, "inputs").find("0.8"), std::string::npos) << c.question;
  }
}

TEST(WrittenItems, WhatIsNotReadIsSaidOnceAsWritten) {
  struct Case {
    std::string question;
    std::string said;       // in the message, exactly once
    std::string count;      // the unplaced count's reason
    std::string never;      // never in the message
  } cases[] = {
      {"What is the Bragg angle for d = 0,2087 nm and lambda = 0.1541 nm?",
       "the text '0,2087 nm' around a number could not be read: write 0.2087 with a decimal point",
       "1 stated value(s) could not be placed", "',2087"},
      // A mantissa past 10 is no scientific notation a lost "^" is read back from.
      {"What is the Bragg angle for d = 0.2087 nm and lambda = 15.4 \u00D7 10-11 m?",
       "the text '15.4 \u00D7 10-11 m' around a number could not be read: write 15.4e-11 or 15.4 \u00D7 10^-11",
       "1 stated value(s) could not be placed", "15.4 *"},
      {"Atomic to weight percent for a Ni:Al atomic ratio of 3:1",
       "the text '3:1' around a number could not be read: write the fraction or percent that the ratio stands for",
       "1 stated value(s) could not be placed", "'1'"},
      {"Is creep important for copper at 0.6 Tm?",
       "the value '0.6 Tm' is relative to another quantity: state the value itself",
       "1 stated value(s) could not be placed", "the text '0.6"},
  };
  for (const Case& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    const std::string message = field(reply, "message");
    EXPECT_EQ(field(reply, "outcome"), "NEEDS_INPUT") << c.question;
    EXPECT_EQ(occurrences(message, c.said), 1u) << c.question << "\n  " << message;
    EXPECT_EQ(occurrences(message, c.count), 1u) << c.question << "\n  " << message;
    EXPECT_EQ(message.find(c.never), std::string::npos) << c.question << "\n  " << message;
  }
}

}  // namespace
