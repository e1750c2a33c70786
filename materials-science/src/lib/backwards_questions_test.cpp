// Questions asked backwards: a value stated of a capability's result and one of its inputs
// asked. Each answer was computed apart from the program (python3, by bisection or in closed
// form, constants of CODATA 2018); a row is answered with that value or left unanswered,
// never answered with another, and the rows marked answered stay so. The decoys ask what no
// capability computes, backwards or forwards, and stay unanswered.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "lib/model.h"
#include "platform/json.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace ms {
namespace {

struct Row {
  const char* question;
  double si;       // the asked quantity in SI (or the pure number asked)
  bool answered;   // the reader answers it now
};

// The answer's value in SI: its unit as the reply writes it, else the one its symbol spells.
std::optional<double> answered_si(const zy::json::Value& reply) {
  const zy::json::Value* answer = reply.find("answer");
  if (!answer) return std::nullopt;
  const zy::json::Value* value = answer->find("value");
  if (!value || !value->is_number()) return std::nullopt;
  std::string unit;
  if (const zy::json::Value* u = answer->find("unit"); u && u->is_string()) unit = u->text();
  if (unit.empty() || unit == "1")
    if (const zy::json::Value* s = answer->find("solved_for"); s && s->is_string())
      if (std::optional<std::string> spelled = zy::eng::symbol_unit(s->text(), {})) unit = *spelled;
  if (unit.empty() || unit == "1") return value->as_double();
  zy::eng::MessageOr<zy::eng::Unit> parsed = zy::eng::parse_unit(unit);
  if (!parsed.ok()) return std::nullopt;
  return zy::eng::to_si(value->as_double(), *parsed, false);
}

TEST(BackwardsQuestions, AnsweredWithTheValueComputedApartOrLeftUnanswered) {
  const std::vector<Row> rows = {
      {"A Kelvin-Voigt solid with E = 2 GPa and eta = 1e12 Pa s carries a constant stress of 10 MPa. After what time does the creep strain reach 0.004?", 804.7189562170503, true},
      {"Kelvin-Voigt: sigma0 = 5 MPa, E = 1 GPa, viscosity 2e11 Pa s. How long until the creep strain reaches 0.003?", 183.258146374831, false},
      {"Kelvin-Voigt polymer, E 4 GPa, viscosity 5e12 Pa·s, stress 8 MPa: time for the creep strain to reach 0.0015?", 1732.8679513998632, false},
      {"Under 20 MPa a Kelvin-Voigt element (E = 3 GPa, η = 1e13 Pa s) creeps. When does the strain reach 0.005?", 4620.981203732968, false},
      {"Kelvin-Voigt creep: sigma0 = 10 MPa, E = 2 GPa, t = 1000 s. What viscosity gives a creep strain of 0.003?", 2182713335874.583, false},
      {"Kelvin-Voigt creep at 10 MPa for 1000 s with eta = 1e12 Pa s: what modulus E gives a creep strain of 0.004?", 2231611884.0230236, false},
      {"Kelvin-Voigt: E = 2 GPa, eta = 1e12 Pa s, t = 500 s. What constant stress gives a creep strain of 0.002?", 6327906.827477306, false},
      {"Einstein model with theta_E = 300 K: at what temperature is the molar heat capacity 20 J/(mol K)?", 182.26466056617062, false},
      {"Einstein temperature 240 K. Find the temperature at which the heat capacity Cv = 15 J/(mol K).", 94.76191832612889, false},
      {"For an Einstein solid with an Einstein temperature of 400 K, at what temperature does the molar heat capacity reach 10 J/(mol·K)?", 115.5774772321308, false},
      {"theta_E = 200 K. Temperature where Cv = 24 J/(mol K) in the Einstein model?", 293.4698219157792, false},
      {"Einstein model: at 300 K the molar heat capacity is 22 J/(mol K). What is the Einstein temperature?", 370.56230467955413, true},
      {"At 100 K an Einstein solid has a molar heat capacity of 12 J/(mol K). What Einstein temperature is that?", 307.02771377194176, false},
      {"What is the temperature at which the Debye heat capacity is 20 J/(mol K) for theta_D = 343 K?", 159.3407800648863, true},
      // The value is the Burgers vector's, said before what it is of: never an atomic radius.
      {"The Burgers vector of a BCC metal is 0.2725 nm. What lattice parameter is that?", 0.2725e-9 * 2 / std::sqrt(3.0), true},
      {"The Burgers vector of an FCC metal is 0.2556 nm. What is its lattice parameter?", 0.2556e-9 * std::sqrt(2.0), true},
      {"Debye model, theta_D = 428 K: at what temperature is the molar heat capacity 10 J/(mol K)?", 90.34279634817042, false},
      {"For a Debye temperature of 225 K, find the temperature where Cv reaches 24 J/(mol K).", 255.17056425951301, false},
      {"What is the Debye temperature of a metal whose molar heat capacity is 20 J/(mol K) at 150 K?", 322.8928588089542, true},
      {"At 20 K a metal's molar heat capacity is 0.5 J/(mol·K). What is its Debye temperature?", 314.42856507031445, true},
      {"Debye model: Cv = 5 J/(mol K) at 50 K. Debye temperature?", 342.53473645970246, false},
      {"For an FCC metal with A = 63.55 g/mol, what atomic radius gives a theoretical density of 8.9 g/cm^3?", 1.2797738118234676e-10, true},
      {"A BCC metal of atomic weight 55.85 g/mol has a density of 7.87 g/cm^3. What atomic radius does that give?", 1.241489780139667e-10, true},
      {"What atomic radius must an FCC metal with A = 107.87 g/mol have for its density to be 10.5 g/cm3?", 1.4447581821674283e-10, true},
      {"What is the atomic weight of a BCC metal with a density of 7.87 g/cm³ and an atomic radius of 0.124 nm?", 0.055649182198247146, false},
      {"An FCC metal has R = 0.1278 nm and a density of 8.96 g/cm^3. What is its atomic weight?", 0.06371276642540746, false},
      {"What is the atomic radius of BCC iron, whose lattice parameter is 0.2866 nm?", 1.2410144036231007e-10, true},
      {"An FCC metal has a lattice parameter of 0.3615 nm. What is its atomic radius?", 1.2780955069946846e-10, true},
      {"For a BCC metal, what lattice parameter gives a Burgers vector of 0.248 nm?", 2.8636573351805443e-10, false},
      {"An FCC metal has a Burgers vector of 0.2556 nm. What is its lattice parameter?", 3.6147298654256306e-10, true},
      {"An HCP metal with c = 0.5210 nm and A = 65.38 g/mol has density 7.13 g/cm^3. What is the lattice parameter a?", 2.597963602673791e-10, true},
      {"HCP magnesium: a = 0.3209 nm, A = 24.31 g/mol, density 1.74 g/cm^3. What is c?", 5.202891124395557e-10, true},
      {"An HCP cell with a = 0.2951 nm and c = 0.4686 nm has a density of 4.51 g/cm^3. What is the atomic weight?", 0.04799199277584848, true},
      {"Rubber with density 0.95 g/cm^3 and Mc = 5000 g/mol at 300 K: what stretch ratio gives an engineering stress of 1 MPa?", 2.299207561077478, false},
      {"Rubber: rho = 1.1 g/cm^3, T = 300 K, stretch ratio 2. What molecular weight between crosslinks gives an engineering stress of 0.8 MPa?", 6.00200270247937, false},
      {"A rubber band (density 0.92 g/cm^3, Mc = 8000 g/mol) is stretched to 1.5 times its length. At what temperature is the engineering stress 0.3 MPa?", 297.2406028515884, false},
      {"Larson-Miller: with C = 20, what temperature gives a Larson-Miller parameter of 24000 for a rupture time of 1000 h?", 1043.4782608695652, true},
      {"Larson-Miller parameter 2.2e4 at 900 K with C = 20: what rupture time is that?", 100172138.47945613, true},
      {"KV creep: stress 10 MPa, E = 2 GPa, eta = 1e12 Pa·s. t for strain 0.002?", 255.41281188299536, false},
      {"Kelvin-Voigt model, E = 2000 MPa, eta = 1e12 Pa s, sigma0 = 10 MPa. After how many seconds does the creep strain reach 0.004?", 804.7189562170503, false},
      {"Kelvin-Voigt: E = 2 GPa, eta = 1e12 Pa s, stress 10 MPa; the creep strain reaches 0.0045. When?", 1151.2925464970228, false},
      {"theta_D = 343 K, T for Cv = 20 J/(mol·K) (Debye)?", 159.3407800648863, false},
      {"Debye temperature 343 K: find T at which the molar heat capacity is 15 J/(mol K).", 101.71315721556326, true},
      {"A metal's molar heat capacity is 20 J/(mol K) at 200 K. What is its Debye temperature?", 430.5238117452724, true},
      {"Debye model: the molar heat capacity at 100 K is 15 J/(mol K). Find the Debye temperature.", 337.22284254049, false},
      {"What Debye temperature gives a molar heat capacity of 10 J/(mol K) at 80 K?", 379.00088755326, true},
      {"Larson-Miller, C = 20: temperature for LMP = 25000 with a rupture life of 100 h?", 1136.3636363636363, true},
      {"With C = 22 and a rupture time of 10000 h, what temperature gives a Larson-Miller parameter of 26000?", 1000.0, true},
      {"Larson-Miller: at what temperature is LMP 20000 for a 1000 h rupture life, C = 20?", 869.5652173913044, true},
      {"Larson-Miller parameter 24000, C = 20, T = 1000 K. Rupture time?", 36000000, true},
      {"A BCC metal with A = 52.00 g/mol has a density of 7.19 g/cm^3. Atomic radius?", 1.2493529641956556e-10, true},
      {"An FCC metal with atomic weight 196.97 g/mol has density 19.32 g/cm3. What atomic radius?", 1.4410830955255128e-10, true},
      {"BCC tungsten has a lattice parameter of 0.3165 nm. What is the atomic radius?", 1.370485201488874e-10, true},
      {"FCC aluminium: a = 4.05 Å. Atomic radius?", 1.4318912319027586e-10, false},
      {"Rubber: density 0.95 g/cm^3, Mc = 5 kg/mol, T = 300 K. Stretch ratio for a stress of 0.5 MPa?", 1.4996641762385488, false},
      {"Einstein solid, theta_E = 300 K: temperature for Cv = 12 J/(mol K)?", 97.71104904974086, false},
      {"HCP zinc: a = 0.2665 nm, A = 65.38 g/mol, density 7.14 g/cm^3. Find c.", 4.944253610234414e-10, true},
      {"An HCP metal with a = 0.2506 nm and c = 0.4069 nm weighs 8.9 g/cm^3. Atomic weight?", 0.059305007918694815, true},
      {"Kelvin-Voigt creep, E = 1.5 GPa, eta = 3e12 Pa s, sigma0 = 6 MPa: when is the creep strain 0.002?", 1386.2943611198905, false},
      {"Kelvin-Voigt: 12 MPa on a solid with E = 2.4 GPa and η = 2.4e12 Pa·s. Time to a creep strain of 0.0025?", 693.1471805599452, true},
      {"Debye: theta_D = 645 K. At what temperature is Cv 8 J/(mol K)?", 118.82487484362807, false},
      {"At 300 K a solid's Debye molar heat capacity is 23 J/(mol K). Debye temperature?", 385.4544157880773, false},
  };
  size_t answered = 0, backwards = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.question);
    const zy::json::Value reply = zy::ask::ask_question(builtin_model(), row.question);
    const zy::json::Value* outcome = reply.find("outcome");
    const bool solved = outcome && outcome->text() == "SOLVED";
    if (!solved) {
      EXPECT_FALSE(row.answered) << zy::json::write_compact(reply);
      continue;
    }
    ++answered;
    if (const zy::json::Value* how = reply.find("reading"); how && how->text() == "backwards") {
      ++backwards;
      const zy::json::Value* message = reply.find("message");
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(message->text().rfind("Solved backwards: ", 0), 0u) << message->text();
    }
    const std::optional<double> si = answered_si(reply);
    ASSERT_TRUE(si.has_value()) << zy::json::write_compact(reply);
    EXPECT_NEAR(*si, row.si, 1e-6 * std::fabs(row.si)) << zy::json::write_compact(reply);
  }
  std::cout << "[ BACKWARDS ] " << answered << " of " << rows.size() << " answered, " << backwards
            << " of them solved backwards\n";
}

// The value found is said as a textbook would: in the unit the question wrote a value of
// its kind in (the stated one's nm for a lattice parameter), to four digits; the answer's
// value keeps every digit in SI.
TEST(BackwardsQuestions, MessageGivesTheValueFoundInTheQuestionsUnit) {
  struct Said {
    const char* question;
    const char* message;
    double si;
  };
  const std::vector<Said> rows = {
      {"The Burgers vector of a BCC metal is 0.2725 nm. What lattice parameter is that?",
       "Solved backwards: b = 0.2725 nm is reached at a = 0.3147 nm.", 3.146558967089234e-10},
      {"The Burgers vector of an FCC metal is 2.556 Å. What lattice parameter is that?",
       "Solved backwards: b = 2.556 Å is reached at a = 3.615 Å.", 3.61472986542563e-10},
      {"Kelvin-Voigt: 12 MPa on a solid with E = 2.4 GPa and η = 2.4e12 Pa·s. Time to a creep strain of 0.0025?",
       "Solved backwards: ε = 0.0025 is reached at t = 693.1 s.", 693.1471805599452},
      {"A metal's molar heat capacity is 20 J/(mol K) at 200 K. What is its Debye temperature?",
       "Solved backwards: Cv = 20 J/(mol*K) is reached at theta_D = 430.5 K.", 430.5238117452724},
  };
  for (const Said& row : rows) {
    SCOPED_TRACE(row.question);
    const zy::json::Value reply = zy::ask::ask_question(builtin_model(), row.question);
    const zy::json::Value* how = reply.find("reading");
    ASSERT_TRUE(how && how->text() == "backwards") << zy::json::write_compact(reply);
    EXPECT_EQ(reply.find("message")->text(), row.message);
    const std::optional<double> si = answered_si(reply);
    ASSERT_TRUE(si.has_value());
    EXPECT_NEAR(*si, row.si, 1e-9 * row.si);
  }
}

// Where several values of the asked input give the stated result (a monoclinic cell's
// volume abc sin β at β and 180° - β), the question's own words choose one: a bound or a
// range of the asked input, taken out of the values read, or "the smaller angle"; words
// that choose nothing ("the larger of two cells", a bound on another quantity) leave both
// roots named, and a bound no root meets answers none.
TEST(BackwardsQuestions, TheQuestionsWordsChooseAmongRoots) {
  const std::string cell = "A monoclinic cell has a = 0.5 nm, b = 0.6 nm, c = 0.7 nm and α = γ = 90°. Its volume is 0.2068 nm³. ";
  const double lower = 79.98488353004586, upper = 100.01511646995414;  // asin(0.2068/0.21) and 180° less it
  struct Choice {
    std::string question;
    const char* outcome;
    double degrees;  // SOLVED rows
  } rows[] = {
      {cell + "What is the angle β?", "AMBIGUOUS", 0.0},
      {cell + "What is the angle β, if it is greater than 90°?", "SOLVED", upper},
      {cell + "What is the angle β between 90° and 180°?", "SOLVED", upper},
      {cell + "What is the angle β below 90°?", "SOLVED", lower},
      {cell + "Find the smaller angle β that gives it.", "SOLVED", lower},
      {cell + "Find the larger angle β that gives it.", "SOLVED", upper},
      {cell + "What is the angle β above 120°?", "INVALID_INPUT", 0.0},
      {"The larger of two monoclinic cells has a = 0.5 nm, b = 0.6 nm, c = 0.7 nm and α = γ = 90°. Its volume is "
       "0.2068 nm³. What is the angle β?",
       "AMBIGUOUS", 0.0},
  };
  for (const Choice& row : rows) {
    SCOPED_TRACE(row.question);
    const zy::json::Value reply = zy::ask::ask_question(builtin_model(), row.question);
    const std::string text = zy::json::write_compact(reply);
    ASSERT_NE(reply.find("outcome"), nullptr) << text;
    EXPECT_EQ(reply.find("outcome")->text(), row.outcome) << text;
    if (std::string_view(row.outcome) != "SOLVED") continue;
    const std::optional<double> value = answered_si(reply);
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_NEAR(*value, row.degrees, 1e-9 * row.degrees) << text;
  }
}

TEST(BackwardsQuestions, DecoysStayUnanswered) {
  const std::vector<const char*> decoys = {
      "At what temperature does copper melt?",
      "What grain size gives a yield strength of 180 MPa in a copper alloy?",
      "What hardening time gives a hardness of 50 HRC in a 1040 steel?",
      "What cooling rate makes a 1040 steel fully martensitic?",
      "At what stress does the steady-state creep rate reach 1e-6 per hour?",
      "At what strain rate does a polymer turn brittle?",
      "What wall thickness gives a thermal resistance of 0.5 K/W?",
      "At what temperature is the electrical resistivity of a copper wire 2e-8 ohm m?",
      "How much cold work gives brass a tensile strength of 400 MPa?",
      "What carbon content lowers the eutectoid temperature to 700 °C?",
      "At what frequency does the dielectric loss of a polymer peak?",
      "What impact energy puts the ductile-to-brittle transition at -20 °C?",
      "At what magnetic field does iron saturate?",
      "What pressure raises the melting point of ice by 1 K?",
      "What corrosion current gives a mass loss of 5 g per year?",
      "At what temperature does the Young's modulus of a steel drop to 150 GPa?",
      "How many cycles to failure at a stress amplitude of 300 MPa?",
      "What neutron dose raises a steel's yield strength to 600 MPa?",
      "At what humidity does nylon absorb 2 % water?",
      "At what temperature does the thermal conductivity of silicon fall to 100 W/(m K)?",
      "What grain size gives a ductility of 30 % elongation?",
      "At what temperature does the fracture toughness of a steel drop to 30 MPa√m?",
  };
  for (const char* q : decoys) {
    const zy::json::Value reply = zy::ask::ask_question(builtin_model(), q);
    const zy::json::Value* outcome = reply.find("outcome");
    ASSERT_NE(outcome, nullptr);
    EXPECT_NE(outcome->text(), "SOLVED") << q << ": " << zy::json::write_compact(reply);
  }
}

}  // namespace
}  // namespace ms
