#include "lib/capability_table.h"

#include <algorithm>
#include <array>

#include "procedures/common/check.h"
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
#include "procedures/thermal/debye_heat_capacity.h"
#include "procedures/thermal/einstein_heat_capacity.h"
#include "procedures/thermal/linear_thermal_expansion.h"
#include "procedures/thermal/volumetric_thermal_expansion.h"
#include "procedures/thermal/wiedemann_franz.h"
#include "py/json_border.h"

namespace ms {

namespace {

// Room for every capability of the model; the table below holds the ones that exist.
inline constexpr size_t kTableCapacity = 96;

struct Table {
  std::array<CapabilityRow, kTableCapacity> rows{};
  size_t count = 0;
};

constexpr Table make_table(std::initializer_list<CapabilityRow> rows) {
  Table t;
  if (rows.size() > kTableCapacity) throw "the capability table is full";
  for (const CapabilityRow& r : rows) {
    if (t.count > 0 && !(t.rows[t.count - 1].key < r.key)) throw "capability rows must be sorted by key, each once";
    t.rows[t.count++] = r;
  }
  return t;
}

// One row per capability, in key order.
constexpr Table kTable = make_table({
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
    row("band_gap_from_conductivity", body<band_gap_from_conductivity>, check_by_recomputation,
        {required("T"), required("sigma")}),
    row("burgers_vector", body<burgers_vector>, check_by_recomputation,
        {required("structure"), required("a")}),
    row("ceramic_density", body<ceramic_density>, check_by_recomputation,
        {required("prototype"), required("rc"), required("ra"), required("Ac"), required("Aa")}),
    row("cubic_lattice_parameter", body<cubic_lattice_parameter>, check_by_recomputation,
        {required("structure"), required("R")}),
    row("debye_heat_capacity", body<debye_heat_capacity>, check_by_recomputation,
        {required("theta_D"), required("T")}),
    row("diffusion_arrhenius_fit", body<diffusion_arrhenius_fit>, check_by_recomputation,
        {required("T"), required("D"), optional_none("T_target")}),
    row("diffusion_depth_of_concentration", body<diffusion_depth_of_concentration>, check_by_recomputation,
        {required("C0"), required("Cs"), required("Cx"), required("D"), required("t")}),
    row("diffusion_time_to_concentration", body<diffusion_time_to_concentration>, check_by_recomputation,
        {required("C0"), required("Cs"), required("Cx"), required("x"), required("D")}),
    row("einstein_heat_capacity", body<einstein_heat_capacity>, check_by_recomputation,
        {required("theta_E"), required("T")}),
    row("extrinsic_carrier_concentration", body<extrinsic_carrier_concentration>, check_by_recomputation,
        {required("Nd"), required("Na"), required("ni"), optional_none("T")}),
    row("fermi_energy_free_electron", body<fermi_energy_free_electron>, check_by_recomputation,
        {required("rho"), required("A"), required("valence")}),
    row("fick_first_law_flux", body<fick_first_law_flux>, check_by_recomputation,
        {required("D"), required("C1"), required("C2"), required("x1"), required("x2")}),
    row("fick_second_law_concentration", body<fick_second_law_concentration>, check_by_recomputation,
        {required("C0"), required("Cs"), required("x"), required("D"), required("t")}),
    row("hcp_cell_density", body<hcp_cell_density>, check_by_recomputation,
        {required("a"), required("c"), required("A")}),
    row("interstitial_site_size", body<interstitial_site_size>, check_by_recomputation,
        {required("structure"), required("site"), required("R")}),
    row("intrinsic_carrier_concentration", body<intrinsic_carrier_concentration>, check_by_recomputation,
        {required("Eg"), required("T"), optional("me", 1.0), optional("mh", 1.0)}),
    row("lattice_parameter_from_density", body<lattice_parameter_from_density>, check_by_recomputation,
        {required("structure"), required("rho"), required("A")}),
    row("linear_density", body<linear_density>, check_by_recomputation,
        {required("structure"), required("u"), required("v"), required("w"), required("a")}),
    row("linear_thermal_expansion", body<linear_thermal_expansion>, check_by_recomputation,
        {required("alpha"), required("L0"), required("dT")}),
    row("miller_bravais_direction", body<miller_bravais_direction>, check_miller_bravais_direction,
        {required("U"), required("V"), required("W")}),
    row("miller_bravais_to_three_index", body<miller_bravais_to_three_index>, check_miller_bravais_to_three_index,
        {required("u"), required("v"), required("t"), required("w")}),
    row("miller_indices_from_intercepts", body<miller_indices_from_intercepts>, check_miller_indices_from_intercepts,
        {required("x"), required("y"), required("z")}),
    row("planar_density", body<planar_density>, check_by_recomputation,
        {required("structure"), required("h"), required("k"), required("l"), required("a")}),
    row("pn_junction_built_in_potential", body<pn_junction_built_in_potential>, check_by_recomputation,
        {required("Na"), required("Nd"), required("ni"), required("T"), optional_none("eps_r")}),
    row("polymorphic_volume_change", body<polymorphic_volume_change>, check_by_recomputation,
        {required("R_bcc"), required("R_fcc")}),
    row("radius_ratio_coordination", body<radius_ratio_coordination>, check_by_recomputation,
        {required("rc"), required("ra")}),
    row("space_group", body<space_group>, check_by_recomputation, {required("structure")}),
    row("theoretical_density", body<theoretical_density>, check_by_recomputation,
        {required("structure"), required("A"), required("R")}),
    row("unit_cell_volume", body<unit_cell_volume>, check_by_recomputation,
        {required("a"), required("b"), required("c"), required("alpha"), required("beta"), required("gamma")}),
    row("vacancy_concentration", body<vacancy_concentration>, check_by_recomputation,
        {required("rho"), required("A"), required("Qv"), required("T")}),
    row("vacancy_formation_energy_fit", body<vacancy_formation_energy_fit>, check_by_recomputation,
        {required("T"), required("fraction")}),
    row("volumetric_thermal_expansion", body<volumetric_thermal_expansion>, check_by_recomputation,
        {required("alpha"), required("V0"), required("dT")}),
    row("wiedemann_franz", body<wiedemann_franz>, check_by_recomputation,
        {required("T"), optional_none("sigma"), optional_none("rho")}),
});

}  // namespace

std::span<const CapabilityRow> capability_table() { return {kTable.rows.data(), kTable.count}; }

const CapabilityRow* find_capability(std::span<const CapabilityRow> table, std::string_view key) {
  auto it = std::lower_bound(table.begin(), table.end(), key,
                             [](const CapabilityRow& r, std::string_view k) { return r.key < k; });
  if (it == table.end() || it->key != key) return nullptr;
  return &*it;
}

zy::eng::CapabilityOutcome dispatch_capability(const CapabilityRow& row, const zy::eng::InputMap& inputs) {
  zy::py::ValueVec arguments;
  arguments.reserve(row.inputs().size());
  for (const CapabilityInput& input : row.inputs()) {
    auto given = inputs.find(input.symbol);
    if (given != inputs.end()) {
      arguments.push_back(zy::py::value_from_input(given->second));
    } else if (input.required) {
      return zy::eng::CapabilityOutcome::failed();
    } else {
      arguments.push_back(input.fallback.make());
    }
  }
  zy::py::PyResult result = row.body(arguments);
  return row.check(row, std::move(result), inputs);
}

}  // namespace ms
