// Course problems written in terse notation, beside those of the course problem set: the asked
// symbol after an arrow with "= ?" ("→ G = ?", "=> M = ?", "-> σ_y = ?"), after a colon
// (": B?"), after an asking verb ("calc v") or before the values it is wanted for ("r* = ?
// for ..."), and physical constants stated beside the values ("k_B = 8.62e-5 eV/K", "h =
// 6.626x10^-34 J·s"), which the model holds itself. Values are python3's from the textbook
// equations, in the unit the answer gives; each row must be answered by its capability with
// that value. Beside them, terse questions that must stay unanswered: a symbol asked that
// the stated values do not give, and constants stated with nothing to use them on.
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

using ms::testing::field;

using Row = ms::testing::SolvedRow;

TEST(CourseTerseNotation, AnsweredByItsCapabilityWithTheTextbookValue) {
  const Row rows[] = {
      // The arrow with "= ?" after the asked symbol, and after a structure.
      {"E = 70 GPa, ν = 0.33 → G = ?", "isotropic_elastic_constants", "G", 26.31578947368421},  // GPa
      {"χ_m = 3.5e-4; H = 2000 A/m => M = ?", "magnetization_relation", "M", 0.7},
      {"d = 20 μm; σ0 = 25 MPa; k_y = 0.5 MPa·m^1/2 -> σ_y = ?", "hall_petch_equation", "sigma_y", 136803398.87498948},
      // A colon, an asking verb, the asked symbol first.
      {"μ_r = 1200, H = 150 A/m: B?", "flux_density_permeability_relation", "B", 0.2261946710584651},
      {"n = 1.6 (glass); calc v", "refractive_index_relation", "v", 187370286.25},
      // Symbols alone, which name no capability by words.
      {"ν = 0.25; ε_z = 1e-3 ⇒ ε_x = ?", "lateral_strain_relation", "eps_x", -0.00025},
      {"r* = ? for ΔH_f = −1.0e9 J/m3, γ = 0.2 J/m2, T_m = 1000 K, ΔT = 100 K", "critical_nucleus_relation", "r", 4e-9},
      // Constants stated beside the values.
      {"T = 1200 K; Q_v = 1.1 eV; N = 6.0e28 m^-3; k_B = 8.62e-5 eV/K. N_v = ?", "vacancy_concentration_relation", "Nv",
       1.4399737673022855e+24},
      {"λ = 400 nm; h = 6.626x10^-34 J·s; c = 3.00x10^8 m/s. E = ?", "photon_energy_wavelength_relation", "E",
       4.966114642872322e-19},
      {"D0 = 2.3e-5 m²/s; Qd = 148 kJ/mol; T = 900 °C; R = 8.314 J/mol-K. D = ?", "arrhenius_diffusivity", "D",
       5.917514232130204e-12},
  };
  ms::testing::expect_solved(rows);
}

TEST(CourseTerseNotation, SymbolsTheValuesDoNotGiveStayUnanswered) {
  for (const char* question : {
           // R asked beside a lattice parameter is no Burgers vector, whatever follows the structure.
           "a = 0.2866 nm; BCC ⇒ R = ?",
           "a = 0.3165 nm, BCC => R = ?",
           // A constant alone states nothing to use it on.
           "k = 8.62e-5 eV/K; T = 1000 K → N_v = ?",
           "c = 3e8 m/s → λ = ?",
           // A thermal stress without its expansion coefficient.
           "E = 200 GPa; ΔT = 50 K → σ = ?",
           // Symbols of no formula.
           "x = 3 → y = ?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
