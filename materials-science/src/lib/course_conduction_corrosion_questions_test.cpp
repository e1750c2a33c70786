// Course questions of conduction, magnetism and corrosion in the wordings a textbook's problems
// use: a wire by its length and diameter, a permeability from a flux density and a field, a
// coil in a vacuum, a metal dissolved by a current whose atomic weight and ion the data give,
// a Hall coefficient written with an electron conductor's sign and an electron concentration
// asked of it, a field in tesla spelled out. Each value is the textbook equation's (python3:
// R = 4ρl/(πd²), B = μH, B₀ = μ₀NI/l, w = ItM/(nF), R_H = 1/(n|e|), V_H = R_H I B/d, with
// the CODATA μ₀, F and e). Beside them
// questions that lack what the formula needs and stay unanswered.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::expect_valued;
using ms::testing::field;
using ms::testing::Valued;

TEST(CourseConductionQuestions, WireByItsLengthAndDiameterAndHallEffectAsCoursesWriteThem) {
  const Valued rows[] = {
      // The metal's tabulated resistivity fills ρ, named in the reply: the inverse of the
      // course table's conductivity, 3.8e7 (Ω·m)^-1.
      {{"Calculate the resistance of an aluminum wire 25 m long and 3 mm in diameter.", "wire_resistance_round_relation",
        "R", R"({"l":"25 m","d":"3 mm","rho":"2.631578947368421e-08 ohm*m"})"},
       0.09307306613561131},
      {{"A nichrome heating element is a wire 0.8 mm in diameter and 2.5 m long with a resistivity of 1.1e-6 Ω·m. "
        "What is its resistance?",
        "wire_resistance_round_relation", "R", R"({"rho":"1.1e-6 Ω*m","l":"2.5 m","d":"0.8 mm"})"},
       5.470951168783902},
      // A negative Hall coefficient is an electron conductor's, whose own formula takes it with its sign.
      {{"The Hall coefficient of sodium is -2.5 × 10^-10 m^3/C. What is the electron concentration?",
        "hall_coefficient_electrons_relation", "n", R"({"R_H":"-2.5e-10 m^3/C"})"},
       2.496603629784305e+28},
      {{"R_H = -8.0 × 10^-11 m³/C, I = 20 A, B = 0.5 T, d = 10 mm. V_H = ?", "hall_voltage_relation", "V_H",
        R"({"R_H":"8e-11 m³/C","I":"20 A","B":"0.5 T","d":"10 mm"})"},
       7.999999999999999e-08},
      {{"A specimen 2 mm thick carries 5 amperes in a field of 1.2 tesla; its Hall coefficient is 3e-10 m^3/C. "
        "Compute the Hall voltage.",
        "hall_voltage_relation", "V_H", R"({"R_H":"3e-10 m^3/C","I":"5 A","B":"1.2 T","d":"2 mm"})"},
       9e-07},
      // Inside a coil in a vacuum, B₀ = μ₀NI/l, asked as B or B0; a coil around a core states no vacuum (below).
      {{"A coil of wire 0.25 m long with 400 turns carries a current of 15 A in a vacuum. Compute the flux density B "
        "inside the coil.",
        "coil_flux_density_vacuum_relation", "B0", R"({"N":"400","I":"15 A","l":"0.25 m"})"},
       0.03015928947048},
      {{"Compute the permeability of a material in which a magnetic field strength of 2000 A/m produces a flux "
        "density of 0.8 T.",
        "flux_density_absolute_permeability_relation", "mu", R"({"B":"0.8 T","H":"2000 A/m"})"},
       0.0004},
  };
  expect_valued(rows, 1e-12);
}

TEST(CourseCorrosionQuestions, FaradayOfANamedMetal) {
  const Valued rows[] = {
      // The atomic weight and the electrons of the metal's half-reaction come from the data.
      {{"A current of 0.6 A flows for 10 h through a copper electrode. Compute the mass lost.", "faraday_mass_relation",
        "w", R"({"I":"0.6 A","t":"10 h","M":"63.546 g/mol","n":"2"})"},
       0.007112965099429831},
      {{"An aluminum electrode dissolves while a current of 1.5 A flows for 5 hours. Compute the mass dissolved.",
        "faraday_mass_relation", "w", R"({"I":"1.5 A","t":"5 h","M":"26.9815386 g/mol","n":"3"})"},
       0.0025167954761212193},
      // The metal written inside the asked mass ("the mass of nickel dissolved").
      {{"Nickel corrodes at a current of 0.2 A for 100 h. Find the mass of nickel dissolved.", "faraday_mass_relation",
        "w", R"({"I":"0.2 A","t":"100 h","M":"58.6934 g/mol","n":"2"})"},
       0.021899312087142898},
      {{"What is the mass of iron corroded when a corrosion current of 1.5 A flows for 24 h?", "faraday_mass_relation",
        "w", R"({"I":"1.5 A","t":"24 h","M":"55.845 g/mol","n":"2"})"},
       0.03750576300421668},
  };
  expect_valued(rows, 1e-12);
}

// A time written "in 2000 hours" after the mass lost is the time of the loss, not a year: a
// four-digit count with its unit spelled out is a value. CPR = W/(ρAt) and I = wnF/(tM) in SI
// (python3). A year with no unit after it stays a year, and the rate then lacks its time.
TEST(CourseCorrosionQuestions, ATimeOfFourDigitsInHoursIsNoYear) {
  const Valued rows[] = {
      {{"An aluminum plate with an exposed area of 300 cm² loses 12 g by corrosion in 1500 hours. Compute the "
        "corrosion penetration rate, taking the density of aluminum as 2.71 g/cm³.",
        "corrosion_penetration_rate_relation", "CPR", R"({"W":"12 g","rho":"2.71 g/cm³","A":"300 cm²","t":"1500 h"})"},
       2.733360666940003e-11},
      {{"In 3000 hours a steel sheet of 150 cm² loses 20 g. What is the corrosion penetration rate if the density of "
        "the steel is 7.9 g/cm³?",
        "corrosion_penetration_rate_relation", "CPR", R"({"W":"20 g","rho":"7.9 g/cm³","A":"150 cm²","t":"3000 h"})"},
       1.5627441787779342e-11},
      {{"A zinc electrode dissolves 4.2 g in 2400 hours at a steady corrosion current. With an atomic weight of 65.41 "
        "g/mol and 2 electrons per ion, what is the corrosion current?",
        "faraday_mass_relation", "I", R"({"w":"4.2 g","t":"2400 h","M":"65.41 g/mol","n":"2"})"},
       0.0014341107477262441},
      {{"A nickel anode corrodes at a constant current of 0.25 A. Compute the mass of nickel dissolved in 1200 hours.",
        "faraday_mass_relation", "w", R"({"I":"0.25 A","t":"1200 h","M":"58.6934 g/mol","n":"2"})"},
       0.3284896813071435},
  };
  expect_valued(rows, 1e-9);
  for (const char* question : {
           "In 2019 a steel sheet of 150 cm² lost 20 g. What is the corrosion penetration rate if the density of the "
           "steel is 7.9 g/cm³?",
           "A steel plate loses 15 g in 2000 hours. Compute the corrosion penetration rate.",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// Values set off in brackets after the metal ("zinc (atomic weight 65.41 g/mol, 2 electrons
// per ion) corrodes") are stated beside the asked mass; the verb after them still says which
// mass is asked. w = ItM/(nF) in kg (python3).
TEST(CourseCorrosionQuestions, ValuesInBracketsBetweenTheMetalAndItsVerb) {
  const Valued rows[] = {
      {{"What mass of zinc (atomic weight 65.41 g/mol, 2 electrons per ion) corrodes when a current of 2.5 A flows "
        "for 8 h?",
        "faraday_mass_relation", "w", R"({"I":"2.5 A","t":"8 h","M":"65.41 g/mol","n":"2"})"},
       0.024405367615779914},
      {{"What mass of aluminum (atomic weight 26.98 g/mol, 3 electrons per ion) corrodes when a current of 0.5 A flows "
        "for 24 h?",
        "faraday_mass_relation", "w", R"({"I":"0.5 A","t":"24 h","M":"26.98 g/mol","n":"3"})"},
       0.00402664313269373},
  };
  expect_valued(rows, 1e-9);
  // No current: the bracket states the ion's charge and nothing else.
  const char* question = "What mass of zinc (2 electrons per ion) corrodes in 8 h?";
  const json::Value reply = ask::ask_question(ms::builtin_model(), question);
  EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
}

// A mass asked in the passive ("What mass of copper is deposited when ...") is the mass the
// participle names, as "the mass deposited" is; the metal's data fill M and n (python3).
TEST(CourseCorrosionQuestions, MassAskedInThePassive) {
  const Valued rows[] = {
      {{"What mass of copper is deposited when a current of 1.2 A flows for 5 h?", "faraday_mass_relation", "w",
        R"({"I":"1.2 A","t":"5 h","M":"63.546 g/mol","n":"2"})"},
       0.007112965099429831},
      {{"What mass of nickel is dissolved when a current of 0.8 A passes for 10 hours?", "faraday_mass_relation", "w",
        R"({"I":"0.8 A","t":"10 h","M":"58.6934 g/mol","n":"2"})"},
       0.00875972483485716},
      {{"What mass of silver is electroplated if a current of 2 A is passed for 30 minutes?", "faraday_mass_relation",
        "w", R"({"I":"2 A","t":"30 min","M":"107.8682 g/mol","n":"1"})"},
       0.00402471040368823},
  };
  expect_valued(rows, 1e-9);
  const char* question = "What mass of copper is deposited when a current flows for 5 h?";
  const json::Value reply = ask::ask_question(ms::builtin_model(), question);
  EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
}

// No length of the wire, a brass the emf series holds no row of, a coil around a core: each
// lacks what its formula needs and is not answered.
TEST(CourseConductionCorrosionQuestions, QuestionsThatLackAValueStayUnanswered) {
  for (const char* question : {
           "Compute the resistance of a copper wire 2 mm in diameter.",
           "A current of 2 A flows for 3 h through a brass electrode. Compute the mass lost.",
           "A coil 0.20 m long with 200 turns wound around an iron bar carries 10 A. Compute the flux density B inside "
           "the bar.",
           // A salt of the metal is no electrode of it: nothing is filled.
           "A current of 4 A is passed for 30 minutes through a copper sulfate bath. What is the mass of copper "
           "deposited?",
           // A hole's drift is not the electron mobility the data would fill.
           "What is the drift velocity of holes in germanium in an electric field of 500 V/m?",
           "The Hall coefficient of a metal is -6.0 × 10^-11 m^3/C. Compute the Hall voltage.",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
