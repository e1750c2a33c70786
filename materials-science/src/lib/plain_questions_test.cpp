// Questions as textbooks write them: a material named, values in words or as symbols, a
// natural asking phrase. Each is answered by its capability with exactly the values it
// states; questions that only resemble a capability, or ask for more than it gives, are
// never answered.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::field;
using ms::testing::inputs_of;

TEST(PlainQuestions, AnsweredWithEveryValueTheyState) {
  struct Case {
    const char* question;
    const char* key;
    const char* target;
    const char* inputs;
  } cases[] = {
      {"What is the Bragg angle for d = 0.2338 nm and lambda = 0.1541 nm?", "bragg_angle", "theta_deg",
       R"({"d":"0.2338 nm","lam":"0.1541 nm"})"},
      {"Calculate the density of aluminium, which is FCC with an atomic radius of 0.143 nm and an atomic weight of "
       "26.98 g/mol.",
       "theoretical_density", "rho", R"({"structure":"FCC","A":"26.98 g/mol","R":"0.143 nm"})"},
      {"What is the shear modulus of a steel with E = 207 GPa and a Poisson's ratio of 0.30?",
       "isotropic_elastic_constants", "G", R"({"E":"207 GPa","nu":0.3})"},
      {"Find the diffusion coefficient of carbon in iron at 1000 \u00B0C if D0 = 2.3e-5 m^2/s and Q = 148 kJ/mol.",
       "arrhenius_diffusivity", "D", R"({"D0":"2.3e-5 m^2/s","Q":"148 kJ/mol","T":"1000 °C"})"},
      {"What is the lattice parameter of BCC tungsten with an atomic radius of 0.1371 nm?", "cubic_lattice_parameter",
       "a", R"({"structure":"BCC","R":"0.1371 nm"})"},
      {"A brass rod 300 mm long is heated from 20 \u00B0C to 120 \u00B0C. How much does it expand if alpha = 20e-6 "
       "1/K?",
       "linear_thermal_expansion", "dL", R"({"alpha":"20e-6 1/K","L0":"300 mm","dT":"100 K"})"},
      {"What is the Larson-Miller parameter for a creep test at 1000 K lasting 500 h?", "larson_miller_parameter",
       "LMP", R"({"T":"1000 K","t_r":"500 h"})"},
      {"How many vacancies per cubic metre are there in copper at 1000 \u00B0C, with rho = 8.4 g/cm^3, A = 63.5 "
       "g/mol and Qv = 0.9 eV?",
       "vacancy_concentration", "Nv", R"({"rho":"8.4 g/cm^3","A":"63.5 g/mol","Qv":"0.9 eV","T":"1000 °C"})"},
      // A chain gives every symbol of it the value.
      {"What is the interplanar spacing of the (110) planes of a tetragonal crystal with a = b = 0.3 nm and c = 0.5 "
       "nm?",
       "d_spacing_tetragonal", "d", R"({"a":"0.3 nm","c":"0.5 nm","h":1,"k":1,"l":0})"},
  };
  for (const auto& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << c.question << "\n  " << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), c.key) << c.question;
    EXPECT_EQ(field(reply, "target"), c.target) << c.question;
    EXPECT_EQ(inputs_of(reply), c.inputs) << c.question;
  }
}

// Questions that a capability's words resemble but that ask for something else, or for
// arithmetic on its results, or that state a value it cannot take: never answered.
TEST(PlainQuestions, WhatTheReaderMustStillCatch) {
  const char* questions[] = {
      "What is the ratio of E to G for E = 200 GPa and nu = 0.3?",
      "What is E/G for E = 200 GPa and nu = 0.3?",
      "What is G/K for E = 200 GPa and nu = 0.3?",
      "What is E?",
      "What is the bulk modulus?",
      "What is the upper yield point of a steel?",
      "What is the Fermi energy of copper with an electron density of 8.5e28 m^-3?",
      "What is the activation energy of creep for a creep rate of 1e-5 1/s at 800 K and 2e-4 1/s at 900 K?",
      // Inverses and other properties no capability gives.
      "What is the atomic radius of copper with a density of 8.96 g/cm^3 and an atomic weight of 63.55 g/mol?",
      "What temperature gives a diffusion coefficient of 1e-12 m^2/s with D0 = 2.3e-5 m^2/s and Q = 148 kJ/mol?",
      "What is the Poisson's ratio of a steel with E = 207 GPa and G = 80 GPa?",
      "What fracture toughness does a plate need for a 2 mm crack at 300 MPa?",
      // A range is not one temperature.
      "Find the diffusion coefficient of carbon in iron between 900 and 1000 \u00B0C if D0 = 2.3e-5 m^2/s and Q = 148 "
      "kJ/mol.",
      "A brass rod 300 mm long is held between 20 \u00B0C and 120 \u00B0C. How much does it expand if alpha = 20e-6 "
      "1/K?",
  };
  for (const char* q : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  read as " << field(reply, "capability") << " "
                                                 << inputs_of(reply);
  }
}

}  // namespace
