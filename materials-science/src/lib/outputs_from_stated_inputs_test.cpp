// A result whose data names the inputs it is computed from ("from") is answered when the
// question states those, though not every input the capability takes: the vacancy fraction
// needs no density, the d-spacing no wavelength, the HCP cell volume no atomic weight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "engine/solve.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using ms::testing::field;
using ms::testing::inputs_of;
using zy::json::Value;

// An output as its answer writes it, so that a text or a list compares as well as a number.
std::string written_at(const zy::eng::Answer& answer, const std::string& name) {
  for (const zy::eng::OutputValue& v : answer.values)
    if (v.name == name) return zy::json::write_compact(v.value);
  ADD_FAILURE() << "no output " << name;
  return {};
}

zy::eng::Answer solve_example(const std::string& key, const Value& example, double scale_others,
                              const std::vector<std::string>& kept) {
  std::vector<zy::eng::GivenInput> inputs;
  for (const auto& [name, value_unit] : example.members()) {
    std::string text = value_unit.items()[0].text();
    char* end = nullptr;
    const double x = std::strtod(text.c_str(), &end);
    const bool number = !text.empty() && end == text.c_str() + text.size();
    if (number && std::find(kept.begin(), kept.end(), name) == kept.end()) {
      inputs.push_back({name, zy::eng::input_float(x * scale_others)});
    } else {
      inputs.push_back({name, zy::eng::input_str(text)});
    }
  }
  return zy::eng::solve(ms::builtin_model(), key, inputs, std::nullopt);
}

// The data's claim held against the procedures: at the worked example, changing every
// other numeric input leaves each such result exactly where it was.
TEST(OutputsFromStatedInputs, AResultDependsOnlyOnTheInputsItsDataNames) {
  const Value catalog = *zy::json::parse(ms::builtin_catalog_text()).value;
  int checked = 0;
  for (const zy::eng::ProcedureSpec& p : ms::builtin_model().data.procedures) {
    for (const zy::eng::OutputSpec& out : p.outputs) {
      if (out.from.empty()) continue;
      const Value& example = *catalog.find("caps")->find(p.key)->find("example");
      const zy::eng::Answer base = solve_example(p.key, example, 1.0, out.from);
      ASSERT_EQ(base.outcome, "SOLVED") << p.key;
      for (double scale : {0.9, 1.1}) {
        const zy::eng::Answer moved = solve_example(p.key, example, scale, out.from);
        ASSERT_EQ(moved.outcome, "SOLVED") << p.key << " at " << scale;
        EXPECT_EQ(written_at(base, out.symbol), written_at(moved, out.symbol)) << p.key << " " << out.symbol;
      }
      ++checked;
    }
  }
  EXPECT_GE(checked, 8);
}

struct Row {
  const char* question;
  const char* key;
  const char* target;
  const char* inputs;   // as the reply writes them: the stated ones only
  double value;         // the asked result
  const char* left_out; // compact JSON list, "" where nothing is left out
};

TEST(OutputsFromStatedInputs, TheAskedResultIsAnsweredAndTheOthersAreLeftOut) {
  const double k_eV = 8.617333262e-5;
  const Row rows[] = {
      {"What is the vacancy fraction in copper at 1000 K if the energy for vacancy formation is 0.9 eV/atom?",
       "vacancy_concentration", "fraction", R"({"Qv":"0.9 eV/atom","T":"1000 K","A":"63.546 g/mol"})", std::exp(-0.9 / (k_eV * 1000.0)),
       R"(["N","Nv","log10_Nv","N_per_cm3"])"},
      {"What fraction of lattice sites are vacant at 1000 K if Qv = 0.9 eV/atom and the density is 8.4 g/cm^3?",
       "vacancy_concentration", "fraction", R"({"rho":"8.4 g/cm^3","Qv":"0.9 eV/atom","T":"1000 K"})",
       std::exp(-0.9 / (k_eV * 1000.0)), R"(["N","Nv","log10_Nv","N_per_cm3"])"},
      {"What is the unit cell volume of an HCP metal with a = 0.2665 nm and c = 0.4947 nm?", "hcp_cell_density", "V",
       R"({"a":"0.2665 nm","c":"0.4947 nm"})", 1.5 * std::sqrt(3.0) * 0.2665e-9 * 0.2665e-9 * 0.4947e-9,
       R"(["rho","rho_gcc"])"},
      // Questions that asked for an input their result does not need before.
      {"For a Maxwell model with E = 1 GPa and η = 1e12 Pa·s, what is the relaxation time?",
       "maxwell_stress_relaxation", "tau", R"({"E":"1 GPa","eta":"1e12 Pa*s"})", 1000.0,
       R"(["sigma_t","sigma_t_MPa","ratio"])"},
      {"A 10 mm diameter rod with E = 110 GPa is loaded with 15 kN. Find the axial strain.",
       "elastic_deformation_of_a_rod", "axial_strain", R"({"F":"15 kN","d0":"10 mm","E":"110 GPa"})",
       15000.0 / (3.141592653589793 * 0.01 * 0.01 / 4.0) / 110e9,
       R"(["elongation_mm","lateral_strain","diameter_change_um"])"},
      {"What is the true strain for an engineering strain of 0.2?", "true_stress_and_strain", "true_strain",
       R"({"strain":0.2})", std::log1p(0.2), R"(["true_stress","true_stress_MPa"])"},
      {"What is the thermal strain of aluminium (α = 23.6e-6 /K) heated by 100 K?", "linear_thermal_expansion",
       "strain", R"({"alpha":"23.6e-6 1/K","dT":"100 K"})", 23.6e-6 * 100.0, R"(["dL","dL_mm","L"])"},
  };
  for (const Row& row : rows) {
    const Value reply = zy::ask::ask_question(ms::builtin_model(), row.question);
    SCOPED_TRACE(row.question);
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), row.key);
    EXPECT_EQ(field(reply, "target"), row.target);
    EXPECT_EQ(inputs_of(reply), row.inputs);
    const Value* answer = reply.find("answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_NEAR(answer->find("value")->as_double(), row.value, 1e-9 * row.value);  // shown to 12 digits, k in eV/K rounded
    const Value* left = reply.find("left_out");
    EXPECT_EQ(left ? zy::json::write_compact(*left) : "", row.left_out);
    // No input the question left out shows among the answer's inputs.
    if (const Value* si = answer->find("si")) {
      for (const Value& pair : si->items()) {
        EXPECT_NE(inputs_of(reply).find("\"" + pair.items()[0].text() + "\""), std::string::npos);
      }
    }
  }
}

// An asked text result is answered by itself: the main value the worked example's inputs
// would give is no part of the answer.
TEST(OutputsFromStatedInputs, AnAskedTextResultShowsNoOtherValue) {
  const Value reply = zy::ask::ask_question(ms::builtin_model(), "What is the Burgers vector direction of FCC?");
  ASSERT_EQ(field(reply, "outcome"), "SOLVED") << field(reply, "message");
  const Value* answer = reply.find("answer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(field(*answer, "solved_for"), "direction");
  EXPECT_TRUE(answer->find("value")->is_null());
  EXPECT_EQ(zy::json::write_compact(*answer->find("values")), R"([["direction","a/2<110>",""]])");
  EXPECT_EQ(zy::json::write_compact(*reply.find("left_out")), R"(["b","b_nm"])");
}

// A result that needs an input the question does not state stays unanswered: the density
// of an HCP metal without its atomic weight, the number of vacancies without a density.
TEST(OutputsFromStatedInputs, AResultThatNeedsAnUnstatedInputIsNotAnswered) {
  for (const char* question : {"What is the density of an HCP metal with a = 0.3209 nm and c = 0.5211 nm?",
                               "How many vacancies per cubic metre are there at 1000 K with Qv = 0.9 eV/atom?"}) {
    const Value reply = zy::ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << zy::json::write_compact(reply);
  }
}

}  // namespace
