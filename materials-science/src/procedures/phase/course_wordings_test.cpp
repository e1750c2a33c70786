// Phase-diagram questions as an introductory course words them: phases by their names,
// letters and formulas ("the liquid", "α", "L", "γ", "C_L"), masses of phases from the
// alloy's mass, the microconstituents of a steel and of a eutectic alloy. The values were
// computed apart from the program (python3, the lever rule on the stated compositions; the
// steel at 0.022, 0.76 and 6.70 wt% C). A composition read off a diagram that the question
// does not state leaves the question unanswered.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using ms::testing::field;
using zy::json::Value;

struct Answered {
  const char* question;
  const char* key;
  const char* target;
  double value;
};

TEST(PhaseCourseWordings, AnsweredWithTheAskedPhasesResult) {
  const Answered rows[] = {
      // The lever rule with the phases named by letters, symbols and words.
      {"C0 = 35 wt% Ni, C_L = 31.5 wt% Ni, C_α = 42.5 wt% Ni. What is the mass fraction of the liquid?", "lever_rule",
       "W1", 0.6818181818181818},
      {"C0 = 35 wt% Ni, C_α = 42.5 wt% Ni, C_L = 31.5 wt% Ni. W_L = ?", "lever_rule", "W2", 0.6818181818181818},
      {"W_α = ? C0 = 35, CL = 31.5, Cα = 42.5 wt% Ni", "lever_rule", "W2", 0.3181818181818182},
      {"In a 35 wt% Ni alloy the liquid phase has 31.5 wt% Ni and the alpha phase 42.5 wt% Ni. Find the mass "
       "fraction of the alpha phase.",
       "lever_rule", "W2", 0.3181818181818182},
      {"At 200 °C a 40 wt% Sn alloy lies in the α + L field; the α and L phases hold 17 and 55 wt% Sn. What are "
       "their mass fractions?",
       "lever_rule", "W1", 0.39473684210526316},
      // Austenite is γ: the tie line of a steel in the α + γ field.
      {"A 0.5 wt% C steel at 760 °C: the α phase holds 0.022 wt% C and the γ phase 0.6 wt% C. What fraction is "
       "austenite?",
       "lever_rule", "W2", 0.8269896193771626},
      // A phase's mass from the alloy's.
      {"A 2.5 kg Pb-Sn alloy of 40 wt% Sn at 150 °C: α is 11 wt% Sn and β is 98 wt% Sn. What mass of β is present?",
       "lever_rule", "m2", 0.8333333333333333},
      // The steel's microconstituents and its total phases.
      {"For a 0.25 wt% C steel slowly cooled below 727 °C, find the total ferrite and total cementite.",
       "iron_carbon_microconstituents", "W_ferrite_total", 0.9658580413297395},
      {"What is the mass fraction of ferrite in a 0.35 wt% C steel?", "iron_carbon_microconstituents",
       "W_ferrite_total", 0.950883498053},
      {"What is the mass fraction of Fe3C in a 1.2 wt% C steel?", "iron_carbon_microconstituents",
       "W_cementite_total", 0.1764001197963462},
      {"What is the total Fe3C in a 0.4 wt% C steel?", "iron_carbon_microconstituents", "W_cementite_total",
       0.05660377358490566},
      {"Proeutectoid ferrite fraction in a 0.45 wt% C steel?", "iron_carbon_microconstituents", "W_proeutectoid",
       0.42005420054200543},
      {"Compute the mass fraction of proeutectoid cementite in a 1.1 wt% C steel.", "iron_carbon_microconstituents",
       "W_proeutectoid", 0.05723905723905725},
      {"What fraction of a 0.5 wt% C steel is pearlite?", "iron_carbon_microconstituents", "W_pearlite",
       0.6476964769647696},
      // The eutectic alloy's microconstituents by their letters.
      {"C0 = 40 wt% Sn, Cα = 18.3, CE = 61.9, Cβ = 97.8 wt% Sn; fraction of primary α?", "eutectic_microconstituents",
       "W_primary", 0.5022935779816514},
      {"C0 = 40 wt% Sn, Cα = 18.3, CE = 61.9, Cβ = 97.8 wt% Sn; eutectic microconstituent fraction?",
       "eutectic_microconstituents", "W_eutectic", 0.4977064220183487},
      {"C0 = 40 wt% Sn, Cα = 18.3, CE = 61.9, Cβ = 97.8 wt% Sn; mass fraction of total α?",
       "eutectic_microconstituents", "W_alpha_total", 0.7270440251572327},
  };
  for (const Answered& row : rows) {
    SCOPED_TRACE(row.question);
    const Value reply = zy::ask::ask_question(ms::builtin_model(), row.question);
    ASSERT_EQ(field(reply, "outcome"), "SOLVED") << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), row.key);
    const Value* answer = reply.find("answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(field(*answer, "solved_for"), row.target);
    EXPECT_NEAR(answer->find("value")->as_double(), row.value, 1e-11 * row.value);  // shown to 12 digits
  }
}

// A composition that only the diagram gives (a phase's, or the alloy's at a temperature),
// a mass of a microconstituent that no capability gives, a quenched steel: no answer.
TEST(PhaseCourseWordings, UnansweredWhereTheQuestionDoesNotStateWhatTheResultNeeds) {
  for (const char* question : {
           "A 35 wt% Ni Cu-Ni alloy at 1250 °C; what fraction of it is liquid?",
           "What is the mass fraction of α in a 40 wt% Sn-Pb alloy at 150 °C?",
           "C0 = 35 wt% Ni and C_L = 31.5 wt% Ni. Fraction of α?",
           "A 0.5 wt% C steel at 760 °C: what fraction is austenite?",
           "What is the composition of the liquid phase in a 35 wt% Ni alloy at 1250 °C?",
           "A 3 kg 0.35 wt% C steel is slowly cooled. What mass of pearlite forms?",
           "What fraction of martensite forms in a 0.5 wt% C steel quenched from 850 °C?",
           // Two phases the question names, neither tied to a stated composition.
           "C0 = 35 wt% Ni, C1 = 31.5 wt% Ni, C2 = 42.5 wt% Ni. What is the mass fraction of the liquid?",
       }) {
    const Value reply = zy::ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << zy::json::write_compact(reply);
  }
}

}  // namespace
