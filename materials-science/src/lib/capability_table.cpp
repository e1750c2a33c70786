/*
 * Keeps the fixed table of materials-science calculations, finds one by its key and runs it on the
 * caller's named inputs. make_table checks the rows while the program is compiled, and
 * capability_table hands them out as a read-only view. find_capability turns a key into a row,
 * through a hashed index for this table and by binary search for another one. dispatch_capability
 * then lines the given inputs up with the row's, calls the body and passes its result to the
 * check. The table never changes at run time; the index is built once, at the first lookup of a
 * non-empty key, and clear_range_flags resets state kept elsewhere before each body runs.
 */
#include "lib/capability_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "procedures/common/check.h"
#include "procedures/common/out_of_range.h"
#include "procedures/composites/composite_rule_of_mixtures.h"
#include "procedures/composites/critical_fiber_length.h"
#include "procedures/crystal/angle_between_directions.h"
#include "procedures/crystal/angle_between_directions_cubic.h"
#include "procedures/crystal/angle_between_planes.h"
#include "procedures/crystal/atomic_packing_factor.h"
#include "procedures/crystal/ceramic_density.h"
#include "procedures/crystal/cubic_lattice_parameter.h"
#include "procedures/crystal/hcp_cell_density.h"
#include "procedures/crystal/lattice_parameter_from_density.h"
#include "procedures/crystal/linear_density.h"
#include "procedures/crystal/miller_bravais_direction.h"
#include "procedures/crystal/miller_bravais_to_three_index.h"
#include "procedures/crystal/miller_indices_from_intercepts.h"
#include "procedures/crystal/planar_density.h"
#include "procedures/crystal/polymorphic_volume_change.h"
#include "procedures/crystal/radius_ratio_coordination.h"
#include "procedures/crystal/space_group.h"
#include "procedures/crystal/theoretical_density.h"
#include "procedures/crystal/unit_cell_volume.h"
#include "procedures/defects/burgers_vector.h"
#include "procedures/defects/interstitial_site_size.h"
#include "procedures/defects/vacancy_concentration.h"
#include "procedures/defects/vacancy_formation_energy_fit.h"
#include "procedures/diffraction/allowed_reflections_cubic.h"
#include "procedures/diffraction/bragg_angle.h"
#include "procedures/diffraction/bragg_spacing.h"
#include "procedures/diffraction/bragg_wavelength.h"
#include "procedures/diffraction/cubic_reflection_angle.h"
#include "procedures/diffraction/d_spacing_cubic.h"
#include "procedures/diffraction/d_spacing_hexagonal.h"
#include "procedures/diffraction/d_spacing_orthorhombic.h"
#include "procedures/diffraction/d_spacing_tetragonal.h"
#include "procedures/diffraction/d_spacing_triclinic.h"
#include "procedures/diffraction/structure_factor_cubic.h"
#include "procedures/diffusion/arrhenius_diffusivity.h"
#include "procedures/diffusion/diffusion_arrhenius_fit.h"
#include "procedures/diffusion/diffusion_depth_of_concentration.h"
#include "procedures/diffusion/diffusion_time_to_concentration.h"
#include "procedures/diffusion/fick_first_law_flux.h"
#include "procedures/diffusion/fick_second_law_concentration.h"
#include "procedures/electronic/band_gap_from_conductivity.h"
#include "procedures/electronic/extrinsic_carrier_concentration.h"
#include "procedures/electronic/fermi_energy_free_electron.h"
#include "procedures/electronic/intrinsic_carrier_concentration.h"
#include "procedures/electronic/pn_junction_built_in_potential.h"
#include "procedures/fracture/critical_crack_length.h"
#include "procedures/fracture/fracture_critical_stress.h"
#include "procedures/fracture/griffith_critical_stress.h"
#include "procedures/fracture/weibull_design_stress.h"
#include "procedures/fracture/weibull_failure_probability.h"
#include "procedures/fracture/weibull_modulus_fit.h"
#include "procedures/mechanical/creep_parameters_fit.h"
#include "procedures/mechanical/elastic_deformation_of_a_rod.h"
#include "procedures/mechanical/hall_petch.h"
#include "procedures/mechanical/isotropic_elastic_constants.h"
#include "procedures/mechanical/larson_miller_parameter.h"
#include "procedures/mechanical/max_schmid_factor.h"
#include "procedures/mechanical/measured_value_statistics.h"
#include "procedures/mechanical/modulus_of_resilience.h"
#include "procedures/mechanical/offset_yield_strength.h"
#include "procedures/mechanical/schmid_factor.h"
#include "procedures/mechanical/strain_hardening_exponent.h"
#include "procedures/mechanical/tensile_toughness.h"
#include "procedures/mechanical/thermal_stress.h"
#include "procedures/mechanical/true_stress_and_strain.h"
#include "procedures/mechanical/youngs_modulus_from_data.h"
#include "procedures/phase/atomic_to_weight_percent.h"
#include "procedures/phase/eutectic_microconstituents.h"
#include "procedures/phase/gibbs_phase_rule.h"
#include "procedures/phase/iron_carbon_microconstituents.h"
#include "procedures/phase/lever_rule.h"
#include "procedures/phase/weight_to_atomic_percent.h"
#include "procedures/polymers/copolymer_degree_of_polymerization.h"
#include "procedures/polymers/degree_of_polymerization.h"
#include "procedures/polymers/kelvin_voigt_creep.h"
#include "procedures/polymers/maxwell_stress_relaxation.h"
#include "procedures/polymers/molecular_weight_averages.h"
#include "procedures/polymers/polymer_chain_dimensions.h"
#include "procedures/polymers/polymer_crystallinity.h"
#include "procedures/polymers/rubber_elasticity.h"
#include "procedures/thermal/debye_heat_capacity.h"
#include "procedures/thermal/einstein_heat_capacity.h"
#include "procedures/thermal/linear_thermal_expansion.h"
#include "procedures/thermal/volumetric_thermal_expansion.h"
#include "procedures/thermal/wiedemann_franz.h"
#include "procedures/transformations/avrami_kinetics.h"
#include "procedures/transformations/homogeneous_nucleation.h"
#include "py/json_border.h"

namespace ms {

namespace {

// Room for every capability of the model; the table below holds the ones that exist.
inline constexpr size_t kTableCapacity = 96;

// A fixed array with a fill count, because the table has to be a compile-time constant and so
// cannot own heap memory. Rows from count onwards stay default-constructed, with an empty key and
// null function pointers, so a reader must stop at count and not at rows.size().
struct Table {
  std::array<CapabilityRow, kTableCapacity> rows{};
  size_t count = 0;
};

// Copies the listed rows in order and enforces the table's rules. Since kTable is constexpr, this
// runs in the compiler, and reaching a throw stops the build instead of raising anything at run
// time. It does not compare a row's input list with its body's parameters: body<> tests the count
// on each call, and an order that differs from the parameters goes unnoticed, handing values to
// the wrong ones.
constexpr Table make_table(std::initializer_list<CapabilityRow> rows) {
  Table t;
  // Tested before the loop, which writes to rows without a bound check of its own. When the list
  // outgrows the array, kTableCapacity is the number to raise; KeyIndex::kSlots must stay well
  // above it.
  if (rows.size() > kTableCapacity) throw "the capability table is full";
  for (const CapabilityRow& r : rows) {
    // Strictly less, so an equal key is refused along with a misplaced one. Comparison is by bytes
    // and a prefix comes first: angle_between_directions must stand before
    // angle_between_directions_cubic. The binary search in find_capability relies on this order,
    // and the count test keeps the first row from being compared with a row before it.
    if (t.count > 0 && !(t.rows[t.count - 1].key < r.key)) throw "capability rows must be sorted by key, each once";
    t.rows[t.count++] = r;
  }
  return t;
}

// One row per capability, in key order.
constexpr Table kTable = make_table({
    row("allowed_reflections_cubic", body<allowed_reflections_cubic>, check_by_recomputation,
        {required("structure"), optional("count", 6)}),
    row("angle_between_directions", body<angle_between_directions>, check_angle_between_directions,
        {required("a"), required("b"), required("c"), required("alpha"), required("beta"), required("gamma"),
         required("u1"), required("v1"), required("w1"), required("u2"), required("v2"), required("w2")}),
    row("angle_between_directions_cubic", body<angle_between_directions_cubic>, check_angle_between_directions_cubic,
        {required("u1"), required("v1"), required("w1"), required("u2"), required("v2"), required("w2")}),
    row("angle_between_planes", body<angle_between_planes>, check_angle_between_planes,
        {required("a"), required("b"), required("c"), required("alpha"), required("beta"), required("gamma"),
         required("h1"), required("k1"), required("l1"), required("h2"), required("k2"), required("l2")}),
    row("arrhenius_diffusivity", body<arrhenius_diffusivity>, check_by_recomputation,
        {required("D0"), required("Q"), required("T")}),
    row("atomic_packing_factor", body<atomic_packing_factor>, check_by_recomputation, {required("structure")}),
    row("atomic_to_weight_percent", body<atomic_to_weight_percent>, check_by_recomputation,
        {required("element1"), required("element2"), required("at1")}),
    row("avrami_kinetics", body<avrami_kinetics>, check_by_recomputation,
        {required("t"), required("y"), optional_none("y_target")}),
    row("band_gap_from_conductivity", body<band_gap_from_conductivity>, check_by_recomputation,
        {required("T"), required("sigma")}),
    row("bragg_angle", body<bragg_angle>, check_by_recomputation, {required("d"), required("lam"), optional("n", 1)}),
    row("bragg_spacing", body<bragg_spacing>, check_by_recomputation,
        {required("lam"), required("theta"), optional("n", 1)}),
    row("bragg_wavelength", body<bragg_wavelength>, check_by_recomputation,
        {required("d"), required("theta"), optional("n", 1)}),
    row("burgers_vector", body<burgers_vector>, check_by_recomputation,
        {required("structure"), required("a")}),
    row("ceramic_density", body<ceramic_density>, check_by_recomputation,
        {required("prototype"), required("rc"), required("ra"), required("Ac"), required("Aa")}),
    row("composite_rule_of_mixtures", body<composite_rule_of_mixtures>, check_by_recomputation,
        {required("Ef"), required("Em"), required("Vf")}),
    row("copolymer_degree_of_polymerization", body<copolymer_degree_of_polymerization>, check_by_recomputation,
        {required("formula1"), required("formula2"), required("f1"), required("Mn")}),
    row("creep_parameters_fit", body<creep_parameters_fit>, check_by_recomputation,
        {required("stress_MPa"), required("T"), required("rate")}),
    row("critical_crack_length", body<critical_crack_length>, check_by_recomputation,
        {required("K_IC"), required("sigma"), optional("Y", 1.0)}),
    row("critical_fiber_length", body<critical_fiber_length>, check_by_recomputation,
        {required("sigma_f"), required("d"), required("tau_c")}),
    row("cubic_lattice_parameter", body<cubic_lattice_parameter>, check_by_recomputation,
        {required("structure"), required("R")}),
    row("cubic_reflection_angle", body<cubic_reflection_angle>, check_by_recomputation,
        {required("a"), required("h"), required("k"), required("l"), required("lam")}),
    row("d_spacing_cubic", body<d_spacing_cubic>, check_d_spacing_cubic,
        {required("a"), required("h"), required("k"), required("l")}),
    row("d_spacing_hexagonal", body<d_spacing_hexagonal>, check_d_spacing_hexagonal,
        {required("a"), required("c"), required("h"), required("k"), required("l"), optional_none("i")}),
    row("d_spacing_orthorhombic", body<d_spacing_orthorhombic>, check_d_spacing_orthorhombic,
        {required("a"), required("b"), required("c"), required("h"), required("k"), required("l")}),
    row("d_spacing_tetragonal", body<d_spacing_tetragonal>, check_d_spacing_tetragonal,
        {required("a"), required("c"), required("h"), required("k"), required("l")}),
    row("d_spacing_triclinic", body<d_spacing_triclinic>, check_d_spacing_triclinic,
        {required("a"), required("b"), required("c"), required("alpha"), required("beta"), required("gamma"),
         required("h"), required("k"), required("l")}),
    row("debye_heat_capacity", body<debye_heat_capacity>, check_by_recomputation,
        {required("theta_D"), required("T")}),
    row("degree_of_polymerization", body<degree_of_polymerization>, check_by_recomputation,
        {required("formula"), required("Mn")}),
    row("diffusion_arrhenius_fit", body<diffusion_arrhenius_fit>, check_by_recomputation,
        {required("T"), required("D"), optional_none("T_target")}),
    row("diffusion_depth_of_concentration", body<diffusion_depth_of_concentration>, check_by_recomputation,
        {required("C0"), required("Cs"), required("Cx"), required("D"), required("t")}),
    row("diffusion_time_to_concentration", body<diffusion_time_to_concentration>, check_by_recomputation,
        {required("C0"), required("Cs"), required("Cx"), required("x"), required("D")}),
    row("einstein_heat_capacity", body<einstein_heat_capacity>, check_by_recomputation,
        {required("theta_E"), required("T")}),
    row("elastic_deformation_of_a_rod", body<elastic_deformation_of_a_rod>, check_by_recomputation,
        {required("F"), required("d0"), required("l0"), required("E"), required("nu")}),
    row("eutectic_microconstituents", body<eutectic_microconstituents>, check_by_recomputation,
        {required("C0"), optional_none("C_alpha"), required("C_E"), optional_none("C_beta")}),
    row("extrinsic_carrier_concentration", body<extrinsic_carrier_concentration>, check_by_recomputation,
        {required("Nd"), required("Na"), required("ni"), optional_none("T")}),
    row("fermi_energy_free_electron", body<fermi_energy_free_electron>, check_by_recomputation,
        {required("rho"), required("A"), required("valence")}),
    row("fick_first_law_flux", body<fick_first_law_flux>, check_by_recomputation,
        {required("D"), required("C1"), required("C2"), required("x1"), required("x2")}),
    row("fick_second_law_concentration", body<fick_second_law_concentration>, check_by_recomputation,
        {required("C0"), required("Cs"), required("x"), required("D"), required("t")}),
    row("fracture_critical_stress", body<fracture_critical_stress>, check_by_recomputation,
        {required("K_IC"), required("a"), optional("Y", 1.0)}),
    row("gibbs_phase_rule", body<gibbs_phase_rule>, check_by_recomputation,
        {required("C"), required("P"), optional("pressure", "variable")}),
    row("griffith_critical_stress", body<griffith_critical_stress>, check_by_recomputation,
        {required("E"), required("gamma_s"), required("a")}),
    row("hall_petch", body<hall_petch>, check_by_recomputation,
        {required("d_um"), required("yield_MPa"), optional_none("d_target_um")}),
    row("hcp_cell_density", body<hcp_cell_density>, check_by_recomputation,
        {required("a"), required("c"), required("A")}),
    row("homogeneous_nucleation", body<homogeneous_nucleation>, check_by_recomputation,
        {required("gamma"), required("dHf"), required("Tm"), required("T")}),
    row("interstitial_site_size", body<interstitial_site_size>, check_by_recomputation,
        {required("structure"), required("site"), required("R")}),
    row("intrinsic_carrier_concentration", body<intrinsic_carrier_concentration>, check_by_recomputation,
        {required("Eg"), required("T"), optional("me", 1.0), optional("mh", 1.0)}),
    row("iron_carbon_microconstituents", body<iron_carbon_microconstituents>, check_by_recomputation,
        {required("C0"), optional_none("mass")}),
    row("isotropic_elastic_constants", body<isotropic_elastic_constants>, check_by_recomputation,
        {required("E"), required("nu")}),
    row("kelvin_voigt_creep", body<kelvin_voigt_creep>, check_by_recomputation,
        {required("sigma0"), required("E"), required("eta"), required("t")}),
    row("larson_miller_parameter", body<larson_miller_parameter>, check_by_recomputation,
        {required("T"), required("t_r"), optional("C", 20.0), optional_none("T2")}),
    row("lattice_parameter_from_density", body<lattice_parameter_from_density>, check_by_recomputation,
        {required("structure"), required("rho"), required("A")}),
    row("lever_rule", body<lever_rule>, check_by_recomputation,
        {required("C0"), required("C1"), required("C2"), optional_none("mass")}),
    row("linear_density", body<linear_density>, check_by_recomputation,
        {required("structure"), required("u"), required("v"), required("w"), required("a")}),
    row("linear_thermal_expansion", body<linear_thermal_expansion>, check_by_recomputation,
        {required("alpha"), required("L0"), required("dT")}),
    row("max_schmid_factor", body<max_schmid_factor>, check_by_recomputation,
        {required("structure"), required("load"), optional_none("tau_crss")}),
    row("maxwell_stress_relaxation", body<maxwell_stress_relaxation>, check_by_recomputation,
        {required("sigma0"), required("E"), required("eta"), required("t")}),
    row("measured_value_statistics", body<measured_value_statistics>, check_by_recomputation,
        {required("measurements")}),
    row("miller_bravais_direction", body<miller_bravais_direction>, check_miller_bravais_direction,
        {required("U"), required("V"), required("W")}),
    row("miller_bravais_to_three_index", body<miller_bravais_to_three_index>, check_miller_bravais_to_three_index,
        {required("u"), required("v"), required("t"), required("w")}),
    row("miller_indices_from_intercepts", body<miller_indices_from_intercepts>, check_miller_indices_from_intercepts,
        {required("x"), required("y"), required("z")}),
    row("modulus_of_resilience", body<modulus_of_resilience>, check_by_recomputation,
        {required("sy"), required("E")}),
    row("molecular_weight_averages", body<molecular_weight_averages>, check_by_recomputation,
        {required("M"), required("fraction"), optional("basis", "number")}),
    row("offset_yield_strength", body<offset_yield_strength>, check_by_recomputation,
        {required("strain"), required("stress"), required("E"), optional("offset", 0.002)}),
    row("planar_density", body<planar_density>, check_by_recomputation,
        {required("structure"), required("h"), required("k"), required("l"), required("a")}),
    row("pn_junction_built_in_potential", body<pn_junction_built_in_potential>, check_by_recomputation,
        {required("Na"), required("Nd"), required("ni"), required("T"), optional_none("eps_r")}),
    row("polymer_chain_dimensions", body<polymer_chain_dimensions>, check_by_recomputation,
        {required("n"), required("l"), optional("theta", 109.47)}),
    row("polymer_crystallinity", body<polymer_crystallinity>, check_by_recomputation,
        {required("rho_s"), required("rho_c"), required("rho_a")}),
    row("polymorphic_volume_change", body<polymorphic_volume_change>, check_by_recomputation,
        {required("R_bcc"), required("R_fcc")}),
    row("radius_ratio_coordination", body<radius_ratio_coordination>, check_by_recomputation,
        {required("rc"), required("ra")}),
    row("rubber_elasticity", body<rubber_elasticity>, check_by_recomputation,
        {required("rho"), required("Mc"), required("T"), required("stretch")}),
    row("schmid_factor", body<schmid_factor>, check_by_recomputation,
        {required("load"), required("plane"), required("direction"), optional_none("sigma"),
         optional_none("tau_crss")}),
    row("space_group", body<space_group>, check_by_recomputation, {required("structure")}),
    row("strain_hardening_exponent", body<strain_hardening_exponent>, check_by_recomputation,
        {required("true_strain"), required("true_stress"), optional_none("strain_target")}),
    row("structure_factor_cubic", body<structure_factor_cubic>, check_structure_factor_cubic,
        {required("structure"), required("h"), required("k"), required("l")}),
    row("tensile_toughness", body<tensile_toughness>, check_by_recomputation,
        {required("strain"), required("stress")}),
    row("theoretical_density", body<theoretical_density>, check_by_recomputation,
        {required("structure"), required("A"), required("R")}),
    row("thermal_stress", body<thermal_stress>, check_by_recomputation,
        {required("E"), required("alpha"), required("dT"), optional("constraint", "uniaxial"),
         optional_none("nu")}),
    row("true_stress_and_strain", body<true_stress_and_strain>, check_by_recomputation,
        {required("stress"), required("strain")}),
    row("unit_cell_volume", body<unit_cell_volume>, check_by_recomputation,
        {required("a"), required("b"), required("c"), required("alpha"), required("beta"), required("gamma")}),
    row("vacancy_concentration", body<vacancy_concentration>, check_by_recomputation,
        {required("rho"), required("A"), required("Qv"), required("T")}),
    row("vacancy_formation_energy_fit", body<vacancy_formation_energy_fit>, check_by_recomputation,
        {required("T"), required("fraction")}),
    row("volumetric_thermal_expansion", body<volumetric_thermal_expansion>, check_by_recomputation,
        {required("alpha"), required("V0"), required("dT")}),
    row("weibull_design_stress", body<weibull_design_stress>, check_by_recomputation,
        {required("P_failure"), required("sigma0"), required("m"), optional("V_ratio", 1.0)}),
    row("weibull_failure_probability", body<weibull_failure_probability>, check_by_recomputation,
        {required("sigma"), required("sigma0"), required("m"), optional("V_ratio", 1.0)}),
    row("weibull_modulus_fit", body<weibull_modulus_fit>, check_by_recomputation,
        {required("strengths")}),
    row("weight_to_atomic_percent", body<weight_to_atomic_percent>, check_by_recomputation,
        {required("element1"), required("element2"), required("wt1")}),
    row("wiedemann_franz", body<wiedemann_franz>, check_by_recomputation,
        {required("T"), optional_none("sigma"), optional_none("rho")}),
    row("youngs_modulus_from_data", body<youngs_modulus_from_data>, check_by_recomputation,
        {required("strain"), required("stress")}),
});

}  // namespace

// The view covers the filled rows only, not the whole array. It points at static storage, so it
// stays valid for the whole run, and its address and length are what find_capability recognises
// the built-in table by.
std::span<const CapabilityRow> capability_table() { return {kTable.rows.data(), kTable.count}; }

namespace {

// Every capability call looks its key up, so the built-in table also has a hashed index:
// the length and the first and last eight bytes tell the keys apart at a few loads,
// where a binary search compares a dozen keys byte by byte.
uint64_t key_hash(std::string_view key) {
  // Both words start at zero so that bytes a short key does not fill have a defined value. Without
  // that, the same key could hash differently when the index is built and when it is searched.
  uint64_t head = 0;
  uint64_t tail = 0;
  // Copies at most eight bytes, so a shorter key is not read past its end. memcpy also avoids the
  // alignment and aliasing trouble of reading the characters through a uint64_t pointer. The key
  // must not be empty, since an empty view may hold a null pointer; find_capability returns before
  // hashing one.
  std::memcpy(&head, key.data(), std::min<size_t>(key.size(), 8));
  // For keys of 9 to 15 bytes the two words overlap, which is harmless: hall_petch, ten bytes
  // long, gives the head "hall_pet" and the tail "ll_petch". With eight bytes or fewer the head
  // already holds the whole key and the tail stays zero.
  if (key.size() > 8) std::memcpy(&tail, key.data() + key.size() - 8, 8);
  // Different multipliers keep equal head and tail words from cancelling in the exclusive or. The
  // length separates keys that differ only by trailing zero bytes, which would otherwise fill the
  // head alike. Keys that agree in length and in both ends still get the same hash, so a match
  // always has to be confirmed on the full key.
  const uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ key.size();
  // The caller keeps only the low nine bits, and the low nine bits of a product depend on nothing
  // but the low nine bits of its factors, little more than one byte of the key. The shift folds
  // bits 31 to 39 into that place, and those depend on more of the key's bytes.
  return h ^ (h >> 31);
}

// An open-addressing hash table from key to row number, with collisions resolved by stepping to
// the next slot. Nothing is ever removed from it, so an empty slot proves that a key is absent.
struct KeyIndex {
  // The power of two lets a mask take the place of a remainder, here 511. The slots must also
  // outnumber the rows, because both probing loops end only at a free slot or a match;
  // kTableCapacity, 96, leaves at least 416 of them free.
  static constexpr size_t kSlots = 512;  // a power of two, several times the row count
  // Sixteen signed bits hold any row number below kTableCapacity as well as the -1 marker. The
  // braces set every slot to 0, which is a real row number, so the array is not usable until it
  // has been filled with -1.
  std::array<int16_t, kSlots> row_of{};  // -1 for an empty slot
};

// Builds the index on the first call and returns the same object afterwards. Initialisation of a
// function-local static is thread-safe, so concurrent first lookups wait for one build, and later
// calls only read. It is built at run time because key_hash uses memcpy and is not constexpr.
const KeyIndex& builtin_key_index() {
  static const KeyIndex index = [] {
    KeyIndex built;
    // Must come before the insertions: they take any value of 0 or more for an occupied slot, so
    // with the initial zeros the probing loop would never find a free one.
    built.row_of.fill(-1);
    for (size_t r = 0; r < kTable.count; ++r) {
      // Finds the slot in the same way as find_capability does: same hash, same mask, same step of
      // one with wrap-around from 511 to 0. If either side changes alone, keys that are in the
      // table stop being found.
      size_t slot = key_hash(kTable.rows[r].key) & (KeyIndex::kSlots - 1);
      while (built.row_of[slot] >= 0) slot = (slot + 1) & (KeyIndex::kSlots - 1);
      // No test for an equal key is needed here, as make_table has already refused duplicates. The
      // cast loses nothing, since r stays below 96.
      built.row_of[slot] = static_cast<int16_t>(r);
    }
    return built;
  }();
  return index;
}

}  // namespace

// Gives a pointer into the table that was passed in, so it lives only as long as that table does.
// A table other than the built-in one must be sorted by key in byte order, which is not checked
// here; in an unsorted one a key that is present may be missed.
const CapabilityRow* find_capability(std::span<const CapabilityRow> table, std::string_view key) {
  // Tells the built-in table by address and length, not by content. A copy of it, or a part of it,
  // takes the binary search below and gets the same answers, only without the index.
  if (table.data() == kTable.rows.data() && table.size() == kTable.count) {
    if (key.empty()) return nullptr;
    const KeyIndex& index = builtin_key_index();
    // The loop has no end condition of its own: it stops at the matching row or at the first free
    // slot, and a free slot always exists because there are fewer rows than slots.
    for (size_t slot = key_hash(key) & (KeyIndex::kSlots - 1);; slot = (slot + 1) & (KeyIndex::kSlots - 1)) {
      const int16_t r = index.row_of[slot];
      // Reaching a free slot means the key is absent, since insertion would have used this slot
      // before going further. The test also has to precede the cast to size_t below, which would
      // turn -1 into a huge index.
      if (r < 0) return nullptr;
      // Compares the whole key, because a slot may hold a row with a different key that hashed to
      // the same place or was pushed along from a neighbouring one.
      if (kTable.rows[static_cast<size_t>(r)].key == key) return &kTable.rows[static_cast<size_t>(r)];
    }
  }
  // Finds the first row whose key is not less than the one sought. That is the match if there is
  // one, and otherwise the place where the key would be inserted.
  auto it = std::lower_bound(table.begin(), table.end(), key,
                             [](const CapabilityRow& r, std::string_view k) { return r.key < k; });
  // The end test must come first, as a key greater than all the others leaves nothing to
  // dereference. The equality test is needed for the rest: in a table of bragg_angle and echo,
  // "bragg" lands on bragg_angle and is turned down here.
  if (it == table.end() || it->key != key) return nullptr;
  return &*it;
}

namespace {

// The order of std::string's comparison (bytes as unsigned, then length), byte by byte:
// input symbols are a few bytes long, too short to gain from a library call.
int compare_symbols(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Plain char may be signed, and then a byte such as 0xCE would count as -50 and sort before
    // the ASCII letters. The map and the row's by_symbol put it after them, and a comparison that
    // disagreed with them would make the walk in dispatch_capability skip inputs.
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // The common part is equal, so the shorter symbol comes first: "x" against "xy" gives -1. Only
  // the sign of the result matters to the caller.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

// Merges two sorted sequences. wiedemann_franz lists T, sigma, rho, and in byte order these are T,
// rho, sigma, so by_symbol is {0, 2, 1}. Given T and sigma, the first step matches T into argument
// 0. The second skips T, meets sigma, which is greater than rho, and leaves the default in
// argument 2. The third matches sigma into argument 1.
zy::eng::CapabilityOutcome dispatch_capability(const CapabilityRow& row, const zy::eng::InputMap& inputs) {
  // Both sides in byte order of the symbols (the map's order and the row's by_symbol), so
  // each given input is passed by once.
  const size_t n = row.input_count;
  // One slot per input of the row, optional ones included, because body<> reports an error unless
  // the count equals the number of the body's parameters.
  zy::py::ValueVec arguments(n);
  // Kept across the loop and never moved back, which is sound only while both sides have the same
  // order. It stays on an entry that matched; the next symbol is greater, so the next step moves
  // past it.
  auto given = inputs.begin();
  for (size_t k = 0; k < n; ++k) {
    const CapabilityInput& input = row.input_slots[row.by_symbol[k]];
    // Starts at -1 because the loop below sets it only while an entry is left. Once the entries
    // run out, it is therefore negative and cannot pass for a match.
    int order = -1;
    while (given != inputs.end() && (order = compare_symbols(given->first, input.symbol)) < 0) ++given;
    // Indexed by the input's position in the row, not by k: the walk goes in symbol order, but the
    // body takes its arguments in table order.
    zy::py::PyValue& argument = arguments[row.by_symbol[k]];
    // A positive order means that the walk stopped at an entry beyond this symbol, so the input
    // was not given. That entry is left in place, as it may belong to a later symbol.
    if (given != inputs.end() && order == 0) {
      argument = zy::py::value_from_input(given->second);
    } else if (input.required) {
      // Returns in the middle of the walk, so arguments already filled are dropped and neither the
      // range flags nor the check are touched.
      return zy::eng::CapabilityOutcome::failed();
    } else {
      argument = input.fallback.make();
    }
  }
  // Comes right before the body, so that flags set in an earlier call do not carry over into this
  // one.
  clear_range_flags();
  // body<> moves the values out of arguments, so they must not be read after this call. An error
  // result is not handled here; it goes on to the check like any other.
  zy::py::PyResult result = row.body(arguments);
  // The check gets the original inputs because the arguments are spent by now, and the row so that
  // a shared check can reach this capability's body. The result is moved and belongs to the check
  // from here on.
  return row.check(row, std::move(result), inputs);
}

}  // namespace ms
