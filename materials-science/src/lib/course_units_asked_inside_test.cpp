// A unit asked inside the asking clause rather than at its end ("the energy, in electron volts,
// of a photon", "the energy in eV of a photon") and a count asked per a unit of volume other
// than the cubic metre ("how many vacancies per cubic centimetre"): the answer is shown in the
// unit the question names. Values from python3: E = h c / lambda / e, Nv = N exp(-Qv/(k T)),
// k = 8.617333262e-5 eV/K.
#include <gtest/gtest.h>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using namespace ms::testing;

TEST(CourseUnitsAskedInside, AUnitBetweenTheQuantityAndWhatItIsOfIsShownInIt) {
  const InAskedUnit rows[] = {
      {"Compute the energy, in electron volts, of a photon of wavelength 500 nm.", 2.479683968664005,
       "electron volts"},
      {"What is the energy in eV of a photon from a CO2 laser of wavelength 10.6 µm?", 0.11696622493698139, "eV"},
      {"What is the energy of a photon of wavelength 500 nm in electron volts?", 2.479683968664005, "electron volts"},
      {"Compute the attractive energy, in eV, between a K+ ion and a Cl- ion whose centres are 0.319 nm apart.",
       -4.513995444723452, "eV"},
  };
  for (const InAskedUnit& row : rows) expect_in_asked_unit(row);
}

TEST(CourseUnitsAskedInside, ACountAskedPerAnotherVolumeIsShownPerIt) {
  const InAskedUnit rows[] = {
      {"A metal has 8.5 × 10^28 atoms/m^3 and an energy for vacancy formation of 0.90 eV/atom. How many vacancies "
       "per cubic centimetre are present at 1200 K?",
       1.4111893384884226e+19, "per cubic centimetre"},
      {"How many vacancies per cubic micrometer are there at 1100 K in a metal with 6.0 × 10^28 atoms/m^3 and a "
       "vacancy formation energy of 1.0 eV?",
       1572297.47964954, "per cubic micrometer"},
      {"A metal holds 7.0 × 10^28 atoms/m^3; its vacancy formation energy is 1.1 eV. How many vacancies per mm^3 "
       "does it hold at 1300 K?",
       3807766815847093.0, "per mm^3"},
      {"A metal has 8.5 × 10^28 atoms/m^3 and a vacancy formation energy of 0.9 eV. How many vacancies per µm³ are "
       "there at 1000 K?",
       2475247.0917237806, "per µm³"},
      {"How many atoms per cubic centimeter are there in aluminum?", 6.026261249610001e+22, "per cubic centimeter"},
  };
  for (const InAskedUnit& row : rows) expect_in_asked_unit(row);
}

TEST(CourseUnitsAskedInside, AnAnswerAlreadyInTheUnitAskedGainsNoOther) {
  // The SI unit asked, or a unit standing after a value rather than after the asked quantity.
  const char* const questions[] = {
      ("A metal has 8.5 × 10^28 atoms/m^3 and a vacancy formation energy of 0.9 eV. How many vacancies per cubic "
       "meter are there at 1000 K?"),
      "Compute the energy, in joules, of a photon of wavelength 500 nm.",
      "A photon has a wavelength of 500 nm in vacuum. What is its energy?",
  };
  for (const char* q : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    ASSERT_EQ(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
    EXPECT_EQ(reply.find("answer")->find("in_asked_unit"), nullptr) << q << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
