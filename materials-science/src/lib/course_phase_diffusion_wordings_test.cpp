// Wordings a course uses in the phase-diagram, transformation and diffusion problems that
// the reader once left unread: an alloy written out in full ("40 wt% Sn–60 wt% Pb", "98.9
// wt% Fe–1.10 wt% C"), whose balance states nothing more; a phase that "has a composition
// of" a value; the mass of a phase "present"; proeutectoid Fe3C; a metal's self-diffusion
// named before the word; the nucleation barrier at a stated undercooling, its latent heat
// written with either sign. Values from
// python3 with the textbook equations (Fe–C: 0.022, 0.76 and 6.70 wt% C; Table 5.2 couples).
// Beside them, wordings that must stay unanswered: a balance that does not make up the whole,
// a self-diffusion couple the data does not hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using ms::testing::field;

struct Row {
  const char* question;
  const char* key;
  const char* target;
  double value;  // as the answer gives it
};

TEST(CoursePhaseDiffusionWordings, AnsweredWithTheTextbookValue) {
  const Row rows[] = {
      // An alloy written out in full: the balance is set aside.
      {"A 70 wt% Pb–30 wt% Sn alloy is at 150 °C, where the α phase contains 10 wt% Sn and the β phase 98 wt% Sn. "
       "What is the mass fraction of the β phase?",
       "lever_rule", "W2", 0.2272727272727273},
      {"A 99.6 wt% Fe–0.40 wt% C steel is slowly cooled to room temperature. What is the mass fraction of pearlite?",
       "iron_carbon_microconstituents", "W_pearlite", 0.5121951219512195},
      {"For a 98.9 wt% Fe–1.10 wt% C alloy at a temperature just below the eutectoid, determine the mass fraction of "
       "proeutectoid cementite.",
       "iron_carbon_microconstituents", "W_proeutectoid", 0.05723905723905725},
      {"For a 25 wt% Sn–75 wt% Pb alloy cooled to just below the eutectic temperature, compute the mass fraction of "
       "primary α. The α phase contains 18.3 wt% Sn, the eutectic 61.9 wt% Sn and the β phase 97.8 wt% Sn.",
       "eutectic_microconstituents", "W_primary", 0.8463302752293579},
      // A phase that has a composition of a value; what is present.
      {"A copper–nickel alloy of composition 35 wt% Ni–65 wt% Cu is held at 1250 °C, where the liquid phase has a "
       "composition of 31.5 wt% Ni and the α phase a composition of 42.5 wt% Ni. Determine the mass fraction of the "
       "liquid phase.",
       "lever_rule", "W1", 0.6818181818181818},
      {"An alloy of 60 wt% Ni–40 wt% Cu lies in the α + L region at 1300 °C; the liquid has a composition of 52 wt% "
       "Ni and the α phase has a composition of 65 wt% Ni. Calculate the mass fraction of the liquid.",
       "lever_rule", "W1", 0.38461538461538464},
      {"A 2.5 kg specimen of a 40 wt% Sn–60 wt% Pb alloy is at 150 °C, where the α phase contains 11 wt% Sn and the "
       "β phase contains 98 wt% Sn. Compute the mass of the β phase present.",
       "lever_rule", "m2", 0.8333333333333334},
      {"Steel with 1.2 wt% C, just below the eutectoid: mass fraction of proeutectoid Fe3C?",
       "iron_carbon_microconstituents", "W_proeutectoid", 0.07407407407407406},
      // A metal's self-diffusion named before the word.
      {"Cu self-diffusion at 800 °C: D = ?", "arrhenius_diffusivity", "D", 4.188458452839426e-15},
      {"Al self diffusion, T = 500 °C. D?", "arrhenius_diffusivity", "D", 4.296958867920033e-14},
      {"Calculate the Fe self-diffusion coefficient at 1000 °C.", "arrhenius_diffusivity", "D", 1.1150152238553893e-16},
      // The nucleation barrier at a stated undercooling, and back.
      {"For copper, ΔHf = 1.77 × 10^9 J/m^3, γ = 0.200 J/m^2 and Tm = 1085 °C. Compute the activation free energy "
       "for homogeneous nucleation at an undercooling of 236 °C.",
       "nucleation_barrier_relation", "dG_star", 1.4169793620165502e-18},
      {"Compute the activation free energy for homogeneous nucleation of gold at an undercooling of 230 K (gamma = "
       "0.132 J/m^2, dHf = 1.16e9 J/m^3, Tm = 1337 K).",
       "nucleation_barrier_relation", "dG_star", 9.677463863112479e-19},
      // The melting point of a named metal from its data (pymatgen's 1357.77 K for copper).
      {"ΔG* for copper at an undercooling of 200 K, γ = 0.177 J/m^2, ΔHf = 1.88e9 J/m^3?", "nucleation_barrier_relation",
       "dG_star", 1.2115605598667795e-18},
      {"What undercooling gives a nucleation barrier of 1e-18 J for copper, with gamma = 0.177 J/m^2, dHf = 1.88e9 "
       "J/m^3 and Tm = 1358 K?",
       "nucleation_barrier_relation", "dT", 220.17911437894506},
      // The latent heat written with the textbook's sign, heat given up on freezing: its size enters.
      {"For copper, ΔHf = −1.77 × 10^9 J/m^3, γ = 0.200 J/m^2 and Tm = 1085 °C. Compute the activation free "
       "energy for homogeneous nucleation at an undercooling of 236 °C.",
       "nucleation_barrier_relation", "dG_star", 1.4169793620165502e-18},
      {"For nickel the latent heat of fusion is −2.53 × 10^9 J/m^3, the surface free energy 0.255 J/m^2 and the "
       "melting point 1455 °C. Compute the critical nucleus radius at an undercooling of 319 °C.",
       "critical_nucleus_relation", "r", 1.0920446801392693e-09},
      {"What is the critical radius for homogeneous nucleation when ΔHf = -1.16e9 J/m^3, γ = 0.132 J/m^2, "
       "Tm = 1337 K and the supercooling is 230 K?",
       "critical_nucleus_relation", "r", 1.322968515742129e-09},
      {"Latent heat of fusion -1.88e9 J/m^3, gamma = 0.177 J/m^2, Tm = 1358 K. Find the activation free energy for "
       "nucleation at an undercooling of 200 K.",
       "nucleation_barrier_relation", "dG_star", 1.2119710602174142e-18},
  };
  for (const Row& r : rows) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), r.question);
    const std::string shown = json::write_compact(reply);
    ASSERT_EQ(field(reply, "outcome"), "SOLVED") << r.question << "\n  " << shown;
    EXPECT_EQ(field(reply, "capability"), r.key) << r.question << "\n  " << shown;
    EXPECT_EQ(field(reply, "target"), r.target) << r.question << "\n  " << shown;
    const json::Value* answer = reply.find("answer");
    const json::Value* value = answer ? answer->find("value") : nullptr;
    ASSERT_TRUE(value && value->is_number()) << r.question << "\n  " << shown;
    const double got = value->as_double();
    EXPECT_LE(std::fabs(got - r.value), 1e-11 * std::max(std::fabs(got), std::fabs(r.value)))
        << r.question << "\n  " << got << " against " << r.value;
  }
}

TEST(CoursePhaseDiffusionWordings, LeftUnansweredWhereTheyStateTooLittleOrNoHeldData) {
  for (const char* question : {
           // The two do not make up the whole: no balance, and the other element's share is not the alloy's.
           "A 40 wt% Sn–50 wt% Pb alloy is at 150 °C, where the α phase contains 11 wt% Sn and the β phase 98 wt% Sn. "
           "What is the mass fraction of β?",
           // Neither element's share is the one the inputs are of: which is the alloy's is not said.
           "A 60 wt% Cu–40 wt% Ni alloy is slowly cooled. What is the mass fraction of pearlite?",
           // No self-diffusion data for zinc.
           "Zn self-diffusion at 300 °C: D = ?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
