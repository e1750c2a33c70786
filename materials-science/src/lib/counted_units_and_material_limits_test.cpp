// A result asked as a count of things over a unit ("in atoms per m² per second") is a count
// in that unit's inverse dimensions: a flux the model gives by mass is no such count and is
// refused, while a count the capability gives (vacancies per cubic metre, atoms per nm²)
// stays answered. A material's melting point bounds the laws of a solid, and a share of it
// the laws of creep: the longer of two names a question holds ("polyethylene terephthalate",
// not "polyethylene") names the material. Values from python3: N exp(-Qv/kT) with
// N = rho NA/A, 4/(sqrt(3) a^2), 2/(sqrt(3) a), J = D dC/dx, q = k dT/dx and
// LMP = T (C + log10 t).
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using namespace ms::testing;

void expect_refused(const char* question, const char* says) {
  const json::Value reply = ask::ask_question(ms::builtin_model(), question);
  EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  EXPECT_NE(json::write_compact(reply).find(says), std::string::npos) << question << "\n  " << json::write_compact(reply);
}

TEST(CountedUnits, AMassFluxAskedAsACountOverAUnitIsRefused) {
  const char* refused[] = {
      "Hydrogen through palladium, D = 1e-8 m²/s, 2.4 and 0.6 kg/m³ across 6 mm. What is the flux in atoms per m² "
      "per second?",
      "D = 3e-11 m²/s, carbon concentrations 1.2 and 0.8 kg/m³ across 5 mm. What is the flux in atoms per square metre "
      "per second?",
      "Hydrogen diffuses through a 6 mm palladium sheet, D = 1e-8 m²/s, with 2.4 and 0.6 kg/m³ at its faces. What is "
      "the flux in molecules per square metre per second?",
  };
  for (const char* q : refused) expect_refused(q, "per");
  expect_solved({"D = 3e-11 m²/s, concentrations 1.2 and 0.8 kg/m³ across 5 mm. What is the flux?", "fick_first_law",
                 "J", 2.4e-9},
                1e-6);
}

TEST(CountedUnits, ACountTheCapabilityGivesStaysAnswered) {
  const SolvedRow rows[] = {
      {"Copper at 1000 °C: Qv = 0.9 eV, density 8.4 g/cm³, atomic mass 63.5 g/mol. What is the equilibrium vacancy "
       "concentration in vacancies per cubic metre?",
       "vacancy_concentration", "Nv", 2.1807e25},
      {"FCC copper, a = 0.3615 nm. What is the planar density of the (111) plane in atoms per nm^2?", "planar_density",
       "PD_per_nm2", 17.6719},
      {"BCC iron, a = 0.2866 nm. Linear density along [111] in atoms per nm?", "linear_density", "LD_per_nm", 4.02896},
  };
  expect_solved(rows, 1e-4);
}

TEST(MaterialLimits, TheLongerNameNamesTheMaterial) {
  expect_solved({"A PET sheet 2 mm thick, k = 0.15 W/m·K, has faces at 150 °C and 20 °C. What is the heat flux?",
                 "fourier_law_relation", "q", 9750.0},
                1e-9);
  expect_refused("A polyethylene sheet 2 mm thick, k = 0.45 W/m·K, has faces at 150 °C and 20 °C. What is the heat "
                 "flux?",
                 "melting point of polyethylene");
  expect_refused("A low-density polyethylene bar 2 m long, α = 180e-6 /K, is heated from 20 °C to 125 °C. Change in "
                 "length?",
                 "melting point");
}

TEST(MaterialLimits, CreepLawsHoldFromAShareOfTheMeltingPointUp) {
  const char* refused[] = {
      "A steel part ruptures after 5000 h at 25 °C. Larson-Miller parameter with C = 20?",
      "An iron part at 20 °C lasts 1e5 h under load. What is its Larson-Miller parameter with C = 20?",
      "A nickel alloy at 25 °C for 10000 h. Larson–Miller parameter?",
  };
  for (const char* q : refused) expect_refused(q, "does not hold here");
  const SolvedRow rows[] = {
      {"A lead pipe creeps at 20 °C and ruptures after 1e5 h. Larson–Miller parameter?", "larson_miller_parameter",
       "LMP", 7328.75},
      {"A steel part ruptures after 5000 h at 600 °C. Larson-Miller parameter with C = 20?", "larson_miller_parameter",
       "LMP", 20692.7556593},
  };
  expect_solved(rows, 1e-9);
}

}  // namespace
