// A result whose sign says which way it went, asked as the size of a fall or of a compression
// ("by how much does it shrink", "what compressive stress develops"), is shown as that size,
// with the signed result beside it; asked as the change itself it keeps its sign. Results asked
// in turn give the last, and an earlier one never stands for it. A grain count asked in an
// amount of volume or area ("one cubic millimetre") is no ASTM count. Values from python3 on
// dL = alpha L0 dT, sigma = -E alpha dT, dd = -nu d0 F/(A E), |R_H| = mu_e/sigma,
// d = a/sqrt(h^2+k^2+l^2) and lambda = 2 d sin(theta).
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
using namespace ms::testing;

double signed_value(const json::Value& reply) {
  const json::Value* answer = reply.find("answer");
  const json::Value* value = answer && answer->is_object() ? answer->find("signed_value") : nullptr;
  return value && value->is_number() ? value->as_double() : std::nan("");
}

TEST(CourseAskedSizes, AFallOrACompressionAskedAsASizeIsShownAsThatSize) {
  const SolvedRow rows[] = {
      {"A steel rail 2 m long (α = 12 × 10^-6 /°C) cools by 50 °C. By how many millimetres does it shrink?",
       "linear_thermal_expansion", "dL_mm", 1.2},
      {"A brass rod 0.5 m long (α = 20 × 10^-6 /°C) is cooled from 100 °C to 20 °C. How much shorter does it become?",
       "linear_thermal_expansion", "dL", 0.8},
      {"A copper wire 10 m long (α = 17 × 10^-6 /K) is cooled by 30 K. By how much does it contract?",
       "linear_thermal_expansion", "dL", 5.1},
      {"An aluminium rod 1.5 m long (α = 23.6 × 10^-6 /°C) is cooled by 70 °C. What is the decrease in its length?",
       "linear_thermal_expansion", "dL", 2.478},
      {"A glass rod 300 mm long (α = 9 × 10^-6 /°C) is cooled from 500 °C to 20 °C. How much does its length decrease?",
       "linear_thermal_expansion", "dL", 1.296},
      {"A steel bar (E = 30 × 10^6 psi, α = 6.6 × 10^-6 /°F) is held between rigid walls and heated by 140 °F. What "
       "compressive stress develops?",
       "thermal_stress", "stress", 27720.0},
      {"A steel bar held rigidly between two walls is heated by 100 °C. What compressive stress develops? E = 200 GPa, "
       "α = 12 × 10^-6 /°C",
       "thermal_stress", "stress", 240.0},
      {"A brass bar 15 mm in diameter (E = 97 GPa, ν = 0.34) carries a tensile load of 18 kN. By how many micrometres "
       "does its diameter shrink?",
       "elastic_deformation_of_a_rod", "diameter_change_um", 5.355481796},
  };
  for (const SolvedRow& row : rows) {
    expect_solved(row, 1e-6);
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.question);
    EXPECT_NEAR(signed_value(reply), -row.value, 1e-6 * row.value) << row.question;
    EXPECT_NE(field(reply, "message").find("The size is asked"), std::string::npos) << row.question;
  }
}

TEST(CourseAskedSizes, AChangeAskedAsItselfKeepsItsSign) {
  const SolvedRow rows[] = {
      {"A steel rail 2 m long (α = 12 × 10^-6 /°C) cools by 50 °C. What is the change in its length?",
       "linear_thermal_expansion", "dL", -1.2},
      {"A steel bar held rigidly between two walls is heated by 100 °C. What is the thermal stress? E = 200 GPa, "
       "α = 12 × 10^-6 /°C",
       "thermal_stress", "stress", -240.0},
  };
  for (const SolvedRow& row : rows) {
    expect_solved(row, 1e-6);
    EXPECT_TRUE(std::isnan(signed_value(ask::ask_question(ms::builtin_model(), row.question)))) << row.question;
  }
}

// The way asked is not the way the result went: a bar that cooled between walls is in
// tension, and no compressive stress answers the question.
TEST(CourseAskedSizes, ACompressionAskedOfAResultInTensionIsNotAnswered) {
  for (const char* q : {"A steel bar held rigidly between two walls is cooled by 100 °C. What compressive stress "
                        "develops? E = 200 GPa, α = 12 × 10^-6 /°C",
                        "An aluminium bar (E = 70 GPa, α = 23 × 10^-6 /K) is fixed between rigid walls and cooled by "
                        "40 K. What compressive stress arises in it?"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
  }
}

TEST(CourseAskedSizes, ResultsAskedInTurnGiveTheLast) {
  const SolvedRow rows[] = {
      {"A metal has a conductivity of 5.9 × 10^7 S/m and an electron mobility of 0.0045 m²/V·s. n = ? then |R_H| = ?",
       "hall_mobility_relation", "R_H", 7.627118644067797e-11},
      {"A metal has a conductivity of 5.9 × 10^7 S/m and an electron mobility of 0.0045 m²/V·s. n = ?, then |RH| = ?",
       "hall_mobility_relation", "R_H", 7.627118644067797e-11},
      {"A metal has a conductivity of 5.9 × 10^7 S/m and an electron mobility of 0.0045 m²/V·s. Find the electron "
       "concentration and then the magnitude of the Hall coefficient.",
       "hall_mobility_relation", "R_H", 7.627118644067797e-11},
      {"Iron is BCC with a = 0.2866 nm. Find d(110), then the Bragg angle for X-rays of wavelength 0.1542 nm.",
       "cubic_reflection_angle", "theta_deg", 22.36132074800},
  };
  expect_solved(rows, 1e-6);
}

// Where the last cannot be given, an earlier result is never the answer.
TEST(CourseAskedSizes, AnEarlierResultNeverStandsForTheLast) {
  for (const char* q : {
           "A metal has 1.5 × 10^28 free electrons per cubic metre and an electron mobility of 0.005 m²/V·s. σ = ? then "
           "|R_H| = ?",
           "Copper is FCC with an atomic radius of 0.128 nm. Compute the (111) spacing, then the lattice parameter, then "
           "the density.",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
  }
}

TEST(CourseAskedSizes, AGrainCountInAnAmountOfTheSpecimenIsNoASTMCount) {
  for (const char* q : {"How many grains does one cubic millimetre of the metal contain? ASTM grain size number 6.",
                        "The ASTM grain size number is 6. How many grains are in each cubic millimetre?",
                        "The ASTM grain size number is 6. How many grains are there in every cubic millimetre of the "
                        "specimen?",
                        "A steel has ASTM grain size number 7. How many grains does a cubic millimetre hold?",
                        "A steel has ASTM grain size number 7. How many grains would a single square millimetre of the "
                        "polished surface show?"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
  }
  // The square inch of a micrograph at 100x is the ASTM count's own.
  const json::Value counted = ask::ask_question(
      ms::builtin_model(), "A metal has an ASTM grain size number of 5. How many grains are there in one square inch of a "
                           "micrograph taken at 100x?");
  EXPECT_EQ(field(counted, "outcome"), "SOLVED") << json::write_compact(counted);
  EXPECT_NEAR(answered_value(counted), 16.0, 1e-9);
}

}  // namespace
