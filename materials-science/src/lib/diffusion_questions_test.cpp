// Diffusion questions as calculator boxes and lab notes write them: points written one
// after the other ("C = 4 kg/m³ @ x = 0"), values written as functions of the point
// ("D(700 K) = ..."), carburizing asked in words; each family read with its values, and
// the wordings that must stay unanswered left so.
#include <gtest/gtest.h>

#include <span>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/replies.h"
#include "platform/json.h"

namespace {

using namespace zy;


using Case = ms::testing::Reply;
using ms::testing::expect_replies;

TEST(DiffusionQuestions, PointsWrittenOneAfterTheOtherNumberThePositionsAndConcentrations) {
  const Case cases[] = {
      {"J? D 1e-10 m^2/s; C = 4 kg/m^3 @ x = 0, 1 kg/m^3 @ x = 2 mm", "fick_first_law_flux", "SOLVED",
       R"({"D":"1e-10 m^2/s","C1":"4 kg/m^3","C2":"1 kg/m^3","x1":"0 mm","x2":"2 mm"})"},
      {"flux: D=2e-11 m2/s, C=3 kg/m3 at x=0 mm, C=0.5 kg/m3 at x=5 mm", "fick_first_law_flux", "SOLVED",
       R"({"D":"2e-11 m^2/s","C1":"3 kg/m^3","C2":"0.5 kg/m^3","x1":"0 mm","x2":"5 mm"})"},
      {"J? D = 1e-10 m^2/s; 4 kg/m^3 at 0 mm and 1 kg/m^3 at 2 mm", "fick_first_law_flux", "SOLVED",
       R"({"D":"1e-10 m^2/s","C1":"4 kg/m^3","C2":"1 kg/m^3","x1":"0 mm","x2":"2 mm"})"},
      // The points keep their order: the first written is the first, wherever it lies.
      {"J? D 1e-10 m^2/s; C = 4 kg/m^3 @ x = 2 mm, 1 kg/m^3 @ x = 0", "fick_first_law_flux", "SOLVED",
       R"({"D":"1e-10 m^2/s","C1":"4 kg/m^3","C2":"1 kg/m^3","x1":"2 mm","x2":"0 mm"})"},
      // The first of two numbered positions may be their origin, in any unit.
      {"flux J: D=2e-10 m^2/s, C1=3 kg/m^3 @ x1=0, C2=1 kg/m^3 @ x2=4 mm", "fick_first_law_flux", "SOLVED",
       R"({"D":"2e-10 m^2/s","C1":"3 kg/m^3","C2":"1 kg/m^3","x1":"0 m","x2":"4 mm"})"},
      // Two origins give no length; the concentrations without their points are no pair.
      {"J? D 1e-10 m^2/s; C = 4 kg/m^3 @ x = 0, C = 1 kg/m^3 @ x = 0", "fick_first_law_flux", "NEEDS_INPUT",
       R"({"D":"1e-10 m^2/s"})"},
      // Three points for a pair of two: which two is not said.
      {"J? D 1e-10 m^2/s; C = 4 kg/m^3 @ x = 0 mm, 2 kg/m^3 @ x = 1 mm, 1 kg/m^3 @ x = 2 mm", "fick_first_law_flux",
       "NEEDS_INPUT", R"({"D":"1e-10 m^2/s"})"},
      {"J? D 1e-10 m^2/s; 4 kg/m^3 at 0 mm, 2 kg/m^3 at 1 mm and 1 kg/m^3 at 2 mm", "fick_first_law_flux",
       "NEEDS_INPUT", R"({"D":"1e-10 m^2/s"})"},
      // Values at a symbol that is no letter of the pair are no points of it.
      {"J? D 1e-10 m^2/s; 4 kg/m^3 @ y = 0, 2 kg/m^3 @ y = 1 mm", "fick_first_law_flux", "NEEDS_INPUT",
       R"({"D":"1e-10 m^2/s"})"},
      // A depth at the surface stays the origin it is, no depth of Fick's second law.
      {"C? C0 = 0.1, Cs = 1, x = 0, D = 1e-11 m^2/s, t = 1 h", "fick_second_law_concentration", "NEEDS_INPUT",
       R"({"C0":0.1,"Cs":1.0,"D":"1e-11 m^2/s","t":"1 h"})"},
  };
  expect_replies(cases);
}

TEST(DiffusionQuestions, AValueWrittenAtItsPointIsAMeasurement) {
  const Case cases[] = {
      {"Q, D0? D(700 K) = 3e-16 m^2/s, D(900 K) = 8e-14 m^2/s", "diffusion_arrhenius_fit", "SOLVED",
       R"({"T":[700,900],"D":[3e-16,8e-14]})"},
      // The unit after the last value serves the one before it.
      {"Q? D(700 K) = 2e-16, D(900 K) = 5e-14 m²/s", "diffusion_arrhenius_fit", "SOLVED",
       R"({"T":[700,900],"D":[2e-16,5e-14]})"},
      {"Q? D(700 K) = 2 × 10^-16 m²/s and D(900 K) = 5 × 10^-14 m²/s", "diffusion_arrhenius_fit", "SOLVED",
       R"({"T":[700,900],"D":[2e-16,5e-14]})"},
      {"Qd? 1e-14 m2/s @ 500 °C & 2e-12 m2/s @ 700 °C", "diffusion_arrhenius_fit", "SOLVED",
       R"({"T":[773.15,973.15],"D":[1e-14,2e-12]})"},
      {"D @ 800 deg C; D0=1.5x10^-4 m^2/s; Q=142 kJ/mol", "arrhenius_diffusivity", "SOLVED",
       R"({"D0":"0.00015 m^2/s","Q":"142 kJ/mol","T":"800 °C"})"},
  };
  expect_replies(cases);
}

// "at 500 and 600 °C are 4.8e-14 and 5.3e-13 m²/s, respectively": two runs of as many values
// said of each other are the measured lists, whichever comes first; runs of unequal length,
// or a range, are not.
TEST(DiffusionQuestions, RunsSaidOfEachOtherRespectivelyAreTheMeasuredLists) {
  const Case cases[] = {
      {"The diffusion coefficients for copper in aluminium at 500 and 600 °C are 4.8 × 10^-14 and 5.3 × 10^-13 "
       "m²/s, respectively. Determine the activation energy for diffusion.",
       "diffusion_arrhenius_fit", "SOLVED", R"({"T":[773.15,873.15],"D":[4.8e-14,5.3e-13]})"},
      {"At 800 and 1100 K, D was measured as 2.6e-17 and 4.4e-14 m²/s respectively. Find Q.",
       "diffusion_arrhenius_fit", "SOLVED", R"({"T":[800,1100],"D":[2.6e-17,4.4e-14]})"},
      {"The diffusion coefficients at 773 and 873 K are 4.8e-14, 5.3e-13 and 2e-12 m²/s, respectively. Q?",
       "arrhenius_diffusivity", "NEEDS_INPUT", "{}"},
      {"Between 773 and 873 K the diffusion coefficients are 4.8e-14 and 5.3e-13 m²/s, respectively. Q?",
       "arrhenius_diffusivity", "NEEDS_INPUT", "{}"},
  };
  expect_replies(cases);
}

// A result that only an optional input brings is asked without it: the main result is no
// answer to it. With the optional input stated, it is answered.
TEST(DiffusionQuestions, AResultOfAnUnstatedOptionalInputIsNotAnswered) {
  const Case cases[] = {
      {"extrapolated diffusion coefficient? T = [1000, 1200] K, D = [2e-15, 8e-14] m²/s", "diffusion_arrhenius_fit",
       "NEEDS_INPUT", R"({"T":[1000,1200],"D":[2e-15,8e-14]})"},
      {"extrapolated diffusion coefficient? T = [1000, 1200] K, D = [2e-15, 8e-14] m²/s, T_target = 1100 K",
       "diffusion_arrhenius_fit", "SOLVED", R"({"T":[1000,1200],"D":[2e-15,8e-14],"T_target":"1100 K"})"},
      {"Avrami kinetics: t = [50, 100] s, y = [0.2, 0.8]. How long to reach the target fraction?", "avrami_kinetics",
       "NEEDS_INPUT", R"({"t":[50,100],"y":[0.2,0.8]})"},
  };
  expect_replies(cases);
}

TEST(DiffusionQuestions, CarburizingIsDiffusionFromTheSurface) {
  const Case cases[] = {
      {"How long will it take to carburize a 0.25 wt% C steel so that the carbon content at 0.75 mm reaches 0.60 "
       "wt%? The surface concentration is 1.10 wt% C and D = 1.4 × 10^-11 m²/s.",
       "diffusion_time_to_concentration", "SOLVED",
       R"({"C0":0.25,"Cs":1.1,"Cx":0.6,"x":"0.75 mm","D":"1.4e-11 m²/s"})"},
      {"case depth to 0.45 %C? C0=0.1 Cs=1.2 D=5e-11 m^2/s t=4h", "diffusion_depth_of_concentration", "SOLVED",
       R"({"C0":0.1,"Cs":1.2,"Cx":0.45,"D":"5e-11 m^2/s","t":"4 h"})"},
      // The place said right after the depth ("0.75 mm below the surface") is where the
      // depth is measured, never the surface concentration of the value after it.
      {"How long will it take to carburize a 0.25 wt% C steel so that the carbon content 0.75 mm below the surface "
       "reaches 0.60 wt%? The surface is kept at 1.10 wt% C and D = 1.4 × 10^-11 m²/s.",
       "diffusion_time_to_concentration", "SOLVED",
       R"({"C0":0.25,"Cs":1.1,"Cx":0.6,"x":"0.75 mm","D":"1.4e-11 m²/s"})"},
      {"A 0.1 wt% C steel is carburized with its surface at 1.0 wt% C and D = 5e-11 m^2/s. How long until the "
       "carbon 2 mm beneath the surface reaches 0.45 wt%?",
       "diffusion_time_to_concentration", "SOLVED", R"({"C0":0.1,"Cs":1.0,"Cx":0.45,"x":"2 mm","D":"5e-11 m^2/s"})"},
      // Nor is the surface of a place below it ("at what depth below the surface will ...").
      {"A 0.20 wt% C steel is carburized with the surface held at 1.00 wt% C and D = 1.6 × 10^-11 m²/s. After 7 "
       "hours, at what depth below the surface will the carbon content be 0.60 wt%?",
       "diffusion_depth_of_concentration", "SOLVED",
       R"({"C0":0.2,"Cs":1.0,"Cx":0.6,"D":"1.6e-11 m²/s","t":"7 h"})"},
      // "How many hours" asks the time, in the hours it is given in.
      {"How many hours does it take to carburize a 0.1 wt% C steel to 0.45 wt% C at a depth of 2 mm if the surface "
       "concentration is 1.2 wt% C and D = 2.5e-11 m²/s?",
       "diffusion_time_to_concentration", "SOLVED", R"({"C0":0.1,"Cs":1.2,"Cx":0.45,"x":"2 mm","D":"2.5e-11 m²/s"})"},
      // A steel's microconstituents are still the steel's, carburized or not.
      {"What fraction of pearlite forms in a 0.45 wt% C steel cooled slowly after carburizing?",
       "iron_carbon_microconstituents", "SOLVED", R"({"C0":0.45})"},
  };
  expect_replies(cases);
}

// Concentrations compared in one formula are of one measure: a steel of 0.2 wt% C whose
// surface is held at 1.0 at% C gives numbers of two quantities, and both would be placed as
// they stand. The reader says so rather than answer; the same question in one measure is
// answered.
TEST(DiffusionQuestions, ConcentrationsOfTwoMeasuresAreNotSetAgainstEachOther) {
  auto ask = [](const char* q) { return ask::ask_question(ms::builtin_model(), q); };
  for (const char* q : {
           "A steel containing 0.2 wt% C is carburized with its surface held at 1.0 at% C at 950 °C, where D = "
           "1.6e-11 m^2/s. How long until the carbon content 0.5 mm below the surface reaches 0.5 wt% C?",
           "A steel containing 0.2 wt% C has its surface held at 1.0 at% C. D = 1.6e-11 m^2/s. What is the carbon "
           "concentration 0.5 mm below the surface after 10 h?",
           "An alloy of 0.2 wt% C is exposed so that the surface is at 1.0 at% carbon. With D = 1.6e-11 m²/s, find "
           "the concentration at 1 mm after 5 h.",
       }) {
    const json::Value reply = ask(q);
    EXPECT_EQ(reply.find("outcome")->text(), "NEEDS_INPUT") << q;
    EXPECT_NE(reply.find("message")->text().find("the concentrations are written in wt% and at%"), std::string::npos)
        << q << "\n  " << reply.find("message")->text();
  }
  const Case one_measure[] = {
      {"A steel containing 0.2 wt% C has its surface held at 1.0 wt% C. D = 1.6e-11 m^2/s. What is the carbon "
       "concentration 0.5 mm below the surface after 10 h?",
       "fick_second_law_concentration", "SOLVED", R"({"C0":0.2,"Cs":1.0,"x":"0.5 mm","D":"1.6e-11 m^2/s","t":"10 h"})"},
  };
  expect_replies(one_measure);
}

}  // namespace
