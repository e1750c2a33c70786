// Course problems of transformation kinetics as a textbook words them: a transformation
// stated as 50 % done at a time ("50 % complete after 80 s", "reaches 50 % recrystallization
// in 25 min") gives its half time, whatever else is asked of it; a rate or a half time known
// at one temperature gives it at another. Values from python3 with the textbook equations
// (y = 1 - exp(-ln2 (t/t0.5)^n), rate = 1/t0.5 = A exp(-Q/RT)), in SI. Beside them, wordings
// the model must leave unanswered: a 50 % share that states no time, and a half time with no
// exponent.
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

struct Row {
  const char* question;
  const char* key;
  const char* target;
  double value;  // SI
};

bool answers(const json::Value& reply, const Row& row) {
  const json::Value* answer = reply.find("answer");
  const json::Value* value = answer ? answer->find("value") : nullptr;
  return field(reply, "outcome") == "SOLVED" && field(reply, "capability") == row.key &&
         field(reply, "target") == row.target && value && value->is_number() &&
         std::fabs(value->as_double() - row.value) <= 1e-9 * std::fabs(row.value);
}

TEST(CourseTransformationQuestions, HalfDoneAtATimeIsTheHalfTime) {
  const Row rows[] = {
      {"A transformation is 50 % complete after 80 s. What is the rate of the transformation?",
       "transformation_rate_relation", "r", 0.0125},
      {"What is the transformation rate if 50 % of the transformation takes 45 s?", "transformation_rate_relation", "r",
       0.022222222222222223},
      {"After 30 s a transformation is 50 % complete. Compute its rate.", "transformation_rate_relation", "r",
       0.03333333333333333},
      {"For a transformation that obeys the Avrami equation with n = 1.7, the reaction is 50 % complete after 100 s. "
       "How long will it take to reach 99 % completion?",
       "avrami_half_time_relation", "t", 304.6327576901725},
      {"A transformation obeys the Avrami equation with n = 2.5 and reaches 50 % in 100 s; what fraction has "
       "transformed after 150 s?",
       "avrami_half_time_relation", "y", 0.8519327953259525},
      {"With n = 3, a steel is 50% recrystallized after 40 min. How long until 90 % has recrystallized?",
       "avrami_half_time_relation", "t", 3581.0302056743094},
      {"The recrystallization of a brass reaches 50 % completion in 12 min; n = 2. What fraction has recrystallized "
       "after 20 min?",
       "avrami_half_time_relation", "y", 0.8541838700529855},
      {"A cold-worked copper reaches 50 % recrystallization after 25 min; with n = 2.2, what fraction has "
       "recrystallized after 40 min?",
       "avrami_half_time_relation", "y", 0.8576331649078848},
      // A 50 % among measured pairs is a list's: the pairs are fitted, the share kept.
      {"The fraction recrystallized is 50 % after 10 s and 80 % after 30 s. What is the Avrami exponent?",
       "avrami_kinetics", "n", 0.766783627489},
  };
  for (const Row& row : rows) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.question);
    EXPECT_TRUE(answers(reply, row)) << row.question << "\n  " << json::write_compact(reply);
  }
}

TEST(CourseTransformationQuestions, RateOrHalfTimeAtAnotherTemperature) {
  const Row rows[] = {
      {"Q? r1 = 0.01 1/s, r2 = 0.1 1/s, T1 = 600 K, T2 = 650 K", "transformation_rate_two_temperatures_relation", "Q",
       149329.10991036386},
      {"r2? r1 = 2e-3 1/s, Q = 150 kJ/mol, T1 = 650 K, T2 = 700 K", "transformation_rate_two_temperatures_relation",
       "r2", 0.014521909767252627},
      {"t2? t1 = 40 min, Q = 130 kJ/mol, T1 = 753 K, T2 = 803 K", "transformation_half_time_two_temperatures_relation",
       "t2", 658.7294854528745},
      {"Q? t1 = 22 min, t2 = 9 min, T1 = 392 K, T2 = 408 K", "transformation_half_time_two_temperatures_relation", "Q",
       74286.42671495811},
  };
  for (const Row& row : rows) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.question);
    EXPECT_TRUE(answers(reply, row)) << row.question << "\n  " << json::write_compact(reply);
  }
}

TEST(CourseTransformationQuestions, HalfSharesThatStateNoHalfTimeStayUnanswered) {
  for (const char* question : {
           // A half time alone fixes no other fraction without the exponent.
           "A transformation is 50 % complete after 80 s. What fraction has transformed after 120 s?",
           // 50 % with no time beside it is a fraction asked of, no half time stated.
           "A steel is 50 % transformed. What is the rate?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// Grain growth from a stated constant: the one grain diameter stated before the time, in a
// clause of its own, is the diameter the growth starts from, and the one asked after the
// time is the grown one; a diameter stated at a time of its own may be a later one, and
// stays unanswered.
TEST(CourseTransformationQuestions, TheOneDiameterStatedBeforeGrowthIsItsStart) {
  const ms::testing::SolvedRow rows[] = {
      {"The grains of an annealed brass are 0.020 mm in diameter. Grain growth at 650 °C follows d^2 - d0^2 = Kt "
       "with K = 1e-13 m^2/s. Compute the grain diameter after 1 h at this temperature.",
       "grain_growth_relation", "d", 2.7568097504180444e-05},
      {"A metal with grains of 0.025 mm diameter grows as d^2 - d0^2 = Kt with K = 4e-5 mm^2/min. Grain diameter "
       "after 90 min?",
       "grain_growth_relation", "d", 6.5e-05},
      {"Grains of 0.02 mm grow at a constant K = 1e-13 m^2/s; what is the grain diameter after one hour?",
       "grain_growth_relation", "d", 2.7568097504180444e-05},
      // The start asked by its own label ("initial", "original") is not the one diameter
      // stated after its time, whose words name the grown one as well.
      {"After 2 h the grain diameter is 0.06 mm; K = 3e-13 m^2/s. What was the original grain diameter?",
       "grain_growth_relation", "d0", 3.794733192202056e-05},
      // "How long does it take" asks the time it takes, not a length of the grains named.
      {"How long does it take to grow grains of 0.03 mm to 0.06 mm when K = 2e-13 m^2/s?", "grain_growth_relation",
       "t", 13500.0},
  };
  ms::testing::expect_solved(rows);
  for (const char* question : {
           "The grain diameter is 0.06 mm after 2 h. With K = 3e-13 m^2/s, what is the grain diameter after 5 h?",
           "After 2 h at 700 °C the grains have grown. They are now 0.06 mm. What is the grain diameter after 5 h if "
           "K = 3e-13 m^2/s?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
