#include "compute/request_bridge.h"
#include "compute/answer_figures.h"
#include "data/shown_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "engine/request.h"
#include "pages/layout.h"
#include "search/question_bridge.h"
#include "units/display.h"
#include "units/unit.h"

namespace qd {
namespace {

using zy::json::Value;

FormRow row(std::string name, std::string kind_unit, std::string type, std::string value, std::string unit = "") {
  FormRow r;
  r.name = std::move(name);
  r.label = "label of " + r.name;
  r.kind_unit = std::move(kind_unit);
  r.type = std::move(type);
  r.value = std::move(value);
  r.unit = std::move(unit);
  return r;
}

CapabilityForm form_of(std::string key, std::vector<FormRow> rows) {
  CapabilityForm f;
  f.key = std::move(key);
  f.rows = std::move(rows);
  f.model_id = "materials_science";
  return f;
}

const ModelEntry& ours() { return model_table()[0]; }

// Every digit of an answer's value, as a row of the answer view holds it.
std::string full_of(const Value& v) { return v.is_number() || v.is_string() ? v.text() : zy::json::write_compact(v); }

// Worked examples that are not their capability's documented question: another diffusion
// coefficient for the depth, the (1 0 0) plane for (1 1 1), diamond for BCC, a second
// temperature the question leaves out.
const std::set<std::string> kExampleIsNotTheQuestion = {"diffusion_depth_of_concentration", "planar_density",
                                                        "space_group", "larson_miller_parameter"};

TEST(RequestBridge, AllowedReflectionsRequestText) {
  // The rows of the worked example as the package describes them: a choice and an
  // integer, both of kinds without a unit.
  CapabilityForm form = form_of("allowed_reflections_cubic", {row("structure", "", "choice", "BCC"), row("count", "", "integer", "6")});
  EXPECT_EQ(write_request(form).text,
            R"({"key":"allowed_reflections_cubic","inputs":{"structure":"BCC","count":"6"},"target":null})");

  std::optional<CapabilityForm> built = capability_form("allowed_reflections_cubic");
  ASSERT_TRUE(built);
  auto [result, request] = run_request(ours(), *built);
  EXPECT_EQ(request, R"({"key":"allowed_reflections_cubic","inputs":{"structure":"BCC","count":"6"},"target":null})");
  EXPECT_EQ(result.outcome, "SOLVED") << result.message;
  EXPECT_TRUE(result.solved);
}

TEST(RequestBridge, RowsToRequest) {
  CapabilityForm form = form_of(
      "k", {
               row("length", "m", "number", " 0.4 ", " nm "),
               row("no_kind", "", "number", "3", "kg"),         // a kind the package lacks: value alone
               row("pure", "1", "number", "2", "m"),            // a pure number: value alone
               row("blank", "m", "number", " \t\u3000", "m"),   // white space only: not sent
               row("empty", "m", "number", "", "m"),
               row("unitless", "m", "number", "5", "  "),       // no unit typed: value alone
               row("target", "m", "number", "9", "m"),          // the quantity asked for: not sent
               row("list", "", "vector", "0, 0, 1"),
               row("length", "m", "number", "7", "cm"),         // a repeated name keeps its place
           });
  form.target = "target";
  WrittenRequest written = write_request(form);
  EXPECT_EQ(written.text,
            R"({"key":"k","inputs":{"length":"7 cm","no_kind":"3","pure":"2","unitless":"5","list":"0, 0, 1"},"target":"target"})");
  EXPECT_EQ(zy::json::write_compact(written.context_inputs),
            R"({"length":{"value":7,"unit":"cm"},"no_kind":{"value":3,"unit":""},"pure":{"value":2,"unit":""},)"
            R"("unitless":{"value":5,"unit":""},"list":{"value":"0, 0, 1","unit":""}})");

  EXPECT_EQ(write_request(form_of("k", {row("a", "m", "number", ""), row("b", "", "text", " ")})).text,
            R"({"key":"k","inputs":{},"target":null})");
}

TEST(RequestBridge, TypedValues) {
  struct Case {
    const char* type;
    const char* value;
    const char* json;
  };
  const Case cases[] = {
      {"integer", "007", "7"},
      {"integer", "-0", "-0"},
      {"integer", "+000", "0"},
      {"integer", "-007", "-7"},
      {"number", "123456789012345678901234567890", "123456789012345678901234567890"},
      {"number", "1.50", "1.5"},
      {"number", "-1.50", "-1.5"},
      {"number", "+.5", "0.5"},
      {"number", "5.", "5.0"},
      {"number", "1e3", "1000.0"},
      {"number", "1E-7", "1e-07"},
      {"number", "1e22", "1e+22"},
      {"number", "1/2", R"("1/2")"},
      {"number", "inf", R"("inf")"},
      {"number", "nan", R"("nan")"},
      {"number", "1e999", R"("1e999")"},
      {"number", "-1e999", R"("-1e999")"},
      {"vector", "0, 0, 1", R"("0, 0, 1")"},
      {"number", "1e", R"("1e")"},
      {"number", "e5", R"("e5")"},
      {"number", "1.2.3", R"("1.2.3")"},
      {"number", "1_000", R"("1_000")"},
      {"number", "--1", R"("--1")"},
      {"boolean", "TRUE", "true"},
      {"boolean", "fAlse", "false"},
      {"boolean", "1", "1"},
      {"text", "true", R"("true")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zy::json::write_compact(typed_value(c.type, c.value)), c.json) << c.type << " " << c.value;
  }
}

TEST(RequestBridge, WorkedExampleSolvedWithLabelsAndExplanation) {
  zy::eng::last_answer_cache().clear();
  std::optional<CapabilityForm> form = capability_form("angle_between_planes");
  ASSERT_TRUE(form);
  auto [result, request] = run_request(ours(), *form);
  EXPECT_EQ(request,
            R"({"key":"angle_between_planes","inputs":{"a":"0.4 nm","b":"0.4 nm","c":"0.4 nm","alpha":"90",)"
            R"("beta":"90","gamma":"90","h1":"1","k1":"1","l1":"1","h2":"1","k2":"1","l2":"-1"},"target":null})");
  EXPECT_EQ(result.outcome, "SOLVED");
  EXPECT_TRUE(result.solved);
  EXPECT_EQ(result.message, "");
  ASSERT_EQ(result.rows.size(), 1u);
  EXPECT_EQ(result.rows[0].name, "angle_deg");
  EXPECT_EQ(result.rows[0].label, "angle between the plane normals in degrees");
  EXPECT_EQ(result.rows[0].shown, "70.5288");
  EXPECT_EQ(result.rows[0].full, "70.5287793655");
  EXPECT_EQ(result.rows[0].unit, "deg");
  EXPECT_EQ(result.headline,
            "Angle between two lattice planes in any crystal: the reciprocal metric tensor G* = G^-1: cos(angle) = h1 "
            "G* h2 / sqrt((h1 G* h1)(h2 G* h2))");
  EXPECT_EQ(result.assumptions, (std::vector<std::string>{"a valid cell", "neither plane (0 0 0)"}));
  ASSERT_TRUE(result.explanation);
  EXPECT_NE(result.explanation->find("edges 0.4 nm, 0.4 nm, and 0.4 nm"), std::string::npos) << *result.explanation;
  EXPECT_NE(result.explanation->find("separation is 70.5288\u00B0,"), std::string::npos) << *result.explanation;
  EXPECT_GE(result.elapsed_ms, 0.0);

  // The solved answer waits in this thread's cache for the figures of the same request.
  zy::json::ParseResult parsed = zy::json::parse(request);
  ASSERT_TRUE(parsed.ok());
  std::optional<zy::eng::CachedAnswer> cached = zy::eng::recall_answer(*parsed.value);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->answer.outcome, "SOLVED");
  EXPECT_GT(cached->steps, 0u);

  // A capability without an explanation entry gets none; a refused run empties the cache.
  std::optional<CapabilityForm> plain = capability_form("cubic_lattice_parameter");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(run_request(ours(), *plain).first.explanation);
  plain->rows[1].value = "-1";
  ComputeResult refused = run_request(ours(), *plain).first;
  EXPECT_FALSE(refused.solved);
  EXPECT_NE(refused.outcome, "SOLVED");
  EXPECT_FALSE(refused.message.empty());
  EXPECT_TRUE(refused.rows.empty());
  EXPECT_TRUE(zy::eng::last_answer_cache().empty());

  ComputeResult unknown = run_request(ours(), form_of("no_such_capability", {})).first;
  EXPECT_FALSE(unknown.solved);
  EXPECT_FALSE(unknown.message.empty());
}

TEST(RequestBridge, AnswerRows) {
  CapabilityForm form = form_of("k", {row("x", "", "number", "1")});
  struct Case {
    const char* answer;
    std::vector<std::vector<std::string>> rows;  // name, label, shown, full, unit
    const char* headline;
  };
  // A list shows as the explanation texts show it, in brackets.
  const Case cases[] = {
      {R"({"outcome":"SOLVED","message":"","value":null,"unit":null,"values":[["v",[2,4,6],""]],"name":"N","equation":"N"})",
       {{"v", "", "[2, 4, 6]", "[2,4,6]", ""}},
       "N"},
      {R"({"outcome":"SOLVED","message":"","value":null,"unit":null,"values":[["n",null,"1"],["b",true,""],["x",1.23456789,"m"],["s","text",""],["m",[[1,2],[3,4]],""],["o",{"a":null},""]],"name":"N","equation":"E"})",
       {{"n", "", "none", "null", ""},
        {"b", "", "yes", "true", ""},
        {"x", "label of x", "1.23457", "1.23456789", "m"},
        {"s", "", "text", "text", ""},
        {"m", "", "[[1, 2], [3, 4]]", "[[1,2],[3,4]]", ""},
        {"o", "", R"({"a":null})", R"({"a":null})", ""}},
       "N: E"},
      // Without values, the primary value under the answer's target, else "value".
      {R"({"outcome":"SOLVED","message":"","value":2.5,"unit":"Pa","target":"p"})", {{"p", "", "2.5", "2.5", "Pa"}}, ""},
      {R"({"outcome":"SOLVED","message":"","value":2.5,"unit":null})", {{"value", "", "2.5", "2.5", ""}}, ""},
      {R"({"outcome":"SOLVED","message":"","value":null,"unit":null,"equation":"E"})", {}, ": E"},
  };
  for (const Case& c : cases) {
    ComputeResult r = result_from_answer(c.answer, form, ours(), Value::object());
    EXPECT_TRUE(r.solved) << c.answer;
    ASSERT_EQ(r.rows.size(), c.rows.size()) << c.answer;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const OutputRow& got = r.rows[i];
      EXPECT_EQ((std::vector<std::string>{got.name, got.label, got.shown, got.full, got.unit}), c.rows[i]) << c.answer;
    }
    EXPECT_EQ(r.headline, c.headline) << c.answer;
  }

  // A failed answer keeps its message only; a malformed one is an internal error.
  ComputeResult failed = result_from_answer(
      R"({"outcome":"INVALID_INPUT","message":"bad","values":[["v",1,""]],"name":"N","assumptions":["a"]})", form,
      ours(), Value::object());
  EXPECT_EQ(failed.outcome, "INVALID_INPUT");
  EXPECT_EQ(failed.message, "Bad");  // a sentence as the page shows it
  EXPECT_FALSE(failed.solved);
  EXPECT_TRUE(failed.rows.empty());
  EXPECT_EQ(failed.headline, "");
  EXPECT_TRUE(failed.assumptions.empty());
  for (const char* text : {"not json", R"({"outcome":1,"message":"m"})", "[]"}) {
    ComputeResult r = result_from_answer(text, form, ours(), Value::object());
    EXPECT_EQ(r.outcome, "INTERNAL_ERROR") << text;
    EXPECT_FALSE(r.solved);
  }
  EXPECT_EQ(result_from_answer(R"({"outcome":"SOLVED","assumptions":["a",1,"b"]})", form, ours(), Value::object())
                .assumptions,
            (std::vector<std::string>{"a", "b"}));
}

// Copy over every worked example of the model. A number whose unit only its name spells
// is copied with that unit (the table says which, output by output); the unit reads back
// as the quantity the output is: times its factor it is the SI value of the output of the
// same name without the suffix, or it has the dimensions and factor of the unit the
// output's meaning names ("density in g/cm^3").
TEST(RequestBridge, CopyKeepsTheUnitANameSpells) {
  // By symbol: the unit Copy writes, "" for none. Every output of a worked example whose
  // symbol holds "_" and whose value has no unit must be listed.
  const std::map<std::string, std::string> expected = {
      {"E_long_GPa", "GPa"}, {"E_trans_GPa", "GPa"}, {"lc_mm", "mm"}, {"angle_deg", "deg"}, {"a_nm", "nm"},
      {"rho_gcc", "g/cm^3"}, {"nearest_neighbour_nm", "nm"}, {"V_nm3", "nm^3"}, {"R_nm", "nm"},
      {"LD_per_nm", "1/nm"}, {"repeat_nm", "nm"}, {"PD_per_nm2", "1/nm^2"}, {"V_atom_bcc_nm3", "nm^3"},
      {"V_atom_fcc_nm3", "nm^3"}, {"b_nm", "nm"}, {"r_nm", "nm"}, {"N_per_cm3", "1/cm^3"}, {"Qv_eV", "eV"},
      {"theta_deg", "deg"}, {"two_theta_deg", "deg"}, {"d_nm", "nm"}, {"lam_nm", "nm"}, {"Q_kJmol", "kJ/mol"},
      {"x_mm", "mm"}, {"Eg_eV", "eV"}, {"EF_minus_Ei_eV", "eV"}, {"EF_eV", "eV"}, {"Ei_offset_meV", "meV"},
      {"W_um", "um"}, {"x_n_um", "um"}, {"x_p_um", "um"}, {"a_c_mm", "mm"}, {"sigma_c_MPa", "MPa"},
      {"sigma_MPa", "MPa"}, {"stress_MPa", "MPa"}, {"elongation_mm", "mm"}, {"diameter_change_um", "um"},
      {"sigma0_MPa", "MPa"}, {"k_MPa_sqrt_um", "MPa*um^(1/2)"}, {"k_MPa_sqrt_m", "MPa*m^(1/2)"},
      {"yield_target_MPa", "MPa"}, {"G_GPa", "GPa"}, {"K_GPa", "GPa"}, {"lame_GPa", "GPa"}, {"yield_MPa", "MPa"},
      {"Ur_MJ_m3", "MJ/m^3"}, {"phi_deg", "deg"}, {"lambda_deg", "deg"}, {"tau_R_MPa", "MPa"}, {"K_MPa", "MPa"},
      {"stress_target_MPa", "MPa"}, {"toughness_MJ_m3", "MJ/m^3"}, {"uts_MPa", "MPa"}, {"true_stress_MPa", "MPa"},
      {"E_GPa", "GPa"}, {"intercept_MPa", "MPa"}, {"m_avg_g_mol", "g/mol"}, {"repeat_unit_g_mol", "g/mol"},
      {"sigma_t_MPa", "MPa"}, {"r_rms_nm", "nm"}, {"contour_nm", "nm"}, {"G_MPa", "MPa"}, {"dL_mm", "mm"},
      {"dV_cm3", "cm^3"}, {"dV_exact_cm3", "cm^3"}, {"dGv_MJ_m3", "MJ/m^3"}, {"r_star_nm", "nm"},
      {"dG_star_eV", "eV"},
      // Units a name spells in words.
      {"t_hours", "h"}, {"t_r2_hours", "h"}, {"volume_change_percent", "%"}, {"crystallinity_percent", "%"},
      // A flux counted per hour, ratios, logarithms, fractions, counts and texts.
      {"J_per_hour", ""}, {"LMP_thousands", ""}, {"log10_t_hours", ""}, {"log10_t2_hours", ""},
      {"fiber_load_fraction", ""}, {"aspect_ratio", ""}, {"atoms_per_cell", ""}, {"c_over_a", ""},
      {"crystal_system", ""}, {"log10_Nv", ""}, {"r_squared", ""}, {"N_values", ""}, {"N_last", ""},
      {"N_first", ""}, {"F_over_f", ""}, {"F2_over_f2", ""}, {"log10_D", ""}, {"Q_over_RT", ""}, {"log10_D0", ""},
      {"log10_D_target", ""}, {"log10_n", ""}, {"log10_p", ""}, {"carrier_type", ""}, {"log10_ni", ""},
      {"log10_Nc", ""}, {"P_failure", ""}, {"P_survival", ""}, {"axial_strain", ""}, {"lateral_strain", ""},
      {"max_schmid_factor", ""}, {"active_systems", ""}, {"yield_strain", ""}, {"schmid_factor", ""},
      {"fracture_strain", ""}, {"true_strain", ""}, {"W_primary", ""}, {"W_eutectic", ""}, {"W_alpha_total", ""},
      {"W_beta_total", ""}, {"primary_phase", ""}, {"W_proeutectoid", ""}, {"W_pearlite", ""},
      {"W_ferrite_total", ""}, {"W_cementite_total", ""}, {"proeutectoid_phase", ""}, {"fraction_of_elastic", ""},
      {"C_n", ""}, {"Cv_over_3R", ""}, {"log10_k", ""}, {"t_half", ""}, {"t_target", ""},
  };
  const Catalog& catalog = catalog_for(0);
  std::vector<std::string> keys;
  for (const auto& [key, cap] : catalog.caps)
    if (cap.kind == "procedure") keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys.size(), 88u);

  const auto number = [](const std::string& text) { return std::strtod(text.c_str(), nullptr); };
  size_t with_unit = 0, by_sibling = 0, by_meaning = 0;
  for (const std::string& key : keys) {
    std::optional<CapabilityForm> form = capability_form(key);
    ASSERT_TRUE(form) << key;
    ComputeResult result = run_request(ours(), *form).first;
    ASSERT_TRUE(result.solved) << key << ": " << result.message;
    for (const OutputRow& row : result.rows) {
      const std::string where = key + " " + row.name;
      EXPECT_EQ(row.copy_unit, row.unit) << where;  // shown as copied
      if (!row.unit.empty() && !expected.contains(row.name)) continue;
      if (row.name.find('_') == std::string::npos) {
        EXPECT_EQ(row.copy_unit, "") << where;
        continue;
      }
      auto want = expected.find(row.name);
      ASSERT_NE(want, expected.end()) << where << " is missing from the table";
      EXPECT_EQ(row.copy_unit, want->second) << where;
      if (row.copy_unit.empty()) continue;
      ++with_unit;
      zy::eng::MessageOr<zy::eng::Unit> unit = zy::eng::parse_unit(row.copy_unit);
      ASSERT_TRUE(unit.ok()) << where << ": " << row.copy_unit;

      const OutputRow* sibling = nullptr;
      for (const OutputRow& other : result.rows)
        if (!other.unit.empty() && row.name.starts_with(other.name + "_") &&
            (sibling == nullptr || other.name.size() > sibling->name.size()))
          sibling = &other;
      if (sibling != nullptr) {
        ++by_sibling;
        zy::eng::MessageOr<zy::eng::Unit> si = zy::eng::parse_unit(sibling->unit);
        ASSERT_TRUE(si.ok()) << where << ": " << sibling->unit;
        EXPECT_EQ(unit->dims, si->dims) << where << " beside " << sibling->name;
        const double mine = number(row.full) * unit->factor, theirs = number(sibling->full) * si->factor;
        EXPECT_LE(std::abs(mine - theirs), 1e-9 * std::abs(theirs)) << where << " beside " << sibling->name;
        continue;
      }
      // The meaning up to a remark after ";" ("... in MPa; present only when ...").
      const std::string meaning = row.label.substr(0, row.label.find(';'));
      const size_t in = meaning.rfind(" in ");
      if (in == std::string::npos) continue;
      zy::eng::MessageOr<zy::eng::Unit> named = zy::eng::parse_unit(meaning.substr(in + 4));
      if (!named.ok()) continue;
      ++by_meaning;
      EXPECT_EQ(unit->dims, named->dims) << where << ": " << row.label;
      EXPECT_NEAR(unit->factor / named->factor, 1.0, 1e-12) << where << ": " << row.label;
    }
  }
  // How many rows each check covered on this model. The rest (angles in degrees, the
  // stresses and volumes whose meaning names no unit) are held by the table alone.
  EXPECT_EQ(with_unit, 89u);
  EXPECT_EQ(by_sibling, 46u);
  EXPECT_EQ(by_meaning, 24u);

  // Two display units of one quantity: the Hall-Petch slope per root micrometre and per
  // root metre.
  std::optional<CapabilityForm> hall_petch = capability_form("hall_petch");
  ASSERT_TRUE(hall_petch);
  std::map<std::string, double> si;
  for (const OutputRow& row : run_request(ours(), *hall_petch).first.rows)
    if (!row.copy_unit.empty()) si[row.name] = number(row.full) * zy::eng::parse_unit(row.copy_unit)->factor;
  ASSERT_TRUE(si.contains("k_MPa_sqrt_um") && si.contains("k_MPa_sqrt_m"));
  EXPECT_NEAR(si["k_MPa_sqrt_um"] / si["k_MPa_sqrt_m"], 1.0, 1e-9);

  // The value the report wanted: the critical stress with its unit, beside the one in Pa.
  std::optional<CapabilityForm> griffith = capability_form("griffith_critical_stress");
  ASSERT_TRUE(griffith);
  ComputeResult solved = run_request(ours(), *griffith).first;
  std::map<std::string, std::string> copied;
  for (const OutputRow& row : solved.rows) copied[row.name] = copied_value(row.full, row.copy_unit);
  EXPECT_EQ(copied, (std::map<std::string, std::string>{{"sigma_c", "162345491.394 Pa"},
                                                        {"sigma_c_MPa", "162.345491394 MPa"}}));
}

// A placeholder of a number whose unit only its name spells gets that unit, unless the
// template writes one there itself, in symbols or in words.
TEST(RequestBridge, ExplanationsWriteTheUnitANameSpells) {
  const std::vector<std::pair<std::string, std::string>> named = {
      {"a_nm", "nm"}, {"rho_gcc", "g/cm^3"}, {"t_hours", "h"}, {"phi_deg", "deg"}, {"x_pct", "%"}};
  struct Case {
    const char* templ;
    const char* want;
  } cases[] = {
      {"the lattice parameter is {out:a_nm}.", "the lattice parameter is {out:a_nm} nm."},
      {"{val:a_nm}, then {out:a_nm}", "{val:a_nm} nm, then {out:a_nm} nm"},
      {"{out:a_nm} nm and {out:a_nm} nanometres", "{out:a_nm} nm and {out:a_nm} nanometres"},
      {"{out:rho_gcc} in grams per cubic centimeter", "{out:rho_gcc} in grams per cubic centimeter"},
      {"{out:rho_gcc} g/cm^3.", "{out:rho_gcc} g/cm^3."},
      {"that is {out:t_hours} hours.", "that is {out:t_hours} hours."},
      {"after {out:t_hours}, the end", "after {out:t_hours} h, the end"},
      {"{out:phi_deg}\u00B0 between", "{out:phi_deg}\u00B0 between"},
      {"{out:x_pct}% and {out:x_pct} of it", "{out:x_pct}% and {out:x_pct} % of it"},
      // Inputs, other outputs, and what is no placeholder stay as written.
      {"{in:a_nm} and {out:rho} {unit:a_nm} {out:a_nm", "{in:a_nm} and {out:rho} {unit:a_nm} {out:a_nm"},
      {"{ {out:a_nm}}", "{ {out:a_nm} nm}"},
  };
  for (const Case& c : cases) EXPECT_EQ(with_named_units(c.templ, named), c.want) << c.templ;

  // Every worked example: the unit is written once, never twice.
  const Catalog& catalog = catalog_for(0);
  size_t named_in_text = 0;
  for (const auto& [key, cap] : catalog.caps) {
    std::optional<CapabilityForm> form = capability_form(key);
    ASSERT_TRUE(form) << key;
    ComputeResult result = run_request(ours(), *form).first;
    if (!result.explanation) continue;
    for (const OutputRow& row : result.rows) {
      if (row.unit.empty() || row.name.find('_') == std::string::npos) continue;
      // As the explanation spells a value for reading.
      const std::string once = zy::eng::display_text(zy::eng::display_value(row.shown, row.unit));
      const std::string unit = zy::eng::display_unit(row.unit);
      EXPECT_EQ(result.explanation->find(once + " " + unit), std::string::npos) << key << ": " << *result.explanation;
      named_in_text += result.explanation->find(once) != std::string::npos;
    }
  }
  EXPECT_GT(named_in_text, 10u);

  // The report's case: the lattice parameter "is 0.362039" now says in what.
  std::optional<CapabilityForm> density = capability_form("theoretical_density");
  ASSERT_TRUE(density);
  ComputeResult solved = run_request(ours(), *density).first;
  ASSERT_TRUE(solved.explanation);
  EXPECT_NE(solved.explanation->find("lattice parameter is 0.362039 nm."), std::string::npos) << *solved.explanation;
  EXPECT_NE(solved.explanation->find("density is 8895.28 kg/m\u00B3, that is 8.89528 g/cm\u00B3,"), std::string::npos)
      << *solved.explanation;
}

// Every capability's page: each unit box starts at the unit its documented question
// writes for the input (nm, g/mol, MPa, degC), the worked example is prefilled in it, and
// so prefilled it solves to the very values the documented question gives when asked.
// Where a worked example's explanation still reads as a program writes it: a Greek letter
// spelt out ("sin theta"), a hyphen for a minus sign ("1 - exp(-k t)"), "degrees" after an
// angle's number. Nothing when it reads as a textbook prints it.
std::string program_spelling(const std::string& text) {
  auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
  static const char* const kGreek[] = {"alpha", "beta", "gamma", "delta", "epsilon", "eps",   "zeta",
                                       "eta",   "theta", "kappa", "lambda", "lam",     "mu",    "nu",
                                       "xi",    "rho",  "sigma", "tau",   "phi",     "chi",   "psi", "omega"};
  for (size_t i = 0; i < text.size(); ++i) {
    if (letter(text[i]) && (i == 0 || !letter(text[i - 1]))) {
      size_t end = i;
      while (end < text.size() && letter(text[end])) ++end;
      const std::string word = text.substr(i, end - i);
      for (const char* g : kGreek)
        if (word == g) return "the Greek letter spelt out: " + word;
      i = end - 1;
    }
  }
  for (const char* minus : {" - ", "(-", "[-", "(1-"})
    if (text.find(minus) != std::string::npos) return std::string("a hyphen as a minus sign: ") + minus;
  for (size_t at = text.find(" -"); at != std::string::npos; at = text.find(" -", at + 1))
    if (at + 2 < text.size() && std::isalnum(static_cast<unsigned char>(text[at + 2])))
      return "a hyphen as a minus sign before a symbol";
  for (size_t at = text.find(" degrees"); at != std::string::npos; at = text.find(" degrees", at + 1)) {
    const bool after_number = at > 0 && (std::isdigit(static_cast<unsigned char>(text[at - 1])) ||
                                         text.substr(0, at).ends_with("\u00B0"));
    if (after_number && text.compare(at, 11, " degrees of") != 0) return "\"degrees\" after an angle";
  }
  return {};
}

TEST(RequestBridge, ProgramSpellingsAreFound) {
  EXPECT_EQ(program_spelling("the path difference 2d sin \u03B8 equals n\u03BB"), "");
  EXPECT_NE(program_spelling("the path difference 2d sin theta"), "");
  EXPECT_EQ(program_spelling("4 degrees of freedom, least-squares, X-rays, the Fe-C diagram"), "");
  EXPECT_NE(program_spelling("y = 1 - exp(-k t)"), "");
  EXPECT_NE(program_spelling("raised to -n."), "");
  EXPECT_NE(program_spelling("the factor 1/(1-2\u03BD)"), "");
  EXPECT_NE(program_spelling("the stress is -116.4 MPa"), "");
  EXPECT_EQ(program_spelling("y = 1 \u2212 exp(\u2212k t), at \u221220 \u00B0C"), "");
  EXPECT_NE(program_spelling("the angle is 21.6805 degrees."), "");
  EXPECT_NE(program_spelling("the angle is 21.6805\u00B0 degrees."), "");
}

// Every worked example's "What this means" reads as a textbook prints it.
TEST(RequestBridge, WorkedExampleExplanationsReadAsATextbookWrites) {
  const Catalog& catalog = catalog_for(0);
  size_t explained = 0;
  for (const auto& [key, cap] : catalog.caps) {
    std::optional<CapabilityForm> form = capability_form(key);
    ASSERT_TRUE(form) << key;
    const ComputeResult result = run_request(ours(), *form).first;
    if (!result.explanation) continue;
    ++explained;
    EXPECT_EQ(program_spelling(*result.explanation), "") << key << ": " << *result.explanation;
    if (key == "bragg_angle") {
      EXPECT_NE(result.explanation->find("the path difference 2d sin \u03B8 to equal a whole number n of wavelengths, "
                                         "which for the chosen order fixes the Bragg angle at 21.6805\u00B0. A "
                                         "diffractometer records the reflection at twice that angle, 43.3609\u00B0,"),
                std::string::npos)
          << *result.explanation;
    }
    if (key == "avrami_kinetics") {
      EXPECT_NE(result.explanation->find("y = 1 \u2212 exp(\u2212k t\u207F) when ln(\u2212ln(1 \u2212 y)) plotted"),
                std::string::npos)
          << *result.explanation;
    }
    // Compositions in weight percent are quoted in it.
    if (key == "lever_rule") {
      EXPECT_NE(result.explanation->find("The overall composition 35 wt% lies on the tie line between the phase "
                                         "compositions 31.5 wt% and 42.5 wt%."),
                std::string::npos)
          << *result.explanation;
    }
    // Cell angles the capability measures in degrees carry their degree sign.
    if (key == "angle_between_planes") {
      EXPECT_NE(result.explanation->find("interaxial angles 90\u00B0, 90\u00B0, and 90\u00B0."), std::string::npos)
          << *result.explanation;
    }
  }
  EXPECT_GT(explained, 60u);
}

TEST(RequestBridge, WorkedExamplesInTheDocumentedUnitsSolveAsTheirQuestions) {
  const Catalog& catalog = catalog_for(0);
  const zy::eng::ModelData& data = ours().model().data;
  size_t keys = 0, in_documented_unit = 0, converted = 0, same_values = 0;
  for (const auto& [key, cap] : catalog.caps) {
    if (cap.kind == "formula") continue;  // no documented question: its page starts in SI units
    ++keys;
    // The documented question's form in the package: its inputs with their units.
    const zy::json::Value* inputs = nullptr;
    for (const zy::json::Value& f : data.forms)
      if (f.find("q") && f.find("q")->text() == cap.question && f.find("key")->text() == key) inputs = f.find("inputs");
    ASSERT_NE(inputs, nullptr) << key << ": " << cap.question;
    std::optional<CapabilityForm> form = capability_form(key);
    ASSERT_TRUE(form) << key;
    for (const FormRow& row : form->rows) {
      EXPECT_EQ(row.unit, row.example_unit) << key << " " << row.name;
      EXPECT_EQ(row.value, row.example_value) << key << " " << row.name;
      const zy::json::Value* stated = inputs->find(row.name);
      if (!has_unit_box(row.kind_unit) || row.type != "number" || stated == nullptr || !stated->is_string()) continue;
      const std::string text = stated->text();
      const size_t space = text.find(' ');
      if (space == std::string::npos) continue;
      // As the question writes it, spelt for reading where the unit reader reads both alike.
      const std::string written = text.substr(space + 1);
      EXPECT_TRUE(row.unit == written || row.unit == shown_unit(written)) << key << " " << row.name;
      ++in_documented_unit;
      converted += row.unit != row.kind_unit;
    }

    const ComputeResult prefilled = run_request(ours(), *form).first;
    ASSERT_TRUE(prefilled.solved) << key << ": " << prefilled.message;
    // A value the question states with every digit of a float is shown with the digits
    // the capability documents: the form answers the question stating those.
    std::string question = cap.question;
    for (const FormRow& row : form->rows) {
      const auto example = cap.example.find(row.name);
      if (example == cap.example.end() || example->second.value == row.value) continue;
      const std::string stated = ", " + row.name + " = " + example->second.value;
      const size_t at = question.find(stated);
      const size_t end = at + stated.size();
      if (at != std::string::npos && (end == question.size() || question[end] == ' ' || question[end] == ','))
        question.replace(at, stated.size(), ", " + row.name + " = " + row.value);
    }
    const zy::json::Value reply = zy::ask::ask_question(ours().model(), question);
    const zy::json::Value* answer = reply.find("answer");
    ASSERT_TRUE(answer != nullptr && answer->is_object()) << key << ": " << zy::json::write_compact(reply);
    std::map<std::string, std::string> asked, computed;
    for (const zy::json::Value& triple : answer->find("values")->items())
      asked[triple.items()[0].text()] = full_of(triple.items()[1]);
    for (const OutputRow& row : prefilled.rows) computed[row.name] = row.full;
    if (kExampleIsNotTheQuestion.contains(key)) {
      EXPECT_NE(computed, asked) << key;
      continue;
    }
    EXPECT_EQ(computed, asked) << key << ": " << cap.question;
    ++same_values;
  }
  EXPECT_EQ(keys, 88u);
  EXPECT_EQ(same_values, 88u - kExampleIsNotTheQuestion.size());
  std::printf("inputs in the documented unit: %zu, of them not in SI: %zu\n", in_documented_unit, converted);
  EXPECT_GT(converted, 80u);
}

// A question that asks a procedure's other output (the survival probability of a failure
// probability) has it shown first and marked; asked its primary output, the rows keep
// their order.
TEST(RequestBridge, TheAskedOutputComesFirst) {
  const QuestionAnswer read = read_question(
      "What percentage of the specimens survive a stress of 300 MPa if the Weibull modulus is 10 and the "
      "characteristic strength is 400 MPa?");
  const auto* reading = std::get_if<QuestionReading>(&read);
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->target, "P_survival");
  const struct {
    std::optional<std::string> asked;
    std::vector<std::string> order;
    bool marked;
  } cases[] = {
      {"P_survival", {"P_survival", "P_failure"}, true},
      {"P_failure", {"P_failure", "P_survival"}, false},
      {std::nullopt, {"P_failure", "P_survival"}, false},
  };
  for (const auto& c : cases) {
    std::optional<CapabilityForm> form = capability_form("weibull_failure_probability");
    ASSERT_TRUE(form);
    form->asked = c.asked;
    const ComputeResult result = run_request(ours(), *form).first;
    ASSERT_TRUE(result.solved) << result.message;
    std::vector<std::string> order;
    for (const OutputRow& row : result.rows) order.push_back(row.name);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(result.rows.front().asked, c.marked);
    EXPECT_FALSE(result.rows.back().asked);
  }
}

}  // namespace
}  // namespace qd

namespace qd {
namespace {

// A box the engine cannot read is named as the page shows it: a sentence with a capital,
// the value box and the unit box each quoted for what it holds.
TEST(RequestBridge, RefusedBoxesAreNamedAsThePageShowsThem) {
  struct Case {
    const char* value;
    const char* unit;
    const char* message;
  } cases[] = {
      {"abc", "pm", "Cannot read \u201cabc\u201d as a number for R: write a number such as 0.128, with its unit in the box "
                    "beside it."},
      {"3", "furlongs", "Cannot read the unit \u201cfurlongs\u201d of R: give a unit of length, such as nm."},
  };
  for (const Case& c : cases) {
    std::optional<CapabilityForm> form = capability_form("theoretical_density");
    ASSERT_TRUE(form);
    for (FormRow& row : form->rows)
      if (row.name == "R") {
        row.value = c.value;
        row.unit = c.unit;
      }
    const ComputeResult result = run_request(model_table()[0], *form).first;
    EXPECT_FALSE(result.solved);
    EXPECT_EQ(result.message, c.message) << c.value << " " << c.unit;
  }
}

}  // namespace
}  // namespace qd

namespace qd {
namespace {

// Measurements a question lists with their unit keep it on the page: the box writes it after
// the numbers, and the average and scatter come back in it; typed without one, they have none.
TEST(RequestBridge, AListsUnitReachesTheResultsMeasuredInIt) {
  const QuestionAnswer read = read_question(
      "The yield strengths measured on five specimens were 412, 420, 405, 418 and 415 MPa. Compute the mean and "
      "the standard deviation.");
  const auto* reading = std::get_if<QuestionReading>(&read);
  ASSERT_NE(reading, nullptr);
  const auto input = std::find_if(reading->inputs.begin(), reading->inputs.end(),
                                  [](const ReadInput& in) { return in.name == "measurements"; });
  ASSERT_NE(input, reading->inputs.end());
  EXPECT_EQ(input->value, "412, 420, 405, 418, 415");
  EXPECT_EQ(input->unit, "MPa");

  const struct {
    const char* box;
    const char* unit;
    const char* mean;
  } cases[] = {{"412, 420, 405, 418, 415 MPa", "MPa", "414"},
               {"412, 420, 405, 418, 415", "", "414"},
               {"412 MPa, 0.416 GPa", "MPa", "414"}};
  for (const auto& c : cases) {
    std::optional<CapabilityForm> form = capability_form("measured_value_statistics");
    ASSERT_TRUE(form);
    for (FormRow& row : form->rows)
      if (row.name == "measurements") row.value = c.box;
    const auto [result, request] = run_request(ours(), *form);
    ASSERT_TRUE(result.solved) << c.box << ": " << result.message;
    for (const OutputRow& row : result.rows) EXPECT_EQ(row.unit, c.unit) << c.box << " " << row.name;
    EXPECT_EQ(result.rows.front().shown, c.mean) << c.box;
    // The figures measure the list and its scatter in the same unit, and say so.
    const zy::json::ParseResult figures = zy::json::parse(figure_array_text(ours().model(), request));
    ASSERT_TRUE(figures.ok() && !figures.value->items().empty()) << c.box;
    for (const zy::json::Value& figure : figures.value->items()) {
      const std::string caption = figure.find("caption")->text(), svg = figure.find("svg")->text();
      EXPECT_EQ(caption.find("your the "), std::string::npos) << caption;
      if (*c.unit) {
        EXPECT_NE(caption.find("] MPa."), std::string::npos) << caption;
        EXPECT_NE(svg.find("(MPa)"), std::string::npos) << c.box << ": an axis without the unit";
        EXPECT_EQ(svg.find("any one unit"), std::string::npos) << c.box;
      }
    }
  }
}

}  // namespace
}  // namespace qd
