// Course questions of the Nernst equation at a stated temperature and of n-type and p-type
// semiconductors named by their type alone, each with the value the textbook equation gives:
// ΔV = (V₂° − V₁°) − (RT/nF) ln(C₁/C₂) away from 25 °C and the 0.0592 V per decade form at
// 25 °C (stated or not); σ = n|e|μe for an n-type and p|e|μh for a p-type semiconductor.
// Beside them questions that stay unanswered: a doped semiconductor whose type is not said.
// A named metal's penetration rate takes the metal's density.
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

using ms::testing::expect_valued;
using ms::testing::field;
using ms::testing::Valued;

constexpr double kCharge = 1.602176634e-19;
constexpr double kGas = 8.31446261815324;
constexpr double kFaraday = 96485.33212331001;

// The cell of the Nernst equation's own example: V2 = 0.34 V, V1 = -0.76 V, n = 2, 0.5 M of
// the oxidized metal's ions and 0.01 M of the reduced one's.
constexpr const char* kCell =
    " of a cell with V2 = 0.34 V and V1 = -0.76 V, 2 electrons transferred, an ion concentration of the metal "
    "oxidized of 0.5 mol/L and of the metal reduced of 0.01 mol/L?";

std::string cell_question(const std::string& at) { return "What is the cell potential" + at + kCell; }

// The 0.0592 V form answers where the question states 25 °C (in any unit) or no temperature;
// the general form takes every other stated temperature, forwards and backwards.
TEST(CourseNernstQuestions, TheTemperatureStatedChoosesTheForm) {
  const double at_25 = 1.1 - 0.0592 / 2 * std::log10(50.0);
  const std::string q25 = cell_question(" at 25 °C");
  const std::string q298 = cell_question(" at 298 K");
  const std::string plain = cell_question("");
  const std::string q60 = cell_question(" at 60 °C");
  constexpr const char* k25Inputs = R"j({"V2":"0.34 V","V1":"-0.76 V","n":"2","C1":"0.5 mol/L","C2":"0.01 mol/L"})j";
  const Valued rows[] = {
      {{q25.c_str(), "nernst_relation", "dV", k25Inputs}, at_25},
      {{q298.c_str(), "nernst_relation", "dV", k25Inputs}, at_25},
      {{plain.c_str(), "nernst_relation", "dV", k25Inputs}, at_25},
      {{q60.c_str(), "nernst_temperature_relation", "dV",
        R"j({"V2":"0.34 V","V1":"-0.76 V","n":"2","C1":"0.5 mol/L","C2":"0.01 mol/L","T":"60 °C"})j"},
       1.1 - kGas * 333.15 / (2 * kFaraday) * std::log(50.0)},
      {{"At what temperature is the cell potential 1.04 V when V2 = 0.34 V, V1 = -0.76 V, n = 2, the ion "
        "concentration of the metal oxidized is 0.5 mol/L and of the metal reduced 0.01 mol/L?",
        "nernst_temperature_relation", "T",
        R"j({"dV":"1.04 V","V2":"0.34 V","V1":"-0.76 V","n":"2","C1":"0.5 mol/L","C2":"0.01 mol/L"})j"},
       2 * kFaraday * (1.1 - 1.04) / (kGas * std::log(50.0))},
      {{"What ion concentration of the metal reduced makes the cell potential 1.05 V at 350 K when V2 = 0.34 V, V1 = "
        "-0.76 V, n = 2 and the ion concentration of the metal oxidized is 0.5 mol/L?",
        "nernst_temperature_relation", "C2",
        R"j({"dV":"1.05 V","V2":"0.34 V","V1":"-0.76 V","n":"2","C1":"0.5 mol/L","T":"350 K"})j"},
       500.0 * std::exp(-2 * kFaraday * (1.1 - 1.05) / (kGas * 350.0))},
  };
  expect_valued(rows, 1e-9);
}

// A semiconductor called n-type or p-type conducts by its majority carriers, whose stated
// concentration is the dopants'; a metal's free electrons stay a metal's.
TEST(CourseSemiconductorQuestions, NTypeAndPTypeNamedByTheirTypeAlone) {
  const Valued rows[] = {
      {{"A p-type germanium sample has a hole concentration of 10^23 m^-3 and a hole mobility of 0.18 m²/V·s. What "
        "is its electrical conductivity?",
        "acceptor_doped_conductivity_relation", "sigma", R"j({"Na":"1e+23 m^-3","mu_h":"0.18 m²/V/s"})j"},
       1e23 * kCharge * 0.18},
      {{"An n-type semiconductor has an electron concentration of 3e21 m^-3 and an electron mobility of 0.12 m^2/(V "
        "s). Compute its conductivity.",
        "donor_doped_conductivity_relation", "sigma", R"j({"Nd":"3e21 m^-3","mu_e":"0.12 m^2/(V*s)"})j"},
       3e21 * kCharge * 0.12},
      {{"An n-type silicon sample has a conductivity of 100 (Ω·m)^-1 and an electron mobility of 0.14 m²/V·s. What is "
        "the electron concentration?",
        "donor_doped_conductivity_relation", "Nd", R"j({"sigma":"100 (Ω*m)^-1","mu_e":"0.14 m²/V/s"})j"},
       100.0 / (kCharge * 0.14)},
      {{"A p-type silicon has a conductivity of 50 S/m and a hole mobility of 0.05 m^2/(V s). Compute the hole "
        "concentration.",
        "acceptor_doped_conductivity_relation", "Na", R"j({"sigma":"50 S/m","mu_h":"0.05 m^2/(V*s)"})j"},
       50.0 / (kCharge * 0.05)},
      {{"Copper has 8.5e28 free electrons per cubic meter and an electron mobility of 0.0032 m^2/(V s). Calculate its "
        "electrical conductivity.",
        "metal_conductivity_relation", "sigma", R"j({"n":"8.5e28 1/m^3","mu_e":"0.0032 m^2/(V*s)"})j"},
       8.5e28 * kCharge * 0.0032},
  };
  expect_valued(rows, 1e-9);
  for (const char* q : {
           "A doped silicon has 1e22 carriers per cubic metre and a mobility of 0.1 m^2/(V s). What is its conductivity?",
           "A silicon sample contains 10^22 impurity atoms per cubic meter and a mobility of 0.1 m^2/(V s). Compute its "
           "electrical conductivity.",
           "A silicon sample contains 10^22 impurity atoms per cubic meter. Compute its electrical conductivity.",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
  }
}

// A named metal's penetration rate takes its density from the metal's data, and says so.
TEST(CourseCorrosionQuestions, PenetrationRateOfANamedMetal) {
  const Valued rows[] = {
      {{"An iron plate of area 100 cm^2 loses 2.5 g over 1000 h. Compute the corrosion penetration rate in mm/yr.",
        "corrosion_penetration_rate_relation", "CPR",
        R"j({"W":"2.5 g","A":"100 cm^2","t":"1000 h","rho":"7.8740000000000006 g/cm^3"})j"},
       2.5e-3 / (7874.0 * 100e-4 * 1000 * 3600.0)},
  };
  expect_valued(rows, 1e-9);
  const json::Value reply = ask::ask_question(ms::builtin_model(), rows[0].read.question);
  EXPECT_NE(field(reply, "message").find("built-in data for iron"), std::string::npos) << field(reply, "message");
}

}  // namespace
