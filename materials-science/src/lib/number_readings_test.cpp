// The question reader over the built-in model with numbers and units written as people
// write them: a spread after the value, a sign before a root or a power, digit groups by
// commas and by spaces, exact fractions, the kind of percent asked, and units as textbooks
// print them. Each value is read as written, or left unplaced; never another value.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using ms::testing::field;

struct Row {
  std::string question;
  std::string key;
  // Inputs the reply must hold, each as compact JSON; an empty value: the input is unplaced.
  std::vector<std::pair<std::string, std::string>> inputs;
  std::string outcome;  // "" where any outcome will do
};

void check(const Row& r) {
  const json::Value reply = ask::ask_question(ms::builtin_model(), r.question);
  if (!r.key.empty()) {
    EXPECT_EQ(field(reply, "capability"), r.key) << r.question;
  }
  const json::Value* inputs = reply.find("inputs");
  for (const auto& [symbol, want] : r.inputs) {
    const json::Value* got = inputs ? inputs->find(symbol) : nullptr;
    EXPECT_EQ(got ? json::write_compact(*got) : "", want)
        << r.question << "\n  inputs: " << (inputs ? json::write_compact(*inputs) : "-");
  }
  if (!r.outcome.empty()) {
    EXPECT_EQ(field(reply, "outcome"), r.outcome) << r.question << "\n  " << field(reply, "message");
  }
}

// The values the fuzzed questions read wrong: each as written now, or unplaced.
TEST(NumberReadings, SpreadsSignsGroupsAndFractions) {
  const Row rows[] = {
      // A spread lends its value no unit: "± 2%" is a share of m, and the unit after a
      // spread in percent is the value's.
      {"Weibull design stress: P_failure = 0.001, sigma0 = 400 MPa, m = 10 \u00B1 2%", "weibull_design_stress",
       {{"m", "10.0"}, {"sigma0", "\"400 MPa\""}}, "SOLVED"},
      {"Weibull design stress: P_failure = 0.001, sigma0 = 400 MPa, m = 10 (\u00B12 %)", "weibull_design_stress",
       {{"m", "10.0"}}, "SOLVED"},
      {"Arrhenius diffusivity: D0 = 2.3e-5 +/- 2% m^2/s, Q = 148 kJ/mol, T = 773 K", "arrhenius_diffusivity",
       {{"D0", "\"2.3e-5 m^2/s\""}}, "SOLVED"},
      // A spread written before a power of ten: the power is the value's too, or the value
      // stays unplaced; never the bare digits before the spread.
      {"Arrhenius diffusivity: D0 = 2.3 \u00B1 1 \u00D7 10^-5 m^2/s, Q = 148 kJ/mol, T = 773 K", "arrhenius_diffusivity",
       {{"D0", "\"2.3e-05 m^2/s\""}}, "SOLVED"},
      {"Arrhenius diffusivity: D0 = 0.000023 \u00B1 1 \u00D7 10^-5 m^2/s, Q = 148 kJ/mol, T = 773 K",
       "arrhenius_diffusivity", {{"D0", ""}}, ""},
      {"Arrhenius diffusivity: D0 = 2.3e-5 \u00B1 0.1e-5 m^2/s, Q = 148 kJ/mol, T = 773 K", "arrhenius_diffusivity",
       {{"D0", "\"2.3e-5 m^2/s\""}}, "SOLVED"},
      {"Arrhenius diffusivity: D0 = 2.3e-5 m^2/s \u00B1 1 \u00D7 10^-6 m^2/s, Q = 148 kJ/mol, T = 773 K",
       "arrhenius_diffusivity", {{"D0", "\"2.3e-5 m^2/s\""}}, "SOLVED"},
      // Two spreads, or a spread inside a root or a signed bracket: nothing of it is placed.
      {"Weibull design stress: P_failure = 0.001, sigma0 = 350 \u00B1 5 % \u00B1 10 MPa, m = 10",
       "weibull_design_stress", {{"sigma0", ""}, {"m", "10.0"}}, ""},
      {"Weibull design stress: P_failure = 0.001, sigma0 = 400 MPa, m = sqrt(100 \u00B1 2%)", "weibull_design_stress",
       {{"m", ""}, {"sigma0", "\"400 MPa\""}}, ""},
      {"Thermal stress: E = 97 GPa, alpha = 2e-5 1/K, dT = -(40 \u00B1 2) K", "thermal_stress", {{"dT", ""}}, ""},
      // A time with a spread of its own unit before its smaller parts: the spread may be of
      // the hours or of the whole; never the hours alone.
      {"Fick's second law: C0 = 0.25, Cs = 1.2, x = 0.5 mm, D = 1.6e-11 m^2/s, t = 7 \u00B1 1 h sqrt(16) min",
       "fick_second_law_concentration", {{"t", ""}}, ""},
      // A value left unread after its name leaves its input to no other value of its kind.
      {"Fick's second law: C0 = 0.25, Cs = 1.2, x = 0.5 mm, D = 1.6e-11 m^2/s, t = 7 \u00B1 1 h 15 min; quenched "
       "within 1 min",
       "fick_second_law_concentration", {{"t", ""}, {"D", "\"1.6e-11 m^2/s\""}}, ""},
      {"Fick's second law: C0 = 0.25, Cs = 1.2, x = 0.5 mm, D = 1.6e-11 m^2/s, t = sqrt(3 \u00B1 2%) h; quenched "
       "within 1 min",
       "fick_second_law_concentration", {{"t", ""}}, ""},
      {"Fick's second law: C0 = 0.25, Cs = 1.2, x = 0.5 mm, D = 1.6e-11 m^2/s, t = 1e999 h; quenched within 1 min",
       "fick_second_law_concentration", {{"t", ""}}, ""},
      // Unnamed, an unread time still keeps the other stated time from the input it may be.
      {"Fick's second law: C0 = 0.25, Cs = 1.2, x = 0.5 mm, D = 1.6e-11 m^2/s, carburized for 7 \u00B1 1 h 15 min "
       "and quenched within 1 min",
       "fick_second_law_concentration", {{"t", ""}, {"x", "\"0.5 mm\""}}, ""},
      {"Fick's second law: C0 = 0.25, Cs = 1.2, x = 0.5 mm, D = 1.6e-11 m^2/s, t = 7 h sqrt(16) min",
       "fick_second_law_concentration", {{"t", "\"7.066666666666666 h\""}}, "SOLVED"},
      // A sign before a root or a power is the sign of the whole, as Python reads it.
      {"Thermal stress: E = 97 GPa, alpha = 2e-5 1/K, dT = -\u221A1600 K", "thermal_stress", {{"dT", "\"-40 K\""}},
       "SOLVED"},
      {"Thermal stress: E = 97 GPa, alpha = 2e-5 1/K, dT = -sqrt(1600) K", "thermal_stress", {{"dT", "\"-40 K\""}},
       "SOLVED"},
      {"Thermal stress: E = 97 GPa, alpha = 2e-5 1/K, dT = -40\u00B2 K", "thermal_stress", {{"dT", "\"-1600 K\""}},
       ""},
      // Digits join only the groups of one number: the 2 of "355/2" and the spread of 355
      // are no first group of 370.
      {"Weibull modulus: \u03C3/MPa 310 325 340 355 \u00B1 5 370", "weibull_modulus_fit",
       {{"strengths", "[310,325,340,355,370]"}}, "SOLVED"},
      {"Weibull modulus: \u03C3/MPa 310 325 340 355/2 370", "weibull_modulus_fit",
       {{"strengths", "[310,325,340,177.5,370]"}}, ""},
      // An exact fraction stays exact into a text input.
      {"Miller indices from intercepts: x = 1/3, y = 1/300, z = inf", "miller_indices_from_intercepts",
       {{"x", "\"1/3\""}, {"y", "\"1/300\""}, {"z", "\"inf\""}}, "SOLVED"},
      // Thousands commas, where no comma parts numbers otherwise.
      {"Arrhenius diffusivity: D0 = 2.3e-5 m^2/s, Q = 148,000 J/mol, T = 773 K", "arrhenius_diffusivity",
       {{"Q", "\"148000 J/mol\""}}, "SOLVED"},
      {"Elastic deformation: F = 89,000 N, d0 = 10 mm, l0 = 300 mm, E = 110 GPa, nu = 0.34",
       "elastic_deformation_of_a_rod", {{"F", "\"89000 N\""}}, ""},
      {"Elastic deformation: F = 15 kN, d0 = 10 mm, l0 = 300 mm, E = 30,000,000 psi, nu = 0.34",
       "elastic_deformation_of_a_rod", {{"E", "\"30000000 psi\""}}, ""},
      {"Elastic deformation: F = 89,000 N, d0 = 0,5 mm, l0 = 300 mm, E = 110 GPa, nu = 0.34",
       "elastic_deformation_of_a_rod", {{"F", ""}, {"d0", ""}}, ""},
      // Digit groups apart by spaces after a point: the whole number, never its last group.
      {"Thermal stress: E = 97 GPa, alpha = 0.000 023 1 K^-1, dT = -40 K", "thermal_stress",
       {{"alpha", "\"2.31e-05 K^-1\""}}, "SOLVED"},
  };
  for (const Row& r : rows) check(r);
}

// The kind of a share the question asks for decides the result: a question that asks the
// atomic percent it states is not answered with the weight percent.
TEST(NumberReadings, TheAskedKindOfPercent) {
  const json::Value reply = ask::ask_question(
      ms::builtin_model(), "A brass contains 30 at% Zn, the balance Cu. What is its zinc content in atomic percent?");
  const bool weight_percent_answer =
      field(reply, "outcome") == "SOLVED" && field(reply, "capability") == "atomic_to_weight_percent";
  EXPECT_FALSE(weight_percent_answer) << json::write_compact(reply);
}

// An intercept of 1/300 reaches the procedure as the fraction, not as the 17 digits of a
// double, so the indices are the small whole numbers a student gets by hand.
TEST(NumberReadings, AnExactFractionGivesTheIndicesByHand) {
  const json::Value reply =
      ask::ask_question(ms::builtin_model(), "Miller indices from intercepts: x = 1/3, y = 1/300, z = inf");
  ASSERT_EQ(field(reply, "outcome"), "SOLVED") << json::write_compact(reply);
  const json::Value* answer = reply.find("answer");
  ASSERT_NE(answer, nullptr);
  const json::Value* values = answer->find("values");  // [name, value, unit] rows
  ASSERT_TRUE(values != nullptr && values->is_array()) << json::write_compact(*answer);
  for (const auto& [name, expected] : {std::pair{"h", 1.0}, {"k", 100.0}, {"l", 0.0}}) {
    const auto row = std::find_if(values->items().begin(), values->items().end(), [&, name = name](const json::Value& r) {
      return r.is_array() && r.size() == 3 && r.items()[0].is_string() && r.items()[0].text() == name;
    });
    ASSERT_NE(row, values->items().end()) << name << " in " << json::write_compact(*values);
    ASSERT_TRUE(row->items()[1].is_number()) << json::write_compact(*row);
    EXPECT_EQ(row->items()[1].as_double(), expected) << name;
  }
}

// Units as textbooks print them, read by the one unit reader for every value of a question.
TEST(NumberReadings, TextbookUnits) {
  const std::string stress = "Thermal stress: E = 97 GPa, dT = -40 K, alpha = ";
  const std::string crack = "Fracture stress: a = 2 mm, Y = 1.2, K_IC = ";
  const std::string vacancies = "Vacancy concentration: rho = 8.4 g/cm^3, A = 63.5 g/mol, T = 1000 K, Qv = ";
  const Row rows[] = {
      {stress + "23.1e-6 (\u00B0C)^-1", "thermal_stress", {{"alpha", "\"23.1e-6 (\u00B0C)^-1\""}}, "SOLVED"},
      {stress + "23.1e-6 /\u00B0C", "thermal_stress", {{"alpha", "\"23.1e-6 1/K\""}}, "SOLVED"},
      {stress + "23.1e-6 per \u00B0C", "thermal_stress", {{"alpha", "\"23.1e-6 1/K\""}}, "SOLVED"},
      {stress + "23.1e-6 \u00B0C^-1", "thermal_stress", {{"alpha", "\"23.1e-6 1/K\""}}, "SOLVED"},
      {stress + "23.1e-6 1/K", "thermal_stress", {{"alpha", "\"23.1e-6 1/K\""}}, "SOLVED"},
      {stress + "12.8e-6 1/\u00B0F", "thermal_stress", {{"alpha", "\"12.8e-6 1/\u00B0F\""}}, "SOLVED"},
      {stress + "23.1 10^-6 /\u00B0C", "thermal_stress", {{"alpha", "\"2.31e-05 1/K\""}}, "SOLVED"},
      {vacancies + "0.9 eV/atom", "vacancy_concentration", {{"Qv", "\"0.9 eV/atom\""}}, "SOLVED"},
      {vacancies + "0.9 eV per atom", "vacancy_concentration", {{"Qv", "\"0.9 eV/atom\""}}, "SOLVED"},
      {vacancies + "1.44e-19 J/atom", "vacancy_concentration", {{"Qv", "\"1.44e-19 J/atom\""}}, "SOLVED"},
      {crack + "26 MPa\u221Am", "fracture_critical_stress", {{"K_IC", "\"26 MPa*m^0.5\""}}, "SOLVED"},
      {crack + "26 MPa m^1/2", "fracture_critical_stress", {{"K_IC", "\"26 MPa*m^(1/2)\""}}, "SOLVED"},
      {crack + "24 ksi\u221Ain", "fracture_critical_stress", {{"K_IC", "\"24 ksi*in^0.5\""}}, "SOLVED"},
      {"Vacancy concentration: rho = 8.4 g/cm3, A = 63.5 g/mol, Qv = 0.9 eV, T = 1000 K", "vacancy_concentration",
       {{"rho", "\"8.4 g/cm^3\""}}, "SOLVED"},
      // A temperature is no reciprocal: "°C" alone keeps its offset, and a power of ten
      // alone is no unit.
      {stress + "23.1e-6 (\u00B0C)", "thermal_stress", {{"alpha", ""}}, ""},
  };
  for (const Row& r : rows) check(r);
}

}  // namespace
