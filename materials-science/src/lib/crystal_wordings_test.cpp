// Crystal and diffraction questions as students write them: a structure name that says the
// crystal system, the named system's own capability before the general cell, the sum
// h² + k² + l² and a slash between planes that ask for no arithmetic, 2θ asked by its
// symbol, a reflection asked yes or no, the notation asked for by its letters or its count
// of indices, and a change that falls. What the words leave open is still not answered.
#include <gtest/gtest.h>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::Answered;
using ms::testing::expect_answered;
using ms::testing::field;
using ms::testing::inputs_of;

TEST(CrystalWordings, TheCrystalSystemIsSaidByItsStructureItsShortNameOrItsIndices) {
  const Answered cases[] = {
      {"d (101) hcp a=0.321 nm c=0.521 nm", "d_spacing_hexagonal", "d",
       R"({"a":"0.321 nm","c":"0.521 nm","h":1,"k":0,"l":1})"},
      {"hex d(110)? a=2.5 \u00C5 c=4.07 \u00C5", "d_spacing_hexagonal", "d", R"({"a":"2.5 Å","c":"4.07 Å","h":1,"k":1,"l":0})"},
      {"Cobalt is HCP with a = 0.2507 nm and c = 0.4069 nm. What is the spacing of the (1 0 -1 1) planes?",
       "d_spacing_hexagonal", "d", R"({"a":"0.2507 nm","c":"0.4069 nm","h":1,"k":0,"l":1,"i":-1})"},
  };
  for (const Answered& c : cases) expect_answered(c);
}

// A cell named orthorhombic or tetragonal is that system's, though the general cell takes
// it too; a monoclinic one, which has no capability of its own, is the general cell's.
TEST(CrystalWordings, ANamedCrystalSystemGoesToItsOwnCapability) {
  const Answered cases[] = {
      {"An orthorhombic crystal has a = 0.482 nm, b = 0.567 nm and c = 0.623 nm. Find the interplanar spacing of its "
       "(111) planes.",
       "d_spacing_orthorhombic", "d", R"({"a":"0.482 nm","b":"0.567 nm","c":"0.623 nm","h":1,"k":1,"l":1})"},
      {"Rutile TiO2 has a tetragonal cell, a = b = 4.594 \u00C5, c = 2.959 \u00C5. What is d for the (211) reflection?",
       "d_spacing_tetragonal", "d", R"({"a":"4.594 Å","c":"2.959 Å","h":2,"k":1,"l":1})"},
      {"Monoclinic cell a = 8.56 \u00C5, b = 12.96 \u00C5, c = 7.21 \u00C5, \u03B2 = 116\u00B0, \u03B1 = \u03B3 = "
       "90\u00B0. What is d for (001)?",
       "d_spacing_triclinic", "d",
       R"({"a":"8.56 Å","b":"12.96 Å","c":"7.21 Å","alpha":90.0,"beta":116.0,"gamma":90.0,"h":0,"k":0,"l":1})"},
  };
  for (const Answered& c : cases) expect_answered(c);
}

TEST(CrystalWordings, MarksThatNameAQuantityAskForNoArithmetic) {
  const Answered cases[] = {
      {"List the first five reflections (their h\u00B2 + k\u00B2 + l\u00B2 values) that appear in the powder "
       "diffraction pattern of an FCC metal.",
       "allowed_reflections_cubic", "N_first", R"({"structure":"FCC","count":5})"},
      {"angle (110)/(001)? a=b=0.4 nm, c=0.6 nm, \u03B1=\u03B2=\u03B3=90\u00B0", "angle_between_planes", "angle_deg",
       R"({"a":"0.4 nm","b":"0.4 nm","c":"0.6 nm","alpha":90.0,"beta":90.0,"gamma":90.0,"h1":1,"k1":1,"l1":0,"h2":0,"k2":0,"l2":1})"},
      {"For \u03B1-iron (BCC, a = 0.2866 nm), calculate the planar density of the (110) plane in atoms/nm\u00B2.",
       "planar_density", "PD_per_nm2", R"({"structure":"BCC","h":1,"k":1,"l":0,"a":"0.2866 nm"})"},
  };
  for (const Answered& c : cases) expect_answered(c);
}

TEST(CrystalWordings, TwoThetaAskedByItsSymbol) {
  const Answered cases[] = {
      {"2\u03B8 of (111), a=0.4049 nm, \u03BB=0.1542 nm", "cubic_reflection_angle", "two_theta_deg",
       R"({"a":"0.4049 nm","h":1,"k":1,"l":1,"lam":"0.1542 nm"})"},
      {"Chromium is BCC with a lattice parameter of 0.2884 nm. Using Cu K\u03B1 radiation of wavelength 0.1542 nm, "
       "find the diffraction angle 2\u03B8 of the (110) peak.",
       "cubic_reflection_angle", "two_theta_deg", R"({"a":"0.2884 nm","h":1,"k":1,"l":0,"lam":"0.1542 nm"})"},
      {"Copper (FCC, a = 3.615 \u00C5) measured with Mo K\u03B1 (\u03BB = 0.7107 \u00C5): at what 2\u03B8 would the "
       "(200) reflection appear?",
       "cubic_reflection_angle", "two_theta_deg", R"({"a":"3.615 Å","h":2,"k":0,"l":0,"lam":"0.7107 Å"})"},
      // "2θ of the (110) peak": the article before the plane, in a short question too.
      {"2\u03B8 of the (200) peak, a = 0.3615 nm, \u03BB = 0.1542 nm", "cubic_reflection_angle", "two_theta_deg",
       R"({"a":"0.3615 nm","h":2,"k":0,"l":0,"lam":"0.1542 nm"})"},
      {"2\u03B8 of the (110) peak of chromium with Cu K\u03B1?", "cubic_reflection_angle", "two_theta_deg",
       R"({"h":1,"k":1,"l":0,"a":"2.88 Å","lam":"1.5418710666666666 Å"})"},
  };
  for (const Answered& c : cases) expect_answered(c);
}

// "-> a": the letter an arrow ends the question with is the symbol asked, article or not.
TEST(CrystalWordings, ALetterAfterTheArrowIsTheSymbolAsked) {
  const Answered cases[] = {
      {"FCC R = 1.44 \u00C5 -> a", "cubic_lattice_parameter", "a", R"({"structure":"FCC","R":"1.44 Å"})"},
      {"BCC, rho = 7.87 g/cm3, A = 55.85 g/mol -> a", "lattice_parameter_from_density", "a",
       R"({"structure":"BCC","rho":"7.87 g/cm^3","A":"55.85 g/mol"})"},
  };
  for (const Answered& c : cases) expect_answered(c);
  EXPECT_NE(field(ask::ask_question(ms::builtin_model(), "bcc -> a"), "outcome"), "SOLVED");
}

// "d211 for chromium": the spacing's symbol with its plane typed on, said of a material.
// Without a crystal or a material named, "d211" may be anything.
TEST(CrystalWordings, IndicesGluedToTheSpacingSymbol) {
  const Answered cases[] = {
      {"Calculate d310 for chromium.", "d_spacing_cubic", "d", R"({"h":3,"k":1,"l":0,"a":"2.88 Å"})"},
      {"What is d211 for \u03B1-iron?", "d_spacing_cubic", "d", R"({"h":2,"k":1,"l":1,"a":"2.87 Å"})"},
  };
  for (const Answered& c : cases) expect_answered(c);
  for (const char* q : {"d211", "d211 a=0.2866 nm"})
    EXPECT_NE(field(ask::ask_question(ms::builtin_model(), q), "outcome"), "SOLVED") << q;
}

TEST(CrystalWordings, AReflectionAskedYesOrNoAsksWhetherItOccurs) {
  const Answered cases[] = {
      {"Is there a (110) reflection for copper?", "structure_factor_cubic", "allowed",
       R"({"h":1,"k":1,"l":0,"structure":"FCC"})"},
      {"Using the structure factor, show whether the (100) reflection occurs for a body-centred cubic crystal.",
       "structure_factor_cubic", "allowed", R"({"structure":"BCC","h":1,"k":0,"l":0})"},
      {"with l = 0, k = 1, h = 1 in an FCC lattice, is the reflection extinct?", "structure_factor_cubic", "allowed",
       R"({"structure":"FCC","h":1.0,"k":1.0,"l":0.0})"},
  };
  for (const Answered& c : cases) expect_answered(c);
}

// The title's plural head noun written in the singular asks for one of them: the first
// allowed reflection is the lowest-angle one, not the last of the list.
TEST(CrystalWordings, OneOfAPluralTitleIsAskedInTheSingular) {
  const Answered cases[] = {
      {"first allowed reflection of bcc?", "allowed_reflections_cubic", "N_first", R"({"structure":"BCC"})"},
      {"What is the first allowed reflection of an FCC crystal?", "allowed_reflections_cubic", "N_first",
       R"({"structure":"FCC"})"},
      {"first allowed reflections of bcc?", "allowed_reflections_cubic", "N_last", R"({"structure":"BCC"})"},
  };
  for (const Answered& c : cases) expect_answered(c);
}

TEST(CrystalWordings, TheNotationAskedForByItsLettersOrItsCountOfIndices) {
  const Answered cases[] = {
      {"[2 1 0] -> [uvtw]", "miller_bravais_direction", "indices", R"({"U":2,"V":1,"W":0})"},
      {"[101] -> 4 index", "miller_bravais_direction", "indices", R"({"U":1,"V":0,"W":1})"},
      {"[1 -2 1 3] \u2192 3-index", "miller_bravais_to_three_index", "indices", R"({"u":1,"v":-2,"t":1,"w":3})"},
      {"[0 1 -1 0] to [UVW]?", "miller_bravais_to_three_index", "indices", R"({"u":0,"v":1,"t":-1,"w":0})"},
      {"Convert the hexagonal direction [1 1 -2 0] into the three-index notation [UVW].", "miller_bravais_to_three_index",
       "indices", R"({"u":1,"v":1,"t":-2,"w":0})"},
      // Round or curly brackets around the letters name a plane's notation as well.
      {"intercepts 1, 2, inf -> (hkl)?", "miller_indices_from_intercepts", "indices", R"({"x":"1","y":"2","z":"inf"})"},
      {"x = 2, y = 1, z = 3 \u2192 {hkl}", "miller_indices_from_intercepts", "indices", R"({"x":"2","y":"1","z":"3"})"},
  };
  for (const Answered& c : cases) expect_answered(c);
}

// "The ionic radii of Cs+ and Cl− are 0.170 and 0.181 nm, and their atomic weights are ...":
// one unit after the second value serves both, and "their" values are the same ions' in the
// same order. Two ions of one charge say no roles.
TEST(CrystalWordings, IonsNamedBeforeTheirValuesTakeThemInOrder) {
  const Answered cases[] = {
      {"Cesium chloride crystallizes in the CsCl structure. The ionic radii of Cs+ and Cl− are 0.170 and 0.181 "
       "nm, and their atomic weights are 132.91 and 35.45 g/mol, respectively. Compute the density of CsCl in "
       "g/cm³.",
       "ceramic_density", "rho",
       R"({"prototype":"CsCl","rc":"0.170 nm","ra":"0.181 nm","Ac":"132.91 g/mol","Aa":"35.45 g/mol"})"},
      {"The ionic radii of Cs+ and Cl− are 0.170 and 0.181 nm. What coordination number?",
       "radius_ratio_coordination", "CN", R"({"rc":"0.170 nm","ra":"0.181 nm"})"},
  };
  for (const Answered& c : cases) expect_answered(c);
  const json::Value reply =
      ask::ask_question(ms::builtin_model(), "The radii of Na+ and K+ are 0.102 and 0.138 nm. What coordination number?");
  EXPECT_EQ(inputs_of(reply), "{}");
}

// "decreases by 1.5 %" is a change of -1.5 %, never +1.5 %.
TEST(CrystalWordings, AChangeThatFallsIsNegative) {
  const Answered cases[] = {
      {"The atomic radius of BCC iron is 0.1260 nm. If the volume decreases by 1.5 % when it turns FCC, what atomic "
       "radius does the FCC form have?",
       "polymorphic_volume_relation", "R_fcc", R"({"dV":"-1.5 %","R_bcc":"0.1260 nm"})"},
      {"What FCC atomic radius gives a volume contraction of 1.2 % from a BCC radius of 0.1241 nm?",
       "polymorphic_volume_relation", "R_fcc", R"({"dV":"-1.2 %","R_bcc":"0.1241 nm"})"},
      {"What FCC atomic radius gives a volume change of -1.2 % from a BCC radius of 0.1241 nm?",
       "polymorphic_volume_relation", "R_fcc", R"({"dV":"-1.2 %","R_bcc":"0.1241 nm"})"},
      {"dV? Rbcc=0.124 nm, Rfcc=0.127 nm", "polymorphic_volume_change", "volume_change_percent",
       R"({"R_bcc":"0.124 nm","R_fcc":"0.127 nm"})"},
  };
  for (const Answered& c : cases) expect_answered(c);
}

// The volume of a cell stays the cell's. A share of the cell asked with a negation ("not
// occupied") or of empty space is not the packing factor, and is not answered as one.
TEST(CrystalWordings, ACellEdgeAskedInItsOwnWordsAndTheShareLeftEmpty) {
  const Answered cases[] = {
      {"What is the volume of the unit cell, a = 0.3 nm, b = 0.4 nm, c = 0.5 nm, all angles 90°?", "unit_cell_volume",
       "V", R"({"a":"0.3 nm","b":"0.4 nm","c":"0.5 nm","alpha":90.0,"beta":90.0,"gamma":90.0})"},
  };
  for (const Answered& c : cases) expect_answered(c);
  const char* held[] = {
      "What fraction of the volume of a BCC cell is not occupied by atoms?",
      "What fraction of the cell volume is not occupied by atoms in an FCC crystal?",
      "What fraction of the cell volume is empty space in an FCC crystal?",
  };
  for (const char* q : held) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << inputs_of(reply);
  }
}

// "d-spacing" names the interplanar spacing as "spacing" does; a cell named tetragonal is
// the tetragonal capability's though an orthorhombic cell with a = b holds it too.
TEST(CrystalWordings, AHyphenedSpacingAndTheSystemNamedFindTheirCapability) {
  const Answered cases[] = {
      {"d-spacing of the (220) planes in aluminium?", "d_spacing_cubic", "d", R"({"h":2,"k":2,"l":0,"a":"4.05 Å"})"},
      {"What is the d-spacing of the (311) planes, a = 0.3524 nm?", "d_spacing_cubic", "d",
       R"({"a":"0.3524 nm","h":3,"k":1,"l":1})"},
      {"Tetragonal martensite: a = b = 0.2856 nm, c = 0.3016 nm. d-spacing of (110)?", "d_spacing_tetragonal", "d",
       R"({"a":"0.2856 nm","c":"0.3016 nm","h":1,"k":1,"l":0})"},
      {"Cubic cell, a = b = c = 0.4 nm: d-spacing of (110)?", "d_spacing_cubic", "d", R"({"a":"0.4 nm","h":1,"k":1,"l":0})"},
  };
  for (const Answered& c : cases) expect_answered(c);
  const char* held[] = {
      "d-spacing of the (110) planes?",
      "What is the d-spacing of (101) in a tetragonal crystal with a = 0.3 nm?",
  };
  for (const char* q : held) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << inputs_of(reply);
  }
}

// "The (111) planes are 0.2338 nm apart": the plane names the planes whose spacing Bragg's
// law works from; it is no value left unread. With a cell edge stated beside it, the edge
// and the plane give the spacing, so a length is never taken as the spacing there.
TEST(CrystalWordings, APlaneNamesTheSpacingStatedForIt) {
  const Answered cases[] = {
      {"Aluminium's (111) planes are 0.2338 nm apart. At what Bragg angle will they give a first-order reflection of "
       "X-rays of wavelength 0.1542 nm?",
       "bragg_angle", "theta_deg", R"({"d":"0.2338 nm","lam":"0.1542 nm","n":1})"},
      {"λ=? d(111)=0.2338nm, θ=19.2°", "bragg_wavelength", "lam", R"({"d":"0.2338 nm","theta":19.2})"},
      {"Cobalt Kα radiation (λ = 0.1790 nm) falls on (200) planes that are 0.1762 nm apart. "
       "What is the first-order Bragg angle?",
       "bragg_angle", "theta_deg", R"({"d":"0.1762 nm","lam":"0.1790 nm","n":1})"},
  };
  for (const Answered& c : cases) expect_answered(c);
  const char* held[] = {
      // The length is the cell edge, not a spacing: no Bragg angle from it.
      "Copper's cell is 0.3615 nm on a side. At what Bragg angle do its (111) planes reflect 0.1542 nm X-rays?",
  };
  for (const char* q : held) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    const bool bragg_from_edge = field(reply, "outcome") == "SOLVED" && field(reply, "capability") == "bragg_angle";
    EXPECT_FALSE(bragg_from_edge) << q << "\n  " << inputs_of(reply);
  }
}

// A structure the capability is not made for, an oblique cell named with a right-angled
// system's capability, a count of indices with no direction, a plus between values: asked,
// never answered.
TEST(CrystalWordings, WhatTheWordsLeaveOpenIsNotAnswered) {
  const char* questions[] = {
      "What is the spacing of the (110) planes in HCP zinc with a lattice parameter of 0.2665 nm?",
      "An orthorhombic crystal has a = 0.482 nm, b = 0.567 nm and c = 0.623 nm, with \u03B2 = 100\u00B0. Find the "
      "interplanar spacing of its (111) planes.",
      "-> 4 index",
      "What is d for a = 0.3 nm + 0.1 nm and the (110) planes?",
      "Is the (111) reflection of sodium chloride present, with scattering factors of 8 and 13?",
      "2\u03B8 values of 38.2 and 44.4 with \u03BB = 0.1542 nm: what is d?",
      // The 2θ stated for a peak is a value, never the angle asked.
      "2\u03B8 of the (110) peak is 44.5\u00B0, a = 0.2884 nm; \u03BB?",
  };
  for (const char* q : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << inputs_of(reply);
  }
}

}  // namespace
