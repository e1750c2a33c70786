// Course problems of Avrami kinetics that state the law's constants rather than measured
// points: the rate constant k (for the time in seconds) and the exponent n, or one
// transformed fraction and n, from which the rate 1/t_0.5 follows. Values from python3 with
// the textbook equations (y = 1 - exp(-k t^n), t_0.5 = (ln 2 / k)^(1/n), rate = 1/t_0.5),
// in SI. A k written in min^-n or h^-n is read for the time in seconds. Beside them, wordings
// the model must leave unanswered: a bare k said to be for minutes or hours, a k asked in
// min^-n, and kinetics under continuous cooling.
#include <gtest/gtest.h>

#include "lib/testing/answered.h"

namespace {

using ms::testing::SolvedRow;

TEST(CourseAvramiConstants, RateConstantAndExponentGiveTheFractionOrTheTime) {
  const SolvedRow rows[] = {
      {"For a transformation obeying the Avrami relationship with n = 1.7 and k = 5.0 × 10^-4 (time in seconds), "
       "compute the time required for 90% transformation.",
       "avrami_rate_constant_relation", "t", 142.84018452884848},
      {"The kinetics of the austenite-to-pearlite transformation obey the Avrami relationship. Using n = 2.5 and "
       "k = 2.6 × 10^-6 (with time in seconds), compute the fraction of austenite transformed after 100 s.",
       "avrami_rate_constant_relation", "y", 0.22894841419643375},
      {"The Avrami constants of a recrystallization are n = 2.3 and k = 1.2e-4, for t in seconds. How long until 80 % "
       "has recrystallized?",
       "avrami_rate_constant_relation", "t", 62.310633382479246},
      {"Avrami: k = 1e-3, n = 2.5, t = 20 s. y = ?", "avrami_rate_constant_relation", "y", 0.8328484481527738},
      {"Using the Avrami equation with k = 6e-5 and n = 3 (time in seconds), find the time needed to transform 95 % of "
       "the austenite.",
       "avrami_rate_constant_relation", "t", 36.82283731973232},
  };
  ms::testing::expect_solved(rows);
}

// The law written out beside its constants is no value of its own: its "1" is no fraction.
TEST(CourseAvramiConstants, LawWrittenOutBesideItsConstants) {
  const SolvedRow rows[] = {
      {"The kinetics of a transformation obey the Avrami equation y = 1 − exp(−k t^n) with k = 5.0 × 10^-4 and "
       "n = 1.7, time in seconds. What fraction has transformed after 100 s?",
       "avrami_rate_constant_relation", "y", 0.7151929130370484},
      {"y = 1 − exp(−k t^n); k = 2.0e-6, n = 3, t = 60 s. y = ?", "avrami_rate_constant_relation", "y",
       0.35079062331485256},
      {"A transformation obeys y = 1 - exp(-k t^n) with k = 2.0e-3 and n = 2 (time in seconds). What fraction has "
       "transformed after 20 s?",
       "avrami_rate_constant_relation", "y", 0.5506710358827784},
  };
  ms::testing::expect_solved(rows);
}

TEST(CourseAvramiConstants, OneFractionAndTheExponentGiveTheRate) {
  const SolvedRow rows[] = {
      {"It is known that the kinetics of recrystallization for some alloy obey the Avrami equation and that the value "
       "of n in the exponential is 2.5. If, at some temperature, the fraction recrystallized is 0.40 after 200 min, "
       "determine the rate of recrystallization at this temperature.",
       "avrami_rate_from_one_point_relation", "r", 7.375604814402605e-05},
      {"Recrystallization of a brass obeys the Avrami equation with n = 2.4. If 35 % has recrystallized after 50 min, "
       "what is the rate of recrystallization?",
       "avrami_rate_from_one_point_relation", "r", 0.00027340670844284726},
      {"A transformation with Avrami exponent 3 is 20 % complete after 40 s. Determine the rate of the transformation.",
       "avrami_rate_from_one_point_relation", "r", 0.017134034426816474},
  };
  ms::testing::expect_solved(rows);
}

// A k written with its unit, a time to the minus n, is read for the time in seconds whatever
// time it is written in: 0.05 min^-2 is 0.05/60^2 s^-2.
TEST(CourseAvramiConstants, RateConstantWrittenPerMinuteOrHour) {
  const SolvedRow rows[] = {
      {"The recrystallized fraction obeys y = 1 - exp(-k t^n) with n = 2 and k = 0.05 min^-2. What fraction has "
       "recrystallized after 4 min?",
       "avrami_rate_constant_relation", "y", 0.5506710358827784},
      {"Avrami kinetics with k = 5e-3 h^-2 and n = 2: what fraction has transformed after 10 h?",
       "avrami_rate_constant_relation", "y", 0.3934693402873666},
  };
  ms::testing::expect_solved(rows);
}

// One transformed fraction after one time fixes k where n is stated: the time another
// fraction takes, ln(1/(1 - y2)) = ln(1/(1 - y1)) (t2/t1)^n. Two points beside a stated n
// state more than the law takes, and are left unanswered.
TEST(CourseAvramiConstants, OnePointAndTheExponentGiveTheTimeOfAnotherFraction) {
  const SolvedRow rows[] = {
      {"A transformation obeys the Avrami equation with n = 3. If 20 % has transformed after 40 s, how long until 95 % "
       "has transformed?",
       "avrami_second_time_relation", "t2", 95.06767595838775},
      {"The recrystallization of a steel obeys the Avrami equation with n = 2.5. After 90 s the fraction "
       "recrystallized is 0.25. How long will it take to reach a fraction of 0.80?",
       "avrami_second_time_relation", "t2", 179.2037448537776},
      {"The Avrami exponent of a recrystallization is n = 1.5. If the fraction recrystallized is 0.40 after 5 min, how "
       "long does it take to reach 0.90?",
       "avrami_second_time_relation", "t2", 818.6217222413687},
      {"A transformation follows the Avrami equation with n = 2.0. After 30 s, 10 % has transformed. How long will it "
       "take for 50 % to transform?",
       "avrami_second_time_relation", "t2", 76.94759340658112},
  };
  ms::testing::expect_solved(rows);
  const char* over = "A transformation obeys the Avrami equation with n = 3. If 20 % has transformed after 40 s and 60 % "
                     "after 80 s, how long until 90 % has transformed?";
  const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), over);
  EXPECT_NE(ms::testing::field(reply, "outcome"), "SOLVED") << over << "\n  " << zy::json::write_compact(reply);
}

TEST(CourseAvramiConstants, RateConstantForOtherTimeUnitsOrCoolingStaysUnanswered) {
  for (const char* question : {
           "With n = 3 and k = 2e-6 (time in minutes), how long does it take to transform 90 %?",
           "A transformation obeys the Avrami equation with n = 3 and k = 7.0 × 10^-3 when time is in minutes. How long "
           "does it take for the transformation to reach 50% completion?",
           "Avrami kinetics with k = 1e-3 and n = 2: what fraction has transformed after 3 h?",
           "Recrystallization follows Avrami kinetics with n = 2, and 30 % has recrystallized after 4 min. Determine k "
           "in min^-2.",
           "During continuous cooling a steel follows y = 1 - exp(-k t^n) with k = 0.01 and n = 2.5, time in seconds. "
           "What fraction transforms in 5 s?",
       }) {
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(ms::testing::field(reply, "outcome"), "SOLVED") << question << "\n  " << zy::json::write_compact(reply);
  }
}

}  // namespace
