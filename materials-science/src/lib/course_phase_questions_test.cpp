// Course questions of the phase-diagram chapter that the phase formulas answer (a phase's
// mass fraction from its mass, the mass fraction from the volume fraction and the two
// densities).
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using ms::testing::Answered;
using ms::testing::expect_answered;
using ms::testing::field;

TEST(CoursePhaseQuestions, PhaseFormulasAnswerTheirCourseWordings) {
  const Answered answered[] = {
      {"What mass fraction of a phase is 0.8 kg of it in a 2 kg alloy?", "phase_mass_relation", "W",
       R"({"mp":"0.8 kg","m":"2 kg"})"},
      {"What mass fraction of liquid is 0.45 kg of liquid in a 1.5 kg alloy?", "phase_mass_relation", "W",
       R"({"mp":"0.45 kg","m":"1.5 kg"})"},
      {"What is the volume fraction of alpha in an alloy of 0.73 mass fraction alpha, where alpha has a density of "
       "8.26 g/cm^3 and beta 8.60 g/cm^3?",
       "phase_volume_fraction_relation", "Va", R"({"Wa":"0.73","rho_a":"8.26 g/cm^3","rho_b":"8.60 g/cm^3"})"},
      {"What mass fraction of alpha gives a volume fraction of 0.5 alpha with densities of 7.87 g/cm^3 for alpha and "
       "7.69 g/cm^3 for beta?",
       "phase_volume_fraction_relation", "Wa", R"({"Va":"0.5","rho_a":"7.87 g/cm^3","rho_b":"7.69 g/cm^3"})"},
      {"Wa? Va = 0.4, rho_a = 2.7 g/cm^3, rho_b = 8.9 g/cm^3", "phase_volume_fraction_relation", "Wa",
       R"({"Va":"0.4","rho_a":"2.7 g/cm^3","rho_b":"8.9 g/cm^3"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

// The values the formulas give, exactly: W = 0.8 / 2 and W_α = V_α ρ_α / (V_α ρ_α + V_β ρ_β).
TEST(CoursePhaseQuestions, PhaseFormulasGiveTheTextbookValues) {
  struct Row {
    const char* question;
    double value;
  } rows[] = {
      {"What mass fraction of a phase is 0.8 kg of it in a 2 kg alloy?", 0.4},
      {"Wa? Va = 0.4, rho_a = 2.7 g/cm^3, rho_b = 8.9 g/cm^3", 0.4 * 2700.0 / (0.4 * 2700.0 + 0.6 * 8900.0)},
  };
  for (const Row& row : rows) {
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), row.question);
    const zy::json::Value* answer = reply.find("answer");
    ASSERT_NE(answer, nullptr) << row.question;
    EXPECT_NEAR(answer->find("value")->as_double(), row.value, 1e-15) << row.question;
  }
}

// Not answered by a formula: the total mass from a phase's mass and fraction is not read
// yet, and no value is made up for a question that states too little.
TEST(CoursePhaseQuestions, QuestionsThatStateTooLittleStayUnanswered) {
  for (const char* question : {"What is the volume fraction of alpha if alpha has a density of 8.26 g/cm^3?",
                               "What mass fraction of a phase is 0.8 kg of it?"}) {
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << zy::json::write_compact(reply);
  }
}

}  // namespace
