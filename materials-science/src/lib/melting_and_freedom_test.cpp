// A melting point stated by its verb ("solidifies at 1728 K", "melts at 1085 °C") is the
// melting temperature; a temperature named by solidification alone is not. "How many degrees
// of freedom remain" asks the phase rule's F.
#include <gtest/gtest.h>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::field;
using ms::testing::inputs_of;

TEST(MeltingAndFreedom, StatedByTheirVerbs) {
  struct Case {
    const char* question;
    const char* key;
    const char* outcome;
    const char* inputs;
  } cases[] = {
      {"Nickel solidifies at 1728 K with a latent heat of fusion of 2.53 × 10^9 J/m³; the solid–liquid interfacial "
       "energy is 0.255 J/m². What is the critical nucleus radius r* at 1408 K?",
       "homogeneous_nucleation", "SOLVED",
       R"({"gamma":"0.255 J/m²","dHf":"2530000000 J/m³","Tm":"1728 K","T":"1408 K"})"},
      {"Gold melts at 1337 K; ΔHf = 1.16e9 J/m^3 and γ = 0.132 J/m^2. Critical radius at 1100 K?",
       "homogeneous_nucleation", "SOLVED", R"({"gamma":"0.132 J/m^2","dHf":"1.16e9 J/m^3","Tm":"1337 K","T":"1100 K"})"},
      {"Copper melts at 1085 °C. With γ = 0.177 J/m^2 and ΔHf = 1.77e9 J/m^3, find the critical nucleus radius when "
       "the liquid is cooled to 900 °C.",
       "homogeneous_nucleation", "SOLVED", R"({"gamma":"0.177 J/m^2","dHf":"1.77e9 J/m^3","Tm":"1085 °C","T":"900 °C"})"},
      // The temperature solidification happens at is the undercooled one, not the melting point.
      {"For the solidification of nickel at 1455 K, with ΔHf = -2.53e9 J/m^3 and γ = 0.255 J/m^2, find the critical "
       "radius.",
       "homogeneous_nucleation", "NEEDS_INPUT", R"({"gamma":"0.255 J/m^2","dHf":"-2.53e9 J/m^3"})"},
      // A melting point alone leaves the undercooled temperature asked for.
      {"Nickel solidifies at 1455 K with ΔHf = 2.53e9 J/m^3 and γ = 0.255 J/m^2. Critical radius?",
       "homogeneous_nucleation", "NEEDS_INPUT", R"({"gamma":"0.255 J/m^2","dHf":"2.53e9 J/m^3","Tm":"1455 K"})"},
      {"An alloy of three components is held at constant pressure with two phases in equilibrium. According to the "
       "Gibbs phase rule, how many degrees of freedom remain?",
       "gibbs_phase_rule", "SOLVED", R"({"C":3,"P":2,"pressure":"constant"})"},
      {"A system of two components has two phases at constant pressure. How many degrees of freedom exist?", "gibbs_phase_rule",
       "SOLVED", R"({"C":2,"P":2,"pressure":"constant"})"},
      // Decoy: the inverse of the phase rule.
      {"What is the largest number of phases that can coexist in equilibrium in a system of 3 components at constant "
       "pressure?",
       nullptr, "", ""},
  };
  for (const auto& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    if (!c.key) {
      EXPECT_NE(field(reply, "outcome"), "SOLVED") << c.question;
      continue;
    }
    EXPECT_EQ(field(reply, "outcome"), c.outcome) << c.question << "\n  " << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), c.key) << c.question;
    EXPECT_EQ(inputs_of(reply), c.inputs) << c.question;
  }
}

}  // namespace
