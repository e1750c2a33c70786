#include "units/symbol_unit.h"

#include <gtest/gtest.h>

#include <vector>

#include "units/unit.h"

namespace zy::eng {
namespace {

TEST(SuffixUnit, ReadsUnitsPowersPerSqrtAndGluedSpellings) {
  struct Case {
    const char* suffix;
    std::optional<std::string> unit;
  } cases[] = {
      {"MPa", "MPa"},
      {"GPa", "GPa"},
      {"eV", "eV"},
      {"deg", "deg"},
      {"nm3", "nm^3"},
      {"MJ_m3", "MJ/m^3"},
      {"g_mol", "g/mol"},
      {"per_nm2", "1/nm^2"},
      {"per_cm3", "1/cm^3"},
      {"MJ_per_m3", "MJ/m^3"},
      {"gcc", "g/cm^3"},
      {"kJmol", "kJ/mol"},
      {"per_gcc", "1/(g/cm^3)"},
      {"kJmol_K", "(kJ/mol)/K"},
      {"MPa_sqrt_um", "MPa*um^(1/2)"},
      {"sqrt_m", "m^(1/2)"},
      {"per_sqrt_s", "1/s^(1/2)"},
      // Units a name spells as words.
      {"hours", "h"},
      {"percent", "%"},
      {"r2_hours", std::nullopt},
      {"per_hours", "1/h"},
      {"sqrt_hours", std::nullopt},
      // No unit: words the unit reader does not know, dangling or doubled operators,
      // empty pieces, a bare power, a root of a power or of a glued unit.
      {"", std::nullopt},
      {"hour", std::nullopt},
      {"per_hour", std::nullopt},
      {"squared", std::nullopt},
      {"c_MPa", std::nullopt},
      {"over_a", std::nullopt},
      {"per", std::nullopt},
      {"nm_per", std::nullopt},
      {"per_per_nm", std::nullopt},
      {"sqrt", std::nullopt},
      {"MPa_sqrt", std::nullopt},
      {"sqrt_sqrt_m", std::nullopt},
      {"sqrt_per_m", std::nullopt},
      {"sqrt_nm3", std::nullopt},
      {"sqrt_gcc", std::nullopt},
      {"3", std::nullopt},
      {"nm__m", std::nullopt},
      {"_nm", std::nullopt},
      {"nm_", std::nullopt},
      {"gcc3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(suffix_unit(c.suffix), c.unit) << c.suffix;
}

// What the texts mean, read back by the unit reader.
TEST(SuffixUnit, TextsReadAsTheUnitsTheySpell) {
  struct Case {
    const char* suffix;
    double factor;
    Dimensions dims;
  } cases[] = {
      {"gcc", 1000.0, Dimensions::of(1, -3, 0)},
      {"kJmol", 1000.0, Dimensions::of(1, 2, -2, 0, 0, -1)},
      {"MJ_m3", 1e6, Dimensions::of(1, -1, -2)},
      {"per_nm2", 1e18, Dimensions::of(0, -2, 0)},
      {"MPa_sqrt_m", 1e6, parse_unit("Pa*m^(1/2)")->dims},
      {"MPa_sqrt_um", 1e3, parse_unit("Pa*m^(1/2)")->dims},
  };
  for (const Case& c : cases) {
    std::optional<std::string> text = suffix_unit(c.suffix);
    ASSERT_TRUE(text) << c.suffix;
    MessageOr<Unit> unit = parse_unit(*text);
    ASSERT_TRUE(unit.ok()) << *text;
    EXPECT_NEAR(unit->factor / c.factor, 1.0, 1e-12) << c.suffix;
    EXPECT_EQ(unit->dims, c.dims) << c.suffix;
  }
}

TEST(SymbolUnit, SuffixAfterASiblingElseTheLongestThatReads) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* symbol;
    Names others;
    std::optional<std::string> unit;
  } cases[] = {
      {"sigma_c_MPa", {}, "MPa"},
      {"E_long_GPa", {"E_long", "E_trans_GPa"}, "GPa"},
      {"rho_gcc", {"rho", "a_nm"}, "g/cm^3"},
      {"V_atom_bcc_nm3", {}, "nm^3"},
      {"toughness_MJ_m3", {}, "MJ/m^3"},
      {"m_avg_g_mol", {}, "g/mol"},
      {"LD_per_nm", {"LD"}, "1/nm"},
      {"two_theta_deg", {"theta_deg"}, "deg"},
      {"k_MPa_sqrt_um", {}, "MPa*um^(1/2)"},
      {"Q_kJmol", {"Q"}, "kJ/mol"},
      // "t" alone is the tonne: the sibling output tells where the name ends.
      {"sigma_t_MPa", {}, "t/MPa"},
      {"sigma_t_MPa", {"sigma_t", "tau"}, "MPa"},
      // The longest sibling first; one whose rest reads as no unit leaves the others.
      {"dV_exact_cm3", {"dV", "dV_exact"}, "cm^3"},
      {"dV_exact_cm3", {"dV"}, "cm^3"},
      {"r_squared", {"r"}, std::nullopt},
      {"log10_D", {"D"}, std::nullopt},
      // A flux per hour is no quantity in 1/h; a logarithm has no unit, whatever its
      // quantity's.
      {"J_per_hour", {"J"}, std::nullopt},
      {"log10_t_hours", {}, std::nullopt},
      {"log10_t2_hours", {"t2_hours"}, std::nullopt},
      {"ln_k", {}, std::nullopt},
      {"t_hours", {"t"}, "h"},
      {"t_r2_hours", {"t_r2"}, "h"},
      {"t_r2_hours", {}, "h"},
      {"volume_change_percent", {}, "%"},
      {"crystallinity_percent", {"crystallinity"}, "%"},
      {"atoms_per_cell", {}, std::nullopt},
      {"c_over_a", {}, std::nullopt},
      // No name before the unit: a symbol is never all suffix.
      {"MPa", {}, std::nullopt},
      {"_MPa", {""}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(symbol_unit(c.symbol, c.others), c.unit) << c.symbol;
}

}  // namespace
}  // namespace zy::eng
