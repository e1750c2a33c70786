// Course questions of the composites, ceramics and polymers chapters that their formulas
// answer, each with the value the textbook equation gives (python3 from the stated decimals:
// σ*_cl = σ'_m (1 − V_f) + σ*_f V_f, σ*_cd = σ*_f V_f (1 − l_c/2l) + σ'_m (1 − V_f),
// V_f = (W_f/ρ_f) / (W_f/ρ_f + W_m/ρ_m), σ_fs = 3 F_f L / (2 b d²)), written either side of
// the Atlantic. Beside them questions that state a composite's moduli and ask its strength,
// or state too little, which stay unanswered: a modulus is never read as a strength.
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

using ms::testing::Answered;
using ms::testing::answered_value;
using ms::testing::Valued;
using ms::testing::expect_answered;
using ms::testing::field;

void expect_rows(const Valued* begin, const Valued* end) {
  for (const Valued* row = begin; row != end; ++row) {
    expect_answered(row->read);
    const json::Value reply = ask::ask_question(ms::builtin_model(), row->read.question);
    const double got = answered_value(reply);
    EXPECT_LE(std::fabs(got - row->value), 1e-15 * std::fabs(row->value)) << row->read.question << ": " << got;
  }
}

TEST(CourseCompositesQuestions, StrengthsAndFibreFractionAnsweredWithTheTextbookValue) {
  const Valued rows[] = {
      {{"Continuous aligned fibers, Vf = 0.6, fiber tensile strength 2.5 GPa, matrix stress at fiber failure 25 MPa: "
        "longitudinal strength?",
        "longitudinal_strength_relation", "sigma_cl", R"({"sigma_m":"25 MPa","sigma_f":"2.5 GPa","Vf":"0.6"})"},
       1510000000.0},
      {{"A continuous and aligned fibre composite contains 45 vol% fibres with a tensile strength of 3500 MPa; the "
        "stress in the matrix at fibre failure is 30 MPa. Compute the longitudinal tensile strength of the composite.",
        "longitudinal_strength_relation", "sigma_cl", R"({"sigma_m":"30 MPa","sigma_f":"3500 MPa","Vf":"45 %"})"},
       1591500000.0},
      {{"What fiber tensile strength gives a longitudinal tensile strength of 1.6 GPa with Vf = 0.45 and a matrix "
        "stress of 50 MPa at fiber failure?",
        "longitudinal_strength_relation", "sigma_f", R"({"sigma_cl":"1.6 GPa","sigma_m":"50 MPa","Vf":"0.45"})"},
       3494444444.444444},
      {{"What critical fibre length gives a discontinuous fibre composite strength of 1.1 GPa with 5 mm fibres of "
        "strength 3 GPa, Vf = 0.4 and a matrix stress of 15 MPa?",
        "discontinuous_fibre_strength_relation", "lc",
        R"({"sigma_cd":"1.1 GPa","sigma_f":"3 GPa","Vf":"0.4","l":"5 mm","sigma_m":"15 MPa"})"},
       0.0009083333333333333},
      {{"A composite contains glass fibers (density 2.5 g/cm^3) at a weight fraction of 0.45 in an epoxy (density "
        "1.2 g/cm^3). What is the fiber volume fraction?",
        "fibre_volume_fraction_relation", "Vf", R"({"W_fibre":"0.45","rho_f":"2.5 g/cm^3","rho_m":"1.2 g/cm^3"})"},
       0.2819843342036553},
      // A matrix the fibres bond to is no stress of the composite strengths: the critical
      // length keeps its own formula.
      {{"What minimum fibre tensile strength is required for a critical length of 0.6 mm with 12 µm fibres bonded to "
        "the matrix at 25 MPa?",
        "critical_fiber_length_relation", "sigma_f", R"({"lc":"0.6 mm","d":"12 µm","tau_c":"25 MPa"})"},
       2500000000.0},
  };
  expect_rows(std::begin(rows), std::end(rows));
}

// The rule of mixtures asked by a course's symbols for the composite's moduli.
TEST(CourseCompositesQuestions, CompositeModulusAskedByItsCourseSymbol) {
  expect_answered({"E_f = 72 GPa, E_m = 3 GPa, V_f = 0.5. E_cl = ?", "composite_rule_of_mixtures", "E_long",
                   R"({"Ef":"72 GPa","Em":"3 GPa","Vf":0.5})"});
  expect_answered({"Ef = 380 GPa, Em = 70 GPa, Vf = 0.4. E_ct?", "composite_rule_of_mixtures", "E_trans",
                   R"({"Ef":"380 GPa","Em":"70 GPa","Vf":0.4})"});
}

TEST(CourseCeramicsQuestions, ThreePointBendOfABarNamedByItsWidthThicknessAndSupports) {
  const Valued rows[] = {
      {{"A rectangular bar 10 mm wide and 4 mm thick breaks at 900 N when the supports are 40 mm apart. What is its "
        "flexural strength?",
        "flexural_strength_rectangular_relation", "sigma_fs", R"({"Ff":"900 N","L":"40 mm","b":"10 mm","d":"4 mm"})"},
       337500000.0},
      {{"A bar of rectangular cross section, 8 mm wide and 5 mm high, fractures at 1200 N over a 35 mm span in "
        "three-point bending. Compute the flexural strength.",
        "flexural_strength_rectangular_relation", "sigma_fs", R"({"Ff":"1200 N","L":"35 mm","b":"8 mm","d":"5 mm"})"},
       315000000.0},
      // Asked backwards by the verb of the load ("breaks"), which ends the asked phrase.
      {{"What load breaks a bar 9 mm wide and 4.5 mm thick over a span of 40 mm when its flexural strength is 390 MPa?",
        "flexural_strength_rectangular_relation", "Ff", R"({"sigma_fs":"390 MPa","L":"40 mm","b":"9 mm","d":"4.5 mm"})"},
       1184.6249999999998},
  };
  expect_rows(std::begin(rows), std::end(rows));
}

// "What stress remains": the verb after the asked noun is not a word of the asked quantity.
TEST(CoursePolymersQuestions, StressLeftAfterRelaxationAskedByWhatRemains) {
  const Valued rows[] = {
      {{"A polymer specimen is stretched to a fixed strain with an initial stress of 6 MPa. Its relaxation time is 60 s. "
        "What stress remains after 40 s?",
        "maxwell_relaxation", "sigma", R"({"sigma0":"6 MPa","t":"40 s","tau":"60 s"})"},
       3080502.7141955523},
  };
  expect_rows(std::begin(rows), std::end(rows));
}

TEST(CourseCompositesQuestions, ModuliAreNeverReadAsStrengthsAndTooLittleStaysUnanswered) {
  for (const char* question : {
           "A continuous aligned composite has 40 vol% fibers of modulus 70 GPa in a matrix of modulus 3 GPa. Compute "
           "its longitudinal tensile strength.",
           "Fibres with an elastic modulus of 230 GPa make up 60 vol% of an epoxy whose modulus is 3 GPa. What is the "
           "longitudinal tensile strength of the composite?",
           "E_f = 72 GPa, E_m = 3 GPa, V_f = 0.5. σ_cl = ?",
           "Glass fibres 72 GPa, epoxy 3 GPa, fibre fraction 0.4: longitudinal tensile strength?",
           "What fibre volume fraction gives a longitudinal tensile strength of 1.2 GPa with fibres of strength 2.5 GPa?",
           "A composite contains 30 wt% fibers. What is the volume fraction of fibers?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
