// Questions that name a material and leave its data to the program, asked by the words a
// book uses for the result: the material's own name, its phase letter included, is no
// word of another quantity.
#include <gtest/gtest.h>

#include <string>

#include "lib/testing/answered.h"

namespace {

using ms::testing::Answered;
using ms::testing::expect_answered;

// Never SOLVED: the data holds nothing for the material as the question states it, and no
// other capability answers either.
void expect_unanswered(const char* question) {
  const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), question);
  EXPECT_NE(ms::testing::field(reply, "outcome"), "SOLVED")
      << question << "\n  read as " << ms::testing::field(reply, "capability") << " " << ms::testing::inputs_of(reply);
}

std::string message_of(const char* question) {
  return ms::testing::field(zy::ask::ask_question(ms::builtin_model(), question), "message");
}

// "γ" of "γ-iron" names the phase, not a strain or an angle another capability gives.
TEST(NamedMaterialQuestions, APhaseLetterIsPartOfTheMaterialsName) {
  const Answered answered[] = {
      {"APF of γ-iron?", "atomic_packing_factor", "apf", R"({"structure":"FCC"})"},
      {"What is the atomic packing factor of α-Fe?", "atomic_packing_factor", "apf", R"({"structure":"BCC"})"},
      {"Burgers vector of a dislocation in α-iron?", "burgers_vector", "b_nm", R"({"structure":"BCC","a":"2.87 Å"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

// A question that names no result is read by its stated values alone: the data may complete
// the capability those values ask, never choose one they leave short ("R of gold ->?" asks
// the cell edge as readily as the density). Naming the result, or a word of the
// capability's name, still lets the data fill in.
TEST(NamedMaterialQuestions, DataCompletesNoCapabilityTheQuestionDoesNotName) {
  const char* const unnamed[] = {
      "a fcc Au R=1.44A ->?",
      "an fcc Ag R = 0.144 nm ->?",
  };
  for (const char* q : unnamed) {
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), q);
    EXPECT_FALSE(ms::testing::field(reply, "outcome") == "SOLVED" &&
                 ms::testing::field(reply, "capability") == "theoretical_density")
        << q << "\n  " << ms::testing::field(reply, "message");
  }
  const Answered answered[] = {
      {"density of a fcc Au R=1.44A?", "theoretical_density", "rho",
       R"({"structure":"FCC","R":"1.44 Å","A":"196.966569 g/mol"})"},
      {"What interplanar spacing reflects Cu Kα radiation at θ = 22°?", "bragg_spacing", "d_nm",
       R"({"theta":22.0,"lam":"1.5418710666666666 Å"})"},
      {"Where is the (110) reflection of tungsten with Mo Kα X-rays?", "cubic_reflection_angle", "two_theta_deg",
       R"({"h":1,"k":1,"l":0,"a":"3.16 Å","lam":"0.7107471 Å"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

// The temperature the data is chosen for is the one the reader reads, however it is
// written: iron at 1300 K is γ-iron, at 2000 K liquid; copper's room-temperature cell holds
// at no 500 °C; a spread after the value is no second temperature.
TEST(NamedMaterialQuestions, EveryWrittenFormOfATemperatureChoosesThePhase) {
  const char* const gamma = R"(,"D0":"2.3e-05 m^2/s","Q":"148.0 kJ/mol"})";
  const char* const alpha = R"(,"D0":"1.1e-06 m^2/s","Q":"87.4 kJ/mol"})";
  const std::string at_1300 = std::string(R"({"T":"1300 K")") + gamma;
  const std::string e_notation = std::string(R"({"T":"1.3e3 K")") + gamma;
  const std::string capital_e = std::string(R"({"T":"1.3E3 K")") + gamma;
  const std::string spread = std::string(R"({"T":"1100 °C")") + gamma;
  const std::string low = std::string(R"({"T":"7.5e2 °C")") + alpha;
  const Answered answered[] = {
      {"Compute the diffusion coefficient of carbon in iron at 1300 K.", "arrhenius_diffusivity", "D", at_1300.c_str()},
      {"Compute the diffusion coefficient of carbon in iron at 1.3e3 K.", "arrhenius_diffusivity", "D", e_notation.c_str()},
      {"What is the diffusion coefficient of carbon in iron at 1.3E3 K?", "arrhenius_diffusivity", "D", capital_e.c_str()},
      {"Compute the diffusion coefficient of carbon in iron at 1.3 × 10^3 K.", "arrhenius_diffusivity", "D", at_1300.c_str()},
      {"Compute the diffusion coefficient of carbon in iron at 1,300 K.", "arrhenius_diffusivity", "D", at_1300.c_str()},
      {"Compute the diffusion coefficient of carbon in iron at 1100 plus or minus 5 °C.", "arrhenius_diffusivity", "D",
       spread.c_str()},
      {"Compute the diffusion coefficient of carbon in iron at 7.5e2 °C.", "arrhenius_diffusivity", "D", low.c_str()},
  };
  for (const Answered& c : answered) expect_answered(c);
  // α-iron's cell, copper's room-temperature radius, a solid's cell for a liquid: none.
  for (const char* q : {"What is the lattice parameter of iron at 1.3e3 K?", "What is the lattice parameter of iron at 1,300 K?",
                        "What is the lattice parameter of iron at 1.3 × 10^3 K?", "What is the lattice parameter of iron at 2e3 K?",
                        "What is the lattice parameter of copper at 5e2 °C?", "What is the lattice parameter of copper at 5 × 10^2 °C?",
                        "Compute the theoretical density of copper at 1.0e3 K.", "Compute the theoretical density of iron at 1.3e3 K.",
                        "Compute the theoretical density of copper at 1000 ± 5 K."})
    expect_unanswered(q);
}

// The phase a question names for a metal diffusing in itself is the phase the data is
// taken for, in every way it is written; outside its range it is refused, and says why.
TEST(NamedMaterialQuestions, ANamedPhaseDecidesSelfDiffusion) {
  const Answered answered[] = {
      {"Compute the self-diffusion coefficient of Fe in γ-Fe at 1000 °C.", "arrhenius_diffusivity", "D",
       R"({"T":"1000 °C","D0":"5e-05 m^2/s","Q":"284.0 kJ/mol"})"},
      {"What is the self-diffusion coefficient of Fe in α-Fe at 701.5 °C?", "arrhenius_diffusivity", "D",
       R"({"T":"701.5 °C","D0":"0.00028 m^2/s","Q":"251.0 kJ/mol"})"},
      {"Self-diffusion coefficient of iron in austenite at 1100 °C?", "arrhenius_diffusivity", "D",
       R"({"T":"1100 °C","D0":"5e-05 m^2/s","Q":"284.0 kJ/mol"})"},
      {"What is the self-diffusion coefficient of BCC iron at 800 °C?", "arrhenius_diffusivity", "D",
       R"({"T":"800 °C","D0":"0.00028 m^2/s","Q":"251.0 kJ/mol"})"},
      {"What is the self-diffusion coefficient of γ-iron at 1.1e3 °C?", "arrhenius_diffusivity", "D",
       R"({"T":"1.1e3 °C","D0":"5e-05 m^2/s","Q":"284.0 kJ/mol"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  for (const char* q : {"Compute the self-diffusion coefficient of Fe in α-Fe at 1000 °C.",
                        "What is the self-diffusion coefficient of Fe in γ-Fe at 701.5 °C?",
                        "What is the diffusion coefficient of Fe in γ-Fe at 701.5 °C?",
                        "Self-diffusion coefficient of iron in ferrite at 1100 °C?",
                        "What is the self-diffusion coefficient of FCC iron at 800 °C?",
                        "What is the self-diffusion coefficient of α-iron at 1.1e3 °C?"})
    expect_unanswered(q);
  EXPECT_NE(message_of("Compute the self-diffusion coefficient of Fe in α-Fe at 1000 °C.")
                .find("the built-in data for α-iron holds below 912 °C, not at the temperature stated"),
            std::string::npos);
  EXPECT_NE(message_of("What is the self-diffusion coefficient of Fe in γ-Fe at 701.5 °C?")
                .find("the built-in data for γ-iron holds from 912 to 1394 °C, not at the temperature stated"),
            std::string::npos);
}

// "Sc" is scandium where a question asks about it as a material, never the SC of a simple
// cubic cell; where it writes a cell, the reading says it could be the element. "GaP" is
// gallium phosphide, not the band gap's "gap"; "In" at a sentence's start is English.
TEST(NamedMaterialQuestions, ASymbolThatSpellsAnotherWordIsReadByItsContext) {
  const Answered answered[] = {
      {"What is the theoretical density of Sc?", "hcp_cell_density", "rho",
       R"({"a":"3.31 Å","c":"5.276140000000001 Å","A":"44.955912 g/mol"})"},
      {"APF of an SC cell?", "atomic_packing_factor", "apf", R"({"structure":"SC"})"},
      {"APF of sc?", "atomic_packing_factor", "apf", R"({"structure":"SC"})"},
      {"In a BCC metal at 300 K, what is the APF?", "atomic_packing_factor", "apf", R"({"structure":"BCC"})"},
      {"Compute the intrinsic carrier concentration of GaP at 300 K.", "intrinsic_carrier_concentration", "ni",
       R"({"T":"300 K","Eg":"2.25 eV"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  // Scandium is HCP with a c/a 2.4 % off the ideal: no packing factor, and never SC's.
  for (const char* q : {"What is the atomic packing factor of Sc?", "Find the lattice parameter of Sc.",
                        "What is the atomic radius of Sc?", "APF of a Sc cell?"}) {
    expect_unanswered(q);
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), q);
    const std::string inputs = ms::testing::inputs_of(reply);
    if (inputs.find("\"SC\"") != std::string::npos) {
      EXPECT_NE(ms::testing::field(reply, "message").find("'Sc' is read as SC, though it is also the symbol of scandium"),
                std::string::npos)
          << q;
    }
  }
}

// A named material fills the optional inputs its data holds (a semiconductor's effective
// masses), a stated one still wins; where the data lacks one, the reply names the default.
TEST(NamedMaterialQuestions, ANamedMaterialFillsItsOptionalInputsOrNamesTheDefault) {
  const Answered answered[] = {
      {"Compute the intrinsic carrier concentration of GaAs at 300 K.", "intrinsic_carrier_concentration", "ni",
       R"({"T":"300 K","Eg":"1.42 eV","me":"0.066","mh":"0.52"})"},
      {"Compute the intrinsic carrier concentration of GaAs at 300 K with me = 0.067.", "intrinsic_carrier_concentration",
       "ni", R"({"T":"300 K","me":0.067,"Eg":"1.42 eV","mh":"0.52"})"},
      {"What is n_i of Si at 300 K?", "intrinsic_carrier_concentration", "ni",
       R"({"T":"300 K","Eg":"1.11 eV","me":"1.18","mh":"0.81"})"},
      {"Compute the intrinsic carrier concentration of silicon at 400 K with Eg = 1.1 eV.",
       "intrinsic_carrier_concentration", "ni", R"({"Eg":"1.1 eV","T":"400 K"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const zy::json::Value gaas = zy::ask::ask_question(ms::builtin_model(), "Compute the intrinsic carrier concentration of GaAs at 300 K.");
  EXPECT_NE(ms::testing::field(gaas, "message")
                .find("me = 0.066 from built-in data for GaAs (Pierret, Semiconductor Device Fundamentals, Table 2.1 (300 K))"),
            std::string::npos);
  EXPECT_EQ(gaas.find("defaults_used"), nullptr);
  // ni goes as (me mh)^(3/4): with GaAs's own masses more than ten times under the
  // 2.96540e13 m^-3 of free-electron masses ((0.066 * 0.52) ** 0.75 in CPython).
  const zy::json::Value* answer = gaas.find("answer");
  ASSERT_NE(answer, nullptr);
  EXPECT_NEAR(answer->find("value")->as_double() / 29654934675400.0, 0.07973710419537755, 1e-9);
  for (const char* q : {"Compute the intrinsic carrier concentration of GaP at 300 K.",
                        "Compute the intrinsic carrier concentration of silicon at 400 K with Eg = 1.1 eV."}) {
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), q);
    const zy::json::Value* defaults = reply.find("defaults_used");
    ASSERT_NE(defaults, nullptr) << q;
    ASSERT_EQ(defaults->size(), 2u) << q;
    EXPECT_EQ(defaults->items()[0].find("input")->text(), "me");
    EXPECT_EQ(defaults->items()[0].find("value")->text(), "1");
    EXPECT_NE(ms::testing::field(reply, "message").find("mh = 1, the calculation's default: the built-in data for "),
              std::string::npos)
        << q;
  }
}

}  // namespace
