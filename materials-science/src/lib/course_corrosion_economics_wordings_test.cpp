// Corrosion and economics problems as courses word them: a quantity asked by a verb or by
// its name alone after the values ("how much zinc dissolves", "how much will it cost",
// "m = 3.2 kg, c = $1.50/kg. Cost = ?"), a named alloy's density, and the course's units.
// Faraday's law takes the named metal's atomic weight (the data's) and its electrons per
// ion (Callister & Rethwisch Table 17.1); values in SI, from the textbook equations.
#include <gtest/gtest.h>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using ms::testing::expect_solved;
using ms::testing::field;
using ms::testing::SolvedRow;

constexpr double kFaraday = 96485.33212331001;

void expect_unanswered(std::initializer_list<const char*> questions) {
  for (const char* q : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
  }
}

// After "how much" and the metal's name, the verb that ends one quantity's label ("mass
// dissolves", "mass corrodes", "material cost") names what is asked.
TEST(CourseAskedByVerb, HowMuchOfAMetalOrAPartByItsVerb) {
  const SolvedRow rows[] = {
      {"A current of 5 A flows through a zinc anode for 2 hours. How much zinc dissolves?", "faraday_mass_relation", "w",
       5 * 7200 * 65.409e-3 / (2 * kFaraday)},
      {"How much iron corrodes in 10 days when the corrosion current is 0.2 A?", "faraday_mass_relation", "w",
       0.2 * 864000 * 55.845e-3 / (2 * kFaraday)},
      {"How much will it cost to make a 5 kg part from an alloy at $6 per kg?", "material_cost_relation", "C", 30.0},
  };
  expect_solved(rows);
  expect_unanswered({
      // Nothing stated: the mass is asked, but nothing gives it.
      "How much zinc dissolves?",
      // A verb no label of one quantity ends.
      "A current of 5 A flows through a zinc anode for 2 hours. How much zinc is there?",
  });
}

// The asked quantity's words alone after the values, as "Cost = ?" or "material cost?", are
// its question; words that name nothing the values give stay unanswered.
TEST(CourseAskedByVerb, TheAskedWordsAfterTheValues) {
  const SolvedRow rows[] = {
      {"m = 3.2 kg, c = $1.50/kg. Cost = ?", "material_cost_relation", "C", 3.2 * 1.5},
      {"m = 3.2 kg, price $1.50/kg. Cost?", "material_cost_relation", "C", 3.2 * 1.5},
      {"V = 250 cm³, ρ = 2.7 g/cm³, price 3.00 $/kg. Material cost = ?", "material_cost_from_volume_relation", "C",
       250e-6 * 2700 * 3.0},
  };
  expect_solved(rows);
  expect_unanswered({
      "E = 200 GPa, strain 0.001. Cost = ?",
      "m = 3.2 kg, c = $1.50/kg. Porosity = ?",
  });
}

// A named alloy's density (Callister & Rethwisch App. B, the data's) fills the penetration
// rate and the cost of a volume, plain "steel" taking App. B's plain carbon steels' 7.85
// g/cm³; an alloy the data gives no density ("brass") fills nothing, and the question stays
// open.
TEST(CourseNamedAlloys, TheDensityOfANamedAlloyFillsTheRateAndTheCost) {
  constexpr double kYear = 365.25 * 86400;
  const SolvedRow rows[] = {
      {"A 1020 steel panel with an area of 0.5 m² loses 120 g to corrosion in one year. Estimate the CPR in mm/yr.",
       "corrosion_penetration_rate_relation", "CPR", 0.120 / (7850 * 0.5 * kYear)},
      {"A 1040 steel coupon of area 50 cm² loses 0.6 g in 30 days. Estimate the CPR in mm/yr.",
       "corrosion_penetration_rate_relation", "CPR", 0.6e-3 / (7850 * 50e-4 * 30 * 86400)},
      {"A cartridge brass part of volume 200 cm³ is made at $6 per kg. What is the material cost?",
       "material_cost_from_volume_relation", "C", 8530 * 200e-6 * 6},
      {"A steel panel with an area of 0.5 m² loses 120 g to corrosion in one year. What is the corrosion penetration "
       "rate in mm/yr?",
       "corrosion_penetration_rate_relation", "CPR", 0.120 / (7850 * 0.5 * kYear)},
  };
  expect_solved(rows);
  expect_unanswered({
      "A brass part of volume 200 cm³ costs $6 per kg. What is the material cost?",
  });
}

// Units as a corrosion course writes them: a penetration rate in mpy, an area in "in.²"
// (the inch's period before its power), a span of weeks or months (a twelfth of the year).
TEST(CourseCorrosionUnits, MilsPerYearSquareInchesWeeksAndMonths) {
  constexpr double kYear = 365.25 * 86400;
  const SolvedRow rows[] = {
      {"A piece of corroding steel plate was found in a submerged ocean vessel. It was estimated that the original "
       "area of the plate was 10 in.² and that approximately 2.6 kg had corroded away during the submersion. "
       "Assuming a corrosion penetration rate of 200 mpy for this alloy in seawater, estimate the time of submersion "
       "in years. The density of steel is 7.9 g/cm³.",
       "corrosion_penetration_rate_relation", "t", 2.6 / (7900 * 10 * 0.0254 * 0.0254 * (200 * 2.54e-5 / kYear))},
      {"A zinc panel with an area of 200 cm² loses 1.2 g in six months. Calculate the corrosion penetration rate in "
       "mm/yr.",
       "corrosion_penetration_rate_relation", "CPR", 1.2e-3 / (7140.000000000001 * 200e-4 * (kYear / 2))},
      {"A current of 0.05 A flows for 2 weeks through a zinc anode. What mass of zinc dissolves?",
       "faraday_mass_relation", "w", 0.05 * 14 * 86400 * 65.409e-3 / (2 * kFaraday)},
  };
  expect_solved(rows);
}

}  // namespace
