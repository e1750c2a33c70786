// Hardness numbers whose load a course states as a force (kgf, N, kN, lbf) rather than as the
// kilograms the numbers are defined with, and the strain and length a specimen keeps or gives
// back once the load is released. Values from python3 on the textbook equations, the load over
// g0 = 9.80665 m/s^2.
#include <gtest/gtest.h>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using namespace ms::testing;

TEST(CourseHardnessUnloading, HardnessWithTheLoadStatedAsAForce) {
  const SolvedRow rows[] = {
      {"A Brinell test with a 3000 kgf load and a 10 mm ball gives an indentation of 4.5 mm. HB?",
       "brinell_hardness_with_force_relation", "HB", 178.53917151900035},
      {"A Brinell test with a 29.4 kN load and a 10 mm ball gives an indentation of 4.5 mm. HB?",
       "brinell_hardness_with_force_relation", "HB", 178.41810209258043},
      {"A Brinell test with a load of 6600 lbf and a 10 mm ball produces an indentation of 4 mm. HB?",
       "brinell_hardness_with_force_relation", "HB", 228.28746766710782},
      {"A 10 mm ball pressed with a force of 29.42 kN leaves an impression 4.0 mm in diameter. What is the Brinell "
       "hardness?",
       "brinell_hardness_with_force_relation", "HB", 228.7675322066132},
      {"What load in kgf gives an indentation 4 mm across with a 10 mm ball on a 228.8 HB steel?",
       "brinell_hardness_with_force_relation", "F", 29424.175428533137},
      {"Vickers hardness: load 30 kgf, diagonal 0.5 mm.", "vickers_hardness_with_force_relation", "HV",
       222.48000000000002},
      {"A Vickers indentation under 294 N has a diagonal of 0.45 mm. Compute HV.", "vickers_hardness_with_force_relation",
       "HV", 274.48041210131225},
      {"A Vickers test with a 1 kgf load gives a diagonal of 60 µm. What is HV?", "vickers_hardness_with_force_relation",
       "HV", 515.0},
      {"A Vickers test at 10 kgf gives a diagonal of 300 µm. Vickers hardness?", "vickers_hardness_with_force_relation",
       "HV", 206.0},
      // A load in kilograms stays with the numbers' own form.
      {"A Vickers test with a 30 kg load gives a diagonal of 0.5 mm. What is HV?", "vickers_hardness_relation", "HV",
       222.48000000000002},
  };
  expect_solved(rows);
}

TEST(CourseHardnessUnloading, AForceIsNoHardnessLoadUnlessTheQuestionIsOfAnIndentation) {
  // A force and a section size once read as a Vickers test's load and diagonal; a depth or a
  // radius is no diagonal or indentation diameter.
  for (const char* q : {
           "A specimen of 2024 aluminum alloy having a rectangular cross section 10 mm x 12.7 mm is pulled in tension "
           "with 35,500 N force, producing only elastic deformation. Calculate the resulting strain.",
           "A rod of 20 mm diameter carries a force of 30 kN over a length of 0.4 mm. What is the hardness?",
           "Vickers indenter under 10 kgf, indent depth 0.05 mm. HV?",
           "Vickers indenter under 10 kg, indent depth 0.05 mm. HV?",
           "Brinell test: 10 mm ball, 500 kgf load, indentation depth 0.5 mm. HB?",
           "A 10 mm ball under 500 kgf leaves an indentation of radius 1.6 mm. Brinell hardness?",
           "A 10 mm ball under 3000 kgf leaves a 4 mm indentation. What is the Vickers hardness?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    const std::string key = field(reply, "capability");
    EXPECT_FALSE(field(reply, "outcome") == "SOLVED" && key.find("hardness") != std::string::npos)
        << q << "\n  " << json::write_compact(reply);
  }
}

TEST(CourseHardnessUnloading, StrainKeptAndLengthRecoveredOnUnloading) {
  const SolvedRow rows[] = {
      {"A steel specimen (E = 207 GPa) is loaded in tension to a stress of 500 MPa, at which point the total strain is "
       "0.020. What strain remains after the load is released?",
       "plastic_strain_after_unloading_relation", "eps_p", 0.017584541062801932},
      {"A metal specimen with an elastic modulus of 200 GPa is loaded until the total strain is 0.005, at which point "
       "the stress is 400 MPa. The load is then released. What permanent strain remains in the specimen?",
       "plastic_strain_after_unloading_relation", "eps_p", 0.003},
      {"A specimen loaded to 400 MPa with a total strain of 0.01 is unloaded. If E = 200 GPa, what is the permanent "
       "strain?",
       "plastic_strain_after_unloading_relation", "eps_p", 0.008},
      {"Elastic recovery? E = 200 GPa, σ = 360 MPa, l0 = 100 mm", "elastic_recovery_relation", "dl_r", 0.00018},
      {"What is the elastic recovery of a 100 mm bar with E = 200 GPa unloaded from 360 MPa?", "elastic_recovery_relation",
       "dl_r", 0.00018},
  };
  expect_solved(rows);
}

TEST(CourseHardnessUnloading, UnloadingWordsDrawNoOtherQuantity) {
  // The strain left after unloading is no true strain; a length the bar has is no length it
  // gives back; a length reached under load is no recovery.
  for (const char* q : {
           "A steel specimen is stretched to a total strain of 0.02 at a stress of 450 MPa. After unloading, what is "
           "the plastic strain?",
           "What length is recovered elastically when a 100 mm bar with E = 200 GPa is unloaded from 360 MPa?",
           "A rod 2 m long stretches elastically to 2.0015 m under a stress of 150 MPa. Compute E.",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    const std::string key = field(reply, "capability");
    EXPECT_FALSE(field(reply, "outcome") == "SOLVED" &&
                 (key == "true_stress_and_strain" || key == "elastic_recovery_relation"))
        << q << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
