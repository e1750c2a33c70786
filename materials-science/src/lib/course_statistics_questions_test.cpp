// Course problems of the scatter of test results as a textbook words them: readings listed
// with the unit of what was measured ("yield strengths of 524, 510, 532 MPa", "in MPa: 300,
// 310, 305") give their average and sample standard deviation in that unit, kept as written.
// Values from python3's statistics.mean and statistics.stdev. Beside them, wordings the model
// must leave unanswered: one reading, or an average without its readings.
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

// Each value in the readings' unit (a design stress in MPa), as the reply gives it.
using Row = ms::testing::TargetRow;

TEST(CourseStatisticsQuestions, ReadingsWithTheirUnitGiveTheMeanAndTheScatter) {
  const Row rows[] = {
      {"Five specimens gave yield strengths of 524, 510, 532, 518 and 527 MPa. Compute the standard deviation.", "s",
       8.497058314499201},
      {"Yield strengths 524, 510, 532 MPa. Standard deviation?", "s", 11.135528725660043},
      {"In MPa: 300, 310, 305, 298. Find the standard deviation.", "s", 5.377421934967226},
      {"In MPa: 300, 310, 305. Mean and standard deviation?", "mean", 305.0},
      {"The tensile strengths of six bars were 412, 405, 398, 420, 409 and 401 MPa. Find the average tensile strength.",
       "mean", 407.5},
      {"hardness readings of 251, 248, 255 HB; average?", "mean", 251.33333333333334},
      {"Tensile tests on five specimens of an aluminium alloy gave yield strengths of 274, 281, 269, 277 and 285 MPa. "
       "Determine the standard deviation of the yield strength.",
       "s", 6.180614856144977},
      // The asked mean is the statistics' result, though "yield strengths" in MPa also
      // draws the offset yield strength of a stress-strain curve.
      {"Five specimens gave yield strengths of 274, 281, 269, 277 and 285 MPa. Compute the average yield strength.",
       "mean", 277.2},
      {"Tensile specimens gave yield strengths of 274, 281, 269, 277 and 285 MPa. Compute the average yield strength.",
       "mean", 277.2},
      // Ductilities listed as percent elongations, named by the course's abbreviation or in words.
      {"%EL of four bars: 22.5, 24.1, 23.3, 21.9 %. Standard deviation?", "s", 0.9574271077563393},
      {"The percent elongations of three specimens were 30.2, 28.7 and 31.5 %. What is the average?", "mean",
       30.133333333333333},
  };
  ms::testing::expect_solved_by("measured_value_statistics", rows);
}

// "The largest stress that may be applied" for a failure probability is the Weibull design
// stress (sigma = sigma0 (-ln(1 - P))^(1/m), python3's math.log1p), not a slip system's.
TEST(CourseStatisticsQuestions, LargestStressForAFailureProbabilityIsTheDesignStress) {
  const Row rows[] = {
      {"For a silicon nitride with Weibull modulus m = 12 and characteristic strength σ0 = 600 MPa, what is the largest "
       "stress that may be applied if the failure probability must not exceed 0.1 %?",
       "sigma", 337.41885980171287},
      {"A ceramic has m = 9 and σ0 = 450 MPa. What is the highest stress it can carry with a failure probability of "
       "1 %?",
       "sigma", 269.91845393037323},
      {"m = 10, sigma0 = 300 MPa; largest stress for P_f = 0.5 %?", "sigma", 176.6554562017175},
  };
  ms::testing::expect_solved_by("weibull_design_stress", rows);
}

TEST(CourseStatisticsQuestions, NoReadingsNoScatter) {
  for (const char* question : {
           "The yield strength of a specimen is 524 MPa. What is the standard deviation?",
           "Five hardness readings were taken on a brass plate and their average was 92 HRB. What is the standard "
           "deviation of the readings?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
