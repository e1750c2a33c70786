// Every capability run backwards for each of its numbers, whole numbers and choices: the
// worked example solved forward, then solved for that input from one of its outputs, must
// give the input back.
#include "engine/solve_for.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "lib/testing/catalog_examples.h"
#include "platform/json.h"

namespace ms {
namespace {

using zy::eng::GivenInput;
using zy::eng::SolvedFor;
using zy::eng::SolveForRequest;

bool close(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

struct Trip {
  bool back = false;
  std::string why;  // the last outcome and message where it did not come back
};

// Solves `spec` for `unknown` from each of its numeric outputs in turn (the primary first)
// until one gives the example's value back.
Trip round_trip(const zy::eng::ProcedureSpec& spec, const std::vector<GivenInput>& example,
                const zy::eng::InputSpec& unknown) {
  const zy::eng::Model& model = builtin_model();
  const zy::eng::Answer forward = zy::eng::solve(model, spec.key, example, std::nullopt);
  if (forward.outcome != "SOLVED") return {false, "the example does not solve"};
  std::optional<double> number;
  std::string text;
  for (const zy::eng::AnswerNote& n : forward.notes)
    if (n.name == unknown.symbol) {
      if (std::isnan(n.value)) text = n.text;
      else number = n.value;
    }
  if (unknown.type == "choice" || unknown.type == "integer") {
    for (const GivenInput& g : example)
      if (g.first == unknown.symbol) text = zy::eng::input_text(g.second);
  }
  if (!number && text.empty()) return {false, "the example leaves it out"};

  std::vector<GivenInput> others;
  for (const GivenInput& g : example)
    if (g.first != unknown.symbol) others.push_back(g);
  std::vector<std::string> order{spec.primary};
  for (const zy::eng::OutputSpec& o : spec.outputs)
    if (o.symbol != spec.primary) order.push_back(o.symbol);

  Trip trip;
  for (const std::string& output : order) {
    const zy::eng::OutputValue* value = nullptr;
    for (const zy::eng::OutputValue& v : forward.values)
      if (v.name == output) value = &v;
    if (!value || !value->value.is_number()) continue;
    SolveForRequest r;
    r.key = spec.key;
    r.inputs = others;
    r.unknown = unknown.symbol;
    r.output = output;
    r.target = zy::eng::input_float(value->value.as_double());
    const SolvedFor s = zy::eng::solve_for(model, r);
    for (const zy::eng::FoundRoot& root : s.roots) {
      if (unknown.type == "choice" ? root.text == text
          : unknown.type == "integer" ? root.text == text
                                      : (number && close(root.value, *number)))
        return {true, ""};
    }
    if (trip.why.empty()) trip.why = output + ": " + s.answer.outcome + " " + s.answer.message;
  }
  return trip;
}

// The pairs that cannot come back, each for a reason of the capability, not the search.
const std::map<std::string, std::string> kNoRoundTrip = {
    // The angle between two directions of the example's cell is gamma alone.
    {"angle_between_directions.a", "the angle does not depend on a"},
    {"angle_between_directions.b", "the angle does not depend on b"},
    {"angle_between_directions.c", "the angle does not depend on c"},
    {"angle_between_directions.alpha", "the angle does not depend on alpha"},
    {"angle_between_directions.beta", "the angle does not depend on beta"},
    // 90 degrees is where the angle between the planes turns: flat there to 12 digits.
    {"angle_between_planes.alpha", "the angle is at its extreme at alpha = 90 deg"},
    {"angle_between_planes.beta", "the angle is at its extreme at beta = 90 deg"},
    // (h k 0) planes: the spacing does not depend on c.
    {"d_spacing_orthorhombic.c", "d of an (h k 0) plane does not depend on c"},
    {"d_spacing_triclinic.c", "d of the example's plane does not depend on c"},
    // Far above the Debye temperature Cv is 3R to the digits shown.
    {"debye_heat_capacity.T", "Cv is flat at T >> theta_D"},
    {"debye_heat_capacity.theta_D", "Cv is flat at T >> theta_D"},
    // Optional inputs the worked example leaves at their defaults.
    {"avrami_kinetics.y_target", "optional, not in the example"},
    {"bragg_angle.n", "optional, not in the example"},
    {"bragg_spacing.n", "optional, not in the example"},
    {"bragg_wavelength.n", "optional, not in the example"},
    {"d_spacing_hexagonal.i", "optional, not in the example"},
    {"diffusion_arrhenius_fit.T_target", "optional, not in the example"},
    {"extrinsic_carrier_concentration.T", "optional, not in the example"},
    {"gibbs_phase_rule.pressure", "optional, not in the example"},
    {"iron_carbon_microconstituents.mass", "optional, not in the example"},
    {"lever_rule.mass", "optional, not in the example"},
    {"molecular_weight_averages.basis", "optional, not in the example"},
    {"offset_yield_strength.offset", "optional, not in the example"},
    {"pn_junction_built_in_potential.eps_r", "optional, not in the example"},
    {"schmid_factor.tau_crss", "optional, not in the example"},
    {"strain_hardening_exponent.strain_target", "optional, not in the example"},
    {"thermal_stress.constraint", "optional, not in the example"},
    {"thermal_stress.nu", "optional, not in the example"},
    {"weibull_design_stress.V_ratio", "optional, not in the example"},
    {"weibull_failure_probability.V_ratio", "optional, not in the example"},
    {"wiedemann_franz.rho", "optional, not in the example"},
};

TEST(SolveFor, EveryCapabilityGivesEachInputBack) {
  auto catalog = zy::json::parse(builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  const zy::json::Value* caps = catalog.value->find("caps");
  ASSERT_NE(caps, nullptr);
  size_t tried = 0, back = 0;
  std::map<std::string, std::string> missed;
  for (const zy::eng::ProcedureSpec& spec : builtin_model().data.procedures) {
    const zy::json::Value* record = caps->find(spec.key);
    ASSERT_NE(record, nullptr) << spec.key;
    const std::vector<GivenInput> example = testing::catalog_prefill(*record);
    for (const zy::eng::InputSpec& in : spec.inputs) {
      if (!(in.type.empty() || in.type == "number" || in.type == "integer" || in.type == "choice")) continue;
      ++tried;
      const Trip t = round_trip(spec, example, in);
      if (t.back) {
        ++back;
      } else {
        missed[spec.key + "." + in.symbol] = t.why;
      }
    }
  }
  std::cout << "[ SOLVE FOR ] " << back << " of " << tried << " inputs come back\n";
  for (const auto& [pair, why] : missed) {
    std::cout << "  " << pair << ": " << why << "\n";
    EXPECT_TRUE(kNoRoundTrip.count(pair)) << pair << ": " << why;
  }
  for (const auto& [pair, why] : kNoRoundTrip) EXPECT_TRUE(missed.count(pair)) << pair << " now comes back";
}

struct Case {
  const char* name;
  const char* key;
  std::vector<GivenInput> inputs;
  const char* unknown;
  const char* output;
  const char* target;
  const char* pick;
  const char* outcome;
  std::vector<std::string> roots;  // every root, as FoundRoot::text (numbers to 12 digits)
  const char* message_has;
};

GivenInput in(const char* name, const char* value) { return {name, zy::eng::input_str(value)}; }

// The messages write the value found in the unit asked for, where it is one of the input's
// kind, to the digits asked for; the answer's value stays in SI with every digit.
TEST(SolveFor, MessagesWriteTheRootInTheUnitAskedFor) {
  struct Shown {
    const char* unit;
    int digits;
    const char* ends;
  };
  const std::vector<Shown> rows = {
      {"", 12, "is reached at a = 3.14655896709e-10 m."},
      {"nm", 4, "is reached at a = 0.3147 nm."},
      {"pm", 6, "is reached at a = 314.656 pm."},
      {"K", 4, "is reached at a = 3.147e-10 m."},  // no length: the SI unit
  };
  for (const Shown& row : rows) {
    SCOPED_TRACE(row.unit);
    SolveForRequest r;
    r.key = "burgers_vector";
    r.inputs = {in("structure", "BCC")};
    r.unknown = "a";
    r.output = "b";
    r.target = zy::eng::input_str("0.2725 nm");
    r.root_unit = row.unit;
    r.root_digits = row.digits;
    const SolvedFor s = zy::eng::solve_for(builtin_model(), r);
    ASSERT_EQ(s.answer.outcome, "SOLVED") << s.answer.message;
    EXPECT_TRUE(s.answer.message.ends_with(row.ends)) << s.answer.message;
    EXPECT_EQ(s.answer.unit, std::optional<std::string>("m"));
    EXPECT_NEAR(*s.answer.value, 2 * 0.2725e-9 / std::sqrt(3.0), 1e-9 * 3.15e-10);  // to the solver's 1e-9
  }
}

TEST(SolveFor, SeveralRootsAndNoneAreSaidSo) {
  const std::vector<Case> cases = {
      // d = a / sqrt(h^2 + k^2 + l^2): h = 1 and h = -1 give the same spacing.
      {"two whole roots", "d_spacing_cubic", {in("a", "3.615e-10 m"), in("k", "1"), in("l", "1")}, "h", "d",
       "2.08712122312e-10 m", "", "AMBIGUOUS", {"-1", "1"}, "h = -1 or 1"},
      {"the upper one", "d_spacing_cubic", {in("a", "3.615e-10 m"), in("k", "1"), in("l", "1")}, "h", "d",
       "2.08712122312e-10 m", "upper", "SOLVED", {"-1", "1"}, "Solved backwards: d = 2.08712122312e-10 m is reached at h = 1."},
      {"positive", "d_spacing_cubic", {in("a", "3.615e-10 m"), in("k", "1"), in("l", "1")}, "h", "d",
       "0.208712122312 nm", "positive", "SOLVED", {"-1", "1"}, "is reached at h = 1"},
      // [u 1 0] is at 90 degrees to [0 0 1] whatever u is: every whole number in the window.
      {"none picked from a range", "d_spacing_cubic", {in("a", "3.615e-10 m"), in("k", "1"), in("l", "1")}, "h", "d",
       "2.08712122312e-10 m", "above 2", "INVALID_INPUT", {"-1", "1"}, "none of them above 2"},
      // FCC and HCP pack alike.
      {"two choices", "atomic_packing_factor", {}, "structure", "apf", "0.740480489693", "", "AMBIGUOUS",
       {"FCC", "HCP"}, "structure = FCC or HCP"},
      {"no choice", "atomic_packing_factor", {}, "structure", "apf", "0.9", "", "INVALID_INPUT", {},
       "APF stays between"},
      // V = abc sin(beta) with alpha = gamma = 90: beta and 180 - beta give one volume.
      {"two angles", "unit_cell_volume",
       {in("a", "5e-10 m"), in("b", "6e-10 m"), in("c", "7e-10 m"), in("alpha", "90"), in("gamma", "90")}, "beta",
       "V", "2.06809628133e-28 m^3", "", "AMBIGUOUS", {"80", "100"}, "Say which"},
      {"below 90 degrees", "unit_cell_volume",
       {in("a", "5e-10 m"), in("b", "6e-10 m"), in("c", "7e-10 m"), in("alpha", "90"), in("gamma", "90")}, "beta",
       "V", "2.06809628133e-28 m^3", "below 90°", "SOLVED", {"80", "100"}, "is reached at beta = 80.0000000"},
      {"between", "unit_cell_volume",
       {in("a", "5e-10 m"), in("b", "6e-10 m"), in("c", "7e-10 m"), in("alpha", "90"), in("gamma", "90")}, "beta",
       "V", "2.06809628133e-28 m^3", "between 95 and 120 deg", "SOLVED", {"80", "100"}, "is reached at beta = 100"},
      {"past the largest volume", "unit_cell_volume",
       {in("a", "5e-10 m"), in("b", "6e-10 m"), in("c", "7e-10 m"), in("alpha", "90"), in("gamma", "90")}, "beta",
       "V", "0.25 nm^3", "", "INVALID_INPUT", {}, "V stays between"},
      // A probability past 1.
      {"a probability past 1", "weibull_failure_probability",
       {in("sigma0", "300 MPa"), in("m", "10"), in("V_ratio", "1")}, "sigma", "P_failure", "1.5", "",
       "INVALID_INPUT", {}, "cannot be reached"},
      // A modulus above the fibre's.
      {"stiffer than the fibre", "composite_rule_of_mixtures", {in("Ef", "70 GPa"), in("Em", "3 GPa")}, "Vf", "E_long",
       "80 GPa", "", "INVALID_INPUT", {}, "E_l stays between 3 GPa and 70 GPa: 80 GPa cannot be reached."},
      // (h k 0) of an orthorhombic cell: c does not change d.
      {"no dependence", "d_spacing_orthorhombic",
       {in("a", "0.5 nm"), in("b", "0.6 nm"), in("h", "1"), in("k", "1"), in("l", "0")}, "c", "d", "0.3 nm", "",
       "OUT_OF_SCOPE", {}, "does not depend on c"},
      // Bragg's order: the reflection of a given angle, among n = 1 ... 10.
      {"an order", "bragg_angle", {in("d", "0.2 nm"), in("lam", "0.1542 nm")}, "n", "theta_deg",
       "50.4437730953", "", "SOLVED", {"2"}, "is reached at n = 2"},
      {"no order", "bragg_angle", {in("d", "0.2 nm"), in("lam", "0.1542 nm")}, "n", "theta_deg", "30", "",
       "OUT_OF_SCOPE", {}, "stays between 22.67 and 50.44, but no value of n"},
      {"a target in words", "critical_crack_length", {in("K_IC", "50 MPa*m^0.5")}, "sigma", "a_c", "-2 mm", "",
       "INVALID_INPUT", {}, "cannot be reached"},
      {"the input given too", "critical_crack_length", {in("K_IC", "50 MPa*m^0.5"), in("sigma", "200 MPa")}, "sigma",
       "a_c", "2 mm", "", "INVALID_INPUT", {}, "takes no given value"},
      {"an input missing", "critical_crack_length", {}, "sigma", "a_c", "2 mm", "", "NEEDS_INPUT", {}, "K_IC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SolveForRequest r;
    r.key = c.key;
    r.inputs = c.inputs;
    r.unknown = c.unknown;
    r.output = c.output;
    r.target = zy::eng::input_str(c.target);
    r.pick = c.pick;
    const SolvedFor s = zy::eng::solve_for(builtin_model(), r);
    EXPECT_EQ(s.answer.outcome, c.outcome) << s.answer.message;
    EXPECT_NE(s.answer.message.find(c.message_has), std::string::npos) << s.answer.message;
    std::vector<std::string> roots;
    // Nine digits: the target is written to twelve, and a root where the output turns
    // slowly holds fewer.
    for (const zy::eng::FoundRoot& root : s.roots) {
      char nine[32];
      std::snprintf(nine, sizeof nine, "%.9g", root.value);
      roots.push_back(std::isnan(root.value) ? root.text : nine);
    }
    EXPECT_EQ(roots, c.roots);
  }
}

}  // namespace
}  // namespace ms
