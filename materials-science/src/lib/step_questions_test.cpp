// Questions answered in steps: no one capability or formula takes the stated values to the
// asked quantity, and a plan of two or three calls does, the results of one feeding the
// inputs of the next. Each answer was computed apart from the program (python3, constants
// of CODATA 2018). A row is answered with that value, in that many steps, or left
// unanswered; a reply SOLVED with any other value fails, however it was read, and so does
// one that places a value as another quantity than the question states it of.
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

enum class Expect { Steps, Unanswered, Ambiguous };

struct Row {
  const char* question;
  Expect expect;
  double si = 0.0;     // the asked quantity in SI (Steps rows)
  size_t steps = 0;    // how many calls the plan takes (Steps rows)
  const char* first = "";  // the capability of the first call (Steps rows)
};

std::optional<double> value_si(const zy::json::Value& value, const zy::json::Value* unit_value, const std::string& symbol) {
  if (!value.is_number()) return std::nullopt;
  std::string unit = unit_value && unit_value->is_string() ? unit_value->text() : "";
  if (unit.empty() || unit == "1")
    if (std::optional<std::string> spelled = zy::eng::symbol_unit(symbol, {})) unit = *spelled;
  if (unit.empty() || unit == "1") return value.as_double();
  zy::eng::MessageOr<zy::eng::Unit> parsed = zy::eng::parse_unit(unit);
  if (!parsed.ok()) return std::nullopt;
  return zy::eng::to_si(value.as_double(), *parsed, false);
}

std::optional<double> answered_si(const zy::json::Value& reply) {
  const zy::json::Value* answer = reply.find("answer");
  if (!answer) return std::nullopt;
  const zy::json::Value* value = answer->find("value");
  const zy::json::Value* solved_for = answer->find("solved_for");
  if (!value) return std::nullopt;
  return value_si(*value, answer->find("unit"), solved_for && solved_for->is_string() ? solved_for->text() : "");
}

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      // Asked in turn: each step gives one of the asked results, the last one the answer.
      {"D0 = 2.3e-5 m^2/s and Q = 148 kJ/mol for carbon in iron. Find the diffusion coefficient at 1200 K, then the "
       "carburizing time to reach 0.8 wt% C at a depth of 0.75 mm, with an initial concentration of 0.25 wt% C and a "
       "surface concentration of 1.2 wt% C.",
       Expect::Steps, 109912.17838487966, 2, "arrhenius_diffusivity"},
      {"A 10 mm diameter rod carries a load of 10000 N at an engineering strain of 0.1. Find the engineering stress, then "
       "the true stress.",
       Expect::Steps, 140056349.92086792, 2, "engineering_stress_round_relation"},
      // Two formulas each solved for another symbol: Ohm's law for the resistance, then the
      // round wire's resistance for its diameter, every value they take named as its quantity.
      {"A wire of length 100 m carries a current of 2.5 A with a voltage of 1.5 V across it. Its resistivity is 1.7e-8 "
       "ohm m. What is its diameter?",
       Expect::Steps, 0.0018993451617376697, 2, "ohms_law_relation"},
      {"What diameter must a wire of length 20 m and resistivity 2.8e-8 ohm m have for a current of 4 A to drop a "
       "voltage of 0.5 V?",
       Expect::Steps, 0.0023883285285767387, 2, "ohms_law_relation"},
      // No current: the resistance is not known, and no value stands in for it.
      {"A wire of length 10 m and resistivity 2e-8 ohm m drops a voltage of 0.3 V. What is its diameter?",
       Expect::Unanswered},
      // A plane written by its indices gives the cubic spacing formula the sum of their
      // squares: Bragg's law for the spacing, then the lattice parameter.
      {"A BCC metal gives its (110) reflection at a diffraction angle 2θ of 44.67° with radiation of wavelength "
       "0.1542 nm. Calculate the interplanar spacing and then the lattice parameter.",
       Expect::Steps, 2.869204307340721e-10, 2, "braggs_law"},
      {"With Co Kα radiation of wavelength 0.1790 nm the (111) peak of a cubic metal lies at a diffraction angle 2θ of "
       "52.38°. What is the lattice parameter?",
       Expect::Steps, 3.512378214183933e-10, 2, "braggs_law"},
      // A capability run backwards as a step: the spacing from Bragg's law, the lattice
      // parameter from the spacing of the plane, then the atomic radius the structure's
      // lattice parameter is written from.
      {"Molybdenum has the BCC structure. With monochromatic X-radiation of wavelength 0.1542 nm the (110) reflection "
       "is found at 2θ = 40.26°. Compute the atomic radius of molybdenum.",
       Expect::Steps, 1.3718939054396596e-10, 3, "braggs_law"},
      {"Using X-radiation of wavelength 0.1542 nm, the (211) reflection of a BCC metal appears at 2θ = 82.33°. Compute "
       "the atomic radius of the metal.",
       Expect::Steps, 1.2423762952664364e-10, 3, "braggs_law"},
      // No structure: the radius the cell edge gives is not known.
      {"With radiation of wavelength 0.1542 nm the (110) reflection of a cubic metal is at 2θ = 44.5°. What is its "
       "atomic radius?",
       Expect::Unanswered},
      // A Burgers vector stated is no cell edge to run a capability backwards from, on to a
      // density.
      {"The Burgers vector of BCC iron is 0.248 nm and A = 55.85 g/mol. What is its density?", Expect::Unanswered},
      // The radius asked after the lattice parameter: the spacing's formula gives the lattice
      // parameter alone, which answers half the question.
      {"The interplanar spacing of the (111) planes of aluminium, which is FCC, is 0.2338 nm. Compute the lattice "
       "parameter and the atomic radius of aluminium.",
       Expect::Unanswered},
      // Two planes of different sums: which one the peak is of is not said.
      {"With Co Kα radiation of wavelength 0.1790 nm the (111) or the (200) peak of a cubic metal lies at a "
       "diffraction angle 2θ of 52.38°. What is the lattice parameter?",
       Expect::Unanswered},
      // The index of refraction from the velocity of light, then the share reflected.
      {"The velocity of light in a transparent glass is 1.97 × 10^8 m/s. What fraction of light is reflected at normal "
       "incidence from its surface (in air)?",
       Expect::Steps, 0.042812689805884284, 2, "refractive_index_relation"},
      {"Light travels at 2.0e8 m/s in a glass. What fraction of the light is reflected at normal incidence?",
       Expect::Steps, 0.03986722832301629, 2, "refractive_index_relation"},
      // Asked tersely by the last call's symbol ("t = ?", "→ t").
      {"C0 = 0.25 wt% C, Cs = 1.20 wt% C, Cx = 0.45 wt% C, x = 2 mm, T = 1000 °C, D0 = 2.3e-5 m^2/s, Qd = 148 kJ/mol. "
       "t = ?",
       Expect::Steps, 65466.27628748052, 2, "arrhenius_diffusivity"},
      {"C0 = 0.2 wt% C, Cs = 1.0 wt% C, Cx = 0.6 wt% C, x = 0.5 mm, T = 1273 K, D0 = 2.3e-5 m^2/s, Q = 148 kJ/mol → t",
       Expect::Steps, 14123.879252505498, 2, "arrhenius_diffusivity"},
      // The arrow's symbol asked for a value written after it, as a textbook's list of
      // symbols asks it: that value is one more the plan places.
      {"D0 = 2.3e-5 m²/s, Q = 148 kJ/mol, T = 1100 °C, C0 = 0.2 wt%, Cs = 1.0 wt%, Cx = 0.6 wt% → t for x = 0.5 mm?",
       Expect::Steps, 5093.813655271892, 2, "arrhenius_diffusivity"},
      {"D0 = 2.3e-5 m²/s, Q = 148 kJ/mol, C0 = 0.2 wt%, Cs = 1.0 wt%, Cx = 0.6 wt%, x = 0.5 mm → t at T = 1100 °C?",
       Expect::Steps, 5093.813655271892, 2, "arrhenius_diffusivity"},
      // No activation energy: D at the temperature is not known.
      {"C0 = 0.25 wt% C, Cs = 1.20 wt% C, Cx = 0.45 wt% C, x = 2 mm, T = 1000 °C, D0 = 2.3e-5 m^2/s. t = ?",
       Expect::Unanswered},
      // D from D0 and Q at the temperature, then the time to a concentration at a depth.
      {"Carbon diffuses into a steel with D0 = 2.3e-5 m^2/s and Q = 148 kJ/mol at 1000 °C. The initial concentration is "
       "0.2 wt% C and the surface concentration is 1.0 wt% C. How long until the concentration at a depth of 0.5 mm "
       "reaches 0.6 wt% C?",
       Expect::Steps, 14100.630100419374, 2, "arrhenius_diffusivity"},
      {"A steel with 0.25 wt% C is carburized at 1200 K with its surface held at 1.2 wt% C; for carbon in iron D0 = 2.3e-5 "
       "m^2/s and Q = 148 kJ/mol. What carburizing time gives 0.8 wt% C at 0.75 mm below the surface?",
       Expect::Steps, 109912.17838487966, 2, "arrhenius_diffusivity"},
      // The diffusion coefficient, then the flux through a layer.
      {"For D0 = 2.3e-5 m^2/s and Q = 148 kJ/mol at 1200 K, what is the diffusion flux through a 5 mm plate with a "
       "concentration difference of 2 kg/m^3 across it?",
       Expect::Steps, 3.3238494586397304e-09, 2, ""},
      {"D0 = 2e-5 m^2/s, Q = 142 kJ/mol, T = 950 °C. A 3 mm thick sheet has a concentration difference of 1.5 kg/m^3 "
       "across it. What is the diffusion flux?",
       Expect::Steps, 8.629908017208246e-09, 2, ""},
      // A load on a round bar gives the engineering stress; with the strain, the true stress.
      {"A cylindrical specimen of 12.8 mm original diameter is loaded with 20000 N; the engineering strain is 0.05. What "
       "is the true stress?",
       Expect::Steps, 163195986.56883803, 2, "engineering_stress_round_relation"},
      {"A load of 10000 N stretches a rod of 10 mm original diameter to an engineering strain of 0.1. What is the true "
       "stress?",
       Expect::Steps, 140056349.92086792, 2, "engineering_stress_round_relation"},
      // The yield strength by Hall-Petch, then the working stress.
      {"A metal with sigma0 = 70 MPa and k = 0.74 MPa m^0.5 has an average grain diameter of 25 µm. With a factor of "
       "safety of 2, what is the working stress?",
       Expect::Steps, 109000000.0, 2, ""},
      // Without the wavelength, no plan: no value stands in for it.
      {"A cubic metal with 4 atoms per unit cell and an atomic weight of 63.55 g/mol diffracts at a Bragg angle of 21.65° "
       "from planes whose sum of the squared Miller indices is 3. What is its density?",
       Expect::Unanswered},
      {"With a friction stress of 25 MPa and a Hall-Petch coefficient of 0.5 MPa m^0.5, a metal has a grain diameter of "
       "10 µm. What working stress does a factor of safety of 1.5 give?",
       Expect::Steps, 122075922.00561266, 2, "hall_petch_equation"},
      // A chain that would need a value the question does not state: no temperature.
      {"Carbon diffuses into a steel with D0 = 2.3e-5 m^2/s and Q = 148 kJ/mol. The steel starts at 0.2 wt% C and the "
       "surface is held at 1.0 wt% C. How long until the concentration at a depth of 0.5 mm reaches 0.6 wt% C?",
       Expect::Unanswered},
      {"A load of 10000 N stretches a rod to an engineering strain of 0.1. What is the true stress?", Expect::Unanswered},
      // A strain stated of an engineering stress is never turned into one from a true strain.
      {"Engineering stress 480 ± 6 MPa at a strain of 0.15: true stress?", Expect::Unanswered},
      // True values asked back as engineering ones: the true strain, named, turns the true
      // strain's formula around to the engineering strain, and that the true stress's.
      {"What are the engineering stress and strain of a specimen whose true stress is 500 MPa at a true strain of 0.2?",
       Expect::Steps, 409365376.5389909, 2, "true_strain_relation"},
      // One formula solved for another symbol than its own, on values the question names by
      // that quantity's phrase: the resistivity from the conductivity, the engineering
      // strain from the two stresses.
      {"A nickel wire 3 m long and 1.5 mm in diameter has an electrical conductivity of 1.4e7 (Ω·m)^-1. What is its "
       "resistance?",
       Expect::Steps, 0.12126090902239645, 2, "conductivity_resistivity_relation"},
      {"A tungsten wire 0.5 m long and 0.2 mm in diameter has an electrical conductivity of 1.8e7 (ohm m)^-1. Compute "
       "the resistance of the wire.",
       Expect::Steps, 0.8841941282883075, 2, "conductivity_resistivity_relation"},
      {"A rod has an engineering stress of 300 MPa and a true stress of 345 MPa before necking. Compute the true strain.",
       Expect::Steps, 0.13976194237515863, 2, "true_stress_relation"},
      {"A bar has a true stress of 500 MPa and an engineering stress of 420 MPa. What is the true strain?", Expect::Steps,
       0.17435338714477774, 2, "true_stress_relation"},
      // Ohm's law solved for the current, the resistance from the wire before it.
      {"A voltage of 0.05 V is applied to a copper wire 15 m long and 2.0 mm in diameter whose electrical resistivity is "
       "1.72e-8 ohm m. What is the current?",
       Expect::Steps, 0.6088357855794175, 2, "wire_resistance_round_relation"},
      // A conductivity turned into its reciprocal: the donors' conductivity from the doping and
      // the electron mobility, then the resistivity.
      {"What is the electrical resistivity of silicon doped with 10^16 cm^-3 phosphorus, if the electron mobility is "
       "1350 cm^2/(V s)?",
       Expect::Steps, 0.004623340055156122, 2, "donor_doped_conductivity_relation"},
      // Nor is the electron mobility a hole mobility: a p-type semiconductor conducts by holes.
      {"What is the electrical resistivity of silicon doped with 10^16 cm^-3 boron, if the electron mobility is "
       "1350 cm^2/(V s)?",
       Expect::Unanswered},
      // A bare number is no conductivity.
      {"A wire 3 m long and 1.5 mm in diameter carries 1.4e7 (Ω·m)^-1. What is its resistance?", Expect::Unanswered},
      // Engineering values are never placed as true ones: two engineering points ask the
      // strain-hardening exponent, which the model fits only to true values.
      {"A metal shows an engineering stress of 415 MPa at an engineering strain of 0.10 and 470 MPa at 0.20. What is the "
       "strain-hardening exponent n?",
       Expect::Unanswered},
      // The temperature reached: the change a formula is solved for (the expansion, the heat
      // taken up), then added to the initial temperature.
      {"A steel rail 10 m long (α = 12e-6 /°C) is laid at 20 °C. To what temperature must it rise to lengthen by 3 mm?",
       Expect::Steps, 318.15, 2, "linear_expansion_relation"},
      {"A nickel wire 1.5 m long (linear coefficient of thermal expansion 13.3e-6 /°C) starts at 25 °C. Up to what "
       "temperature must it be heated to lengthen by 1 mm?",
       Expect::Steps, 348.275313283208, 2, "linear_expansion_relation"},
      {"500 g of aluminium (specific heat 900 J/(kg·K)) starts at 20 °C and absorbs 18 kJ. What is its final temperature?",
       Expect::Steps, 333.15, 2, "heat_required_relation"},
      {"A 3 kg iron casting (cp = 448 J/(kg·K)) initially at 300 K absorbs 120 kJ. What is its final temperature in K?",
       Expect::Steps, 389.2857142857143, 2, "heat_required_relation"},
      // A change read from magnitudes goes the way the words say, and those are not read:
      // heat given up or taken out, a compressive stress, no direction at all.
      {"A 2 kg block of copper (cp = 386 J/kg·K) at 95 °C gives up 50 kJ of heat. What temperature does it end at?",
       Expect::Unanswered},
      {"A 2 kg copper block (cp = 386 J/kg·K) at 95 °C has 50 kJ of heat taken out. What is its final temperature?",
       Expect::Unanswered},
      {"A 2 kg copper block (cp = 386 J/kg·K) at 95 °C exchanges 50 kJ of heat. What is its final temperature?",
       Expect::Unanswered},
      // (Held between the supports at a temperature, the bar is stress free there and the one
      // formula that takes both temperatures reads the sign; the course rows hold that value.)
      {"A brass rod (E = 100 GPa, α = 20e-6 /°C) at 20 °C is heated between rigid supports. At what temperature does "
       "the compressive stress in it reach 180 MPa?",
       Expect::Unanswered},
      // A change asked with a starting temperature stated is not the temperature reached.
      {"2 kg of copper (cp = 386 J/(kg·K)) at 20 °C absorbs 50 kJ. What is the temperature change?", Expect::Unanswered},
      {"A steel rail 10 m long (α = 12e-6 /°C) laid at 20 °C lengthens by 3 mm when heated. What is the change in "
       "temperature?",
       Expect::Unanswered},
      {"2 kg of copper (cp = 386 J/(kg·K)) at 20 °C is heated with 50 kJ. By how much does its temperature go up?",
       Expect::Unanswered},
      // A peak to its spacing, the spacing to the cell edge, and the capability that gives the
      // cell edge from a density run backwards for the density: it takes the structure and the
      // atomic weight as stated beside the edge its earlier step gives.
      {"Gold is FCC with an atomic weight of 196.97 g/mol. Its (111) reflection appears at 2θ = 38.18° for X-rays of "
       "wavelength 0.1542 nm. What is the density of gold?",
       Expect::Steps, 19218.4539261811, 3, "braggs_law"},
      {"Tungsten is BCC with an atomic weight of 183.84 g/mol. Using X-rays of wavelength 0.1542 nm, its (200) "
       "reflection appears at 2θ = 58.31°. Determine the density of tungsten.",
       Expect::Steps, 19253.871523358408, 3, "braggs_law"},
      {"Iron (BCC, atomic weight 55.85 g/mol) gives its (211) peak at a diffraction angle 2θ of 82.33° with radiation "
       "of wavelength 0.1542 nm. Compute the theoretical density.",
       Expect::Steps, 7853.164770259562, 3, "braggs_law"},
      // Without the atomic weight or the structure no density follows.
      {"A BCC metal shows its (110) reflection at 2θ = 44.5° with radiation of wavelength 0.1542 nm. Compute its "
       "density.",
       Expect::Unanswered},
      {"A metal of atomic weight 55.85 g/mol shows its (200) reflection at 2θ = 65.0° with radiation of wavelength "
       "0.1542 nm. Compute its density.",
       Expect::Unanswered},
  };
  return table;
}

TEST(StepQuestions, AnsweredInStepsWithTheValueComputedApartOrLeftUnanswered) {
  size_t in_steps = 0;
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.question);
    const zy::json::Value reply = zy::ask::ask_question(builtin_model(), row.question);
    const std::string text = zy::json::write_compact(reply);
    const zy::json::Value* outcome = reply.find("outcome");
    ASSERT_NE(outcome, nullptr) << text;
    const zy::json::Value* reading = reply.find("reading");
    if (outcome->text() == "SOLVED") {
      // Whatever read it, a solved reply holds the value computed apart: a question in
      // steps read as its last step alone would place an earlier step's values there.
      ASSERT_EQ(row.expect, Expect::Steps) << text;
      const std::optional<double> si = answered_si(reply);
      ASSERT_TRUE(si.has_value()) << text;
      EXPECT_NEAR(*si, row.si, 1e-9 * std::fabs(row.si)) << text;
    }
    switch (row.expect) {
      case Expect::Unanswered:
        EXPECT_NE(outcome->text(), "SOLVED") << text;
        break;
      case Expect::Ambiguous:
        EXPECT_EQ(outcome->text(), "AMBIGUOUS") << text;
        ASSERT_NE(reading, nullptr);
        EXPECT_EQ(reading->text(), "steps") << text;
        break;
      case Expect::Steps: {
        EXPECT_EQ(outcome->text(), "SOLVED") << text;
        ASSERT_NE(reading, nullptr);
        EXPECT_EQ(reading->text(), "steps") << text;
        const zy::json::Value* steps = reply.find("steps");
        ASSERT_NE(steps, nullptr) << text;
        ASSERT_EQ(steps->size(), row.steps) << text;
        ++in_steps;
        if (*row.first) {
          EXPECT_EQ(steps->items()[0].find("capability")->text(), row.first) << text;
        }
        // Each step's result is the next one's input, in the unit it gives it in; the last
        // step's answer is the reply's.
        for (size_t i = 0; i < steps->size(); ++i) {
          const zy::json::Value& step = steps->items()[i];
          for (const char* member : {"capability", "name", "kind", "inputs", "gives", "answer"})
            EXPECT_NE(step.find(member), nullptr) << member << " of step " << i;
          const zy::json::Value* answer = step.find("answer");
          ASSERT_NE(answer, nullptr);
          EXPECT_EQ(answer->find("outcome")->text(), "SOLVED");
          const zy::json::Value* gives = step.find("gives");
          const std::string symbol = gives->find("symbol")->text();
          if (i + 1 < steps->size()) {
            const std::string unit = gives->find("unit")->text();
            const std::string fed = gives->find("value")->text() + (unit.empty() ? "" : " " + unit);
            bool found = false;
            for (const zy::json::Member& m : steps->items()[i + 1].find("inputs")->members()) found |= m.second.text() == fed;
            for (size_t later = i + 2; later < steps->size(); ++later)
              for (const zy::json::Member& m : steps->items()[later].find("inputs")->members()) found |= m.second.text() == fed;
            EXPECT_TRUE(found) << "step " << i << " gives " << fed << ", which no later step takes";
          } else {
            EXPECT_EQ(zy::json::write_compact(*answer), zy::json::write_compact(*reply.find("answer")));
          }
        }
        const zy::json::Value* message = reply.find("message");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text().rfind("In " + std::to_string(row.steps) + " steps: ", 0), 0u) << message->text();
        break;
      }
    }
  }
  std::cout << "[ STEPS ] " << in_steps << " of " << rows().size() << " rows answered in steps\n";
}

}  // namespace
}  // namespace ms
