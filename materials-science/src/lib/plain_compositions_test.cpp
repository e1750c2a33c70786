// Compositions stated in weight percent: each fills the input its words name, and one
// whose words name none is left unplaced rather than guessed.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::field;
using ms::testing::inputs_of;

TEST(PlainCompositions, EachFillsTheInputItsWordsName) {
  struct Case {
    const char* question;
    const char* key;
    const char* outcome;
    const char* inputs;
  } cases[] = {
      // "to reach" names the concentration aimed at.
      {"A steel with an initial carbon concentration of 0.15 wt% is carburized with a surface concentration of 1.0 "
       "wt% carbon. The diffusion coefficient of carbon is 2.5e-11 m^2/s. How long will it take for the carbon "
       "content to reach 0.45 wt% at a depth of 0.75 mm?",
       "diffusion_time_to_concentration", "SOLVED",
       R"({"C0":0.15,"Cs":1.0,"Cx":0.45,"x":"0.75 mm","D":"2.5e-11 m^2/s"})"},
      // "a steel with 0.15 wt% carbon" says nothing of which concentration it is: unplaced.
      {"A steel with 0.15 wt% carbon is carburized with a surface concentration of 1.0 wt% carbon. The diffusion "
       "coefficient of carbon is 2.5e-11 m^2/s. How long will it take for the carbon content to reach 0.45 wt% at a "
       "depth of 0.75 mm?",
       "diffusion_time_to_concentration", "NEEDS_INPUT",
       R"({"Cs":1.0,"Cx":0.45,"x":"0.75 mm","D":"2.5e-11 m^2/s"})"},
      // The steel "containing" a share starts with it; the one "raised to" is aimed at. The
      // surface value, placed where it scores higher, is no rival for either.
      {"A steel shaft containing 0.18 wt% carbon is carburized at a surface concentration of 1.1 wt% carbon. If the "
       "diffusion coefficient of carbon is 3e-11 m^2/s, how long does it take to raise the carbon content to 0.5 wt% "
       "at a depth of 1 mm?",
       "diffusion_time_to_concentration", "SOLVED",
       R"({"C0":0.18,"Cs":1.1,"Cx":0.5,"x":"1 mm","D":"3e-11 m^2/s"})"},
  };
  for (const auto& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), c.outcome) << c.question << "\n  " << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), c.key) << c.question;
    EXPECT_EQ(inputs_of(reply), c.inputs) << c.question;
  }
}

}  // namespace
