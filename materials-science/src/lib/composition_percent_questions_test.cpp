// Compositions written in percent ("30 wt%", "0.5 wt%", "0.5 at%") are read as their bare
// number, as the lever rule and the conversions take them. A formula's fraction of one
// (a weight fraction, a porosity) is never given that number: "0.5 wt%" would be read as
// half the whole. A weight percent of the fibres fills their weight fraction as the
// hundredth it is.
#include <gtest/gtest.h>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using ms::testing::field;

TEST(CompositionPercentQuestions, APercentCompositionIsNeverAFractionOfOne) {
  const char* questions[] = {
      "A composite contains 0.5 wt% carbon nanotubes of density 1.8 g/cm^3 in epoxy of density 1.2 g/cm^3. "
      "What is the volume fraction of nanotubes?",
      "A ceramic with 0.5 wt% porosity: compute its modulus if the nonporous modulus is 393 GPa.",
      "A ceramic has 0.08 wt% porosity and a nonporous modulus of 410 GPa. Estimate its modulus.",
      "The flexural strength of a dense alumina is 380 MPa and n = 4. What is the flexural strength with "
      "0.2 wt% porosity?",
      "A continuous aligned composite has 0.5 wt% carbon fibres (E = 230 GPa) in epoxy (E = 2.4 GPa). "
      "Compute the longitudinal modulus.",
  };
  for (const char* q : questions) {
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << zy::json::write_compact(reply);
  }
}

// The same quantities stated as fractions are answered, and compositions in percent still
// reach the lever rule, which takes them so (values from python3).
TEST(CompositionPercentQuestions, FractionsAndLeverRuleCompositionsAreStillRead) {
  const ms::testing::SolvedRow rows[] = {
      {"A composite has a fibre weight fraction of 0.25; the fibre density is 2.58 g/cm^3 and the matrix "
       "density 1.38 g/cm^3. What is the fibre volume fraction?",
       "fibre_volume_fraction_relation", "Vf", 0.15131578947368418},
      // A weight percent of the fibres is their weight fraction in hundredths: 0.4 wt% is
      // 0.004, never 0.4.
      {"A composite has 0.4 wt% fibres; the fibre density is 2.58 g/cm^3 and the matrix density 1.38 g/cm^3. "
       "What is the fibre volume fraction?",
       "fibre_volume_fraction_relation", "Vf", 0.0021435228331780055},
      {"A 40 wt% Ni alloy at 1250 C has a liquid of 32 wt% Ni and an alpha phase of 43 wt% Ni. What is the "
       "mass fraction of the liquid?",
       "lever_rule", "W1", 3.0 / 11.0},
  };
  ms::testing::expect_solved(rows);
}

}  // namespace
