// Course problems that state one quantity at two states in sentences, not in symbols:
// "4.8e-14 m²/s at 500 °C and 5.3e-13 m²/s at 600 °C", "at 300 °C it takes 40 min ...; at
// 350 °C it takes 12 min". The first clause is the formula's first state, the second its
// second; an asked value "at 1100 K" is the one its state lacks. Values are python3's from
// the formulas' own forms (R = 8.31446261815324 J/(mol K)), in SI; the activation energy
// must come out the same whichever state the question writes first. Beside them, wordings
// that do not say which value belongs to which state must stay unanswered, and the fits
// of three or more points keep their own questions.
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

using ms::testing::field;

using Row = ms::testing::SolvedRow;

constexpr const char* kDiffusion = "diffusion_two_temperatures_relation";
constexpr const char* kHalfTime = "transformation_half_time_two_temperatures_relation";
constexpr const char* kRate = "transformation_rate_two_temperatures_relation";

TEST(CourseTwoStates, EachClauseIsOneState) {
  const Row rows[] = {
      // Half times: the activation energy, in either order of the states.
      {"At 300 °C it takes 40 min for the recrystallization to go halfway; at 350 °C it takes 12 min. "
       "Compute the activation energy.",
       kHalfTime, "Q", 71505.87969665913},
      {"At 350 °C it takes 12 min for the recrystallization to go halfway; at 300 °C it takes 40 min. "
       "Compute the activation energy.",
       kHalfTime, "Q", 71505.87969665913},
      {"At 480 °C the reaction is half complete after 40 min; at 520 °C it is half complete after 15 min. "
       "What is the activation energy?",
       kHalfTime, "Q", 121787.97596212565},
      // A coefficient asked at a stated temperature is the one its state lacks, whichever
      // state the question writes first.
      {"The diffusion coefficient is 1.1e-14 m²/s at 900 K. What is the diffusion coefficient at 1100 K if the "
       "activation energy is 250 kJ/mol?",
       kDiffusion, "D2", 4.780290695490964e-12},
      {"What is the diffusion coefficient at 1100 K if it is 1.1e-14 m²/s at 900 K and the activation energy is "
       "250 kJ/mol?",
       kDiffusion, "D1", 4.780290695490964e-12},
      {"A transformation proceeds at 2e-3 1/s at 650 K. With an activation energy of 150 kJ/mol, what is its rate at "
       "700 K?",
       kRate, "r2", 0.014521909767252627},
      // A value named by a state's symbol begins that state: the unnamed values after it
      // are of it, in whichever order the states are written.
      {"D1 9.4e-16 m²/s at 1273 K; D2 2.4e-14 m²/s at 1473 K. Q = ?", kDiffusion, "Q", 252563.6611416976},
      {"D2 = 2.4e-14 m²/s at 1473 K; D1 = 9.4e-16 m²/s at 1273 K. Q?", kDiffusion, "Q", 252563.6611416976},
      {"T1 = 1273 K: D = 9.4e-16 m²/s; T2 = 1473 K: D = 2.4e-14 m²/s. Q?", kDiffusion, "Q", 252563.6611416976},
      {"D1 = 1.0e-14 m²/s @ 1073 K, D2 = 4.0e-13 m²/s @ 1273 K ⇒ Q_d = ?", kDiffusion, "Q", 209472.38549076437},
      {"r1 = 2e-3 1/s at 650 K, r2 = 1.5e-2 1/s at 700 K. Activation energy?", kRate, "Q", 152450.80617587466},
      // Two measured points are a fit's own question, and its value.
      {"The diffusion coefficient of Cu in Al is 4.8e-14 m²/s at 500 °C and 5.3e-13 m²/s at 600 °C. Determine Q.",
       "diffusion_arrhenius_fit", "Q", 134.80351637960796},
  };
  ms::testing::expect_solved(rows);
}

TEST(CourseTwoStates, StatesTheQuestionDoesNotTellApartStayUnanswered) {
  for (const char* question : {
           // Three temperatures: no two states.
           "D = 1.1e-14 m²/s at 900 K and 4.0e-13 m²/s at 1000 K. What is D at 1100 K if Q = 250 kJ/mol?",
           // A value without its temperature.
           "The diffusion coefficient is 4.8e-14 m²/s at 500 °C and 5.3e-13 m²/s. Determine Q.",
           "At 300 °C it takes 40 min for the recrystallization to go halfway; it takes 12 min. Compute the activation energy.",
           // Both temperatures in one clause, then both values: which goes with which is not said.
           "At 500 °C and 600 °C the diffusion coefficients are 4.8e-14 m²/s and 5.3e-13 m²/s. Determine Q.",
           // Both temperatures after the second state's symbol: the first state has none.
           "D1 = 9.4e-16 m²/s, D2 = 2.4e-14 m²/s, at 1273 K and 1473 K. Q?",
           // Values of another kind in the second state.
           "The diffusion coefficient is 4.8e-14 m²/s at 500 °C and it takes 12 min at 600 °C. Determine Q.",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    const std::string outcome = field(reply, "outcome");
    const std::string key = field(reply, "capability");
    EXPECT_FALSE(outcome == "SOLVED" && (key == kDiffusion || key == kHalfTime || key == kRate))
        << question << "\n  " << json::write_compact(reply);
  }
}

// A quantity that changes from a start (the grain diameter before annealing) and is stated
// at one later time, asked at another: the start is the first value of its kind, in a
// clause of its own or as the start of a change its clause states ("grains of 20 µm grow to
// 40 µm after 2 h"), and the two times are the two states. Where every stated diameter is
// at a time, no start is stated, and the start is never taken for a state's value.
TEST(CourseTwoStates, TheStartOfAChangeBesideItsTwoStates) {
  constexpr const char* kAnneals = "grain_growth_two_anneals_relation";
  const Row rows[] = {
      {"A brass has an average grain diameter of 8 μm. After heating for 500 min at 600 °C the grain diameter is "
       "20 μm. Assuming d^2 - d0^2 = Kt, what will the grain diameter be after 1000 min at 600 °C?",
       kAnneals, "d2", 2.7129319932501075e-05},
      {"Grains of 20 µm grow to 40 µm after 2 h at 700 °C. Assuming d² − d₀² = Kt, what is the grain diameter "
       "after 5 h at 700 °C?",
       kAnneals, "d2", 5.830951894845301e-05},
      {"The grains of an annealed copper are 10 µm across at the start. After 40 min at 500 °C they measure 25 µm. "
       "Assuming d^2 - d0^2 = Kt, what grain diameter is reached after 2 h at 500 °C?",
       kAnneals, "d2", 4.092676385936225e-05},
      {"A steel has an average grain diameter of 20 µm. After 30 min at 900 °C it is 35 µm. Assuming d^2 - d0^2 = "
       "Kt, how long at 900 °C until the grain diameter is 50 µm?",
       kAnneals, "t2", 4581.818181818183},
      {"An alloy with an initial grain diameter of 15 µm is annealed; after 1 h the grain diameter is 30 µm. "
       "Assuming d^2 - d0^2 = Kt, what is the grain diameter after 3 h?",
       kAnneals, "d2", 4.743416490252569e-05},
      // The start asked beside two measured states stays the states' own question.
      {"The grain diameter is 0.039 mm after 30 min and 0.066 mm after 90 min of annealing; what was the original "
       "grain diameter?",
       kAnneals, "d0", 1.0173494974687885e-05},
  };
  ms::testing::expect_solved(rows);
  for (const char* question : {
           // Every diameter at a time: the start is not stated.
           "The average grain diameter of a brass annealed at 650 °C was measured as 0.039 mm after 30 min and "
           "0.066 mm after 90 min. Assuming d^2 - d0^2 = Kt, predict the grain diameter after 150 min.",
           "The grain diameter is 40 µm after 2 h and 60 µm after 6 h at 700 °C. What will it be after 10 h?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// A rate or a time measured at each of two temperatures, written alike ("0.0105 min^-1 at
// 102 °C and 0.0485 min^-1 at 127 °C"), is one quantity at two states, not two lists for a
// fit: the rates in min^-1 and s^-1 both, a time in h beside one in min, and a time to 50 %
// read as a time (longer at the lower temperature), never as a rate. A rate of creep
// stays with creep, which also needs the stresses.
TEST(CourseTwoStates, ARateOrATimeAtEachOfTwoTemperatures) {
  const Row rows[] = {
      {"The rate of recrystallization of pure copper is 0.0105 min^-1 at 102 °C and 0.0485 min^-1 at 127 °C. "
       "Determine the activation energy.",
       kRate, "Q", 76395.3445103823},
      {"The rate of recrystallization is 3.0 × 10^-4 s^-1 at 600 K and 0.18 min^-1 at 650 K. Determine the "
       "activation energy.",
       kRate, "Q", 149329.10991036386},
      {"The rate of a transformation is 0.010 1/s at 600 K and 0.10 1/s at 650 K. What is its activation energy?",
       kRate, "Q", 149329.10991036386},
      {"A transformation has a rate of 2.0e-3 s^-1 at 600 K and 1.5e-2 s^-1 at 660 K. Find Q.", kRate, "Q",
       110568.7165671178},
      {"50 % recrystallization takes 80 min at 400 °C and 25 min at 425 °C. What is the activation energy?", kHalfTime,
       "Q", 181798.70958715287},
      {"A precipitation hardening reaction is 50 % complete after 3 h at 150 °C and after 20 min at 200 °C. "
       "Determine the activation energy.",
       kHalfTime, "Q", 73152.94565793172},
  };
  ms::testing::expect_solved(rows);
  for (const char* question : {
           "What is the activation energy of creep for a creep rate of 1e-5 1/s at 800 K and 2e-4 1/s at 900 K?",
           "The steady-state strain rate is 1e-5 1/s at 800 K and 2e-4 1/s at 900 K. What is the activation energy?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// A value stated as the one before it again ("4.8e-14 m²/s at 500 °C and 5.3e-13 m²/s") is
// the same quantity at a second state: without that state's condition the question lacks
// it, and no formula may read the value as another of its inputs of that unit (the
// pre-exponential factor beside a diffusion coefficient, the rate constant beside a rate).
TEST(CourseTwoStates, ASecondValueWithoutItsConditionIsNoOtherInput) {
  for (const char* question : {
           "The diffusion coefficient of copper in aluminium is 4.8e-14 m²/s at 500 °C and 5.3e-13 m²/s. Determine Q.",
           "D of carbon in iron is 1.1e-14 m²/s at 900 K and 2.6e-12 m²/s. What is the activation energy?",
           "The diffusion coefficient is 4.8e-14 m²/s at 500 °C and 5.3e-13 m²/s at a higher temperature. Determine Q.",
           "The diffusivity of nickel in copper is 4.8e-14 m²/s at 500 °C, and it is 5.3e-13 m²/s. What is the "
           "activation energy for diffusion?",
           "A transformation rate is 1.5e-3 /s at 300 °C and 4.2e-2 /s. Find the activation energy.",
           "The rate of recrystallization is 1.5e-3 s^-1 at 573 K and 4.2e-2 s^-1. What is Q?",
           "Recrystallization is half complete after 80 min at 400 °C and after 25 min. Find Q.",
           "The steady-state creep rate is 2e-7 /s at 600 °C and 5e-6 /s. What is the activation energy for creep?",
           "The grain diameter is 0.030 mm after 10 min and 0.050 mm. What is the grain growth constant?",
       }) {
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << zy::json::write_compact(reply);
  }
  // Named as another quantity, the value is that one's.
  const Row named[] = {
      {"The diffusion coefficient is 4.8e-14 m²/s at 500 °C and the pre-exponential factor is 5.3e-13 m²/s. "
       "Determine Q.",
       "arrhenius_diffusion", "Q", 15438.758103373768},
  };
  ms::testing::expect_solved(named);
}

}  // namespace
