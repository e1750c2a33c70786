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
    row("atomic_packing_factor", body<atomic_packing_factor>, check_by_recomputation, {required("structure")}),
    row("bragg_angle", body<bragg_angle>, check_by_recomputation, {required("d"), required("lam"), optional("n", 1)}),
    row("bragg_spacing", body<bragg_spacing>, check_by_recomputation,
        {required("lam"), required("theta"), optional("n", 1)}),
    row("bragg_wavelength", body<bragg_wavelength>, check_by_recomputation,
        {required("d"), required("theta"), optional("n", 1)}),
    row("ceramic_density", body<ceramic_density>, check_by_recomputation,
        {required("prototype"), required("rc"), required("ra"), required("Ac"), required("Aa")}),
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
    row("hcp_cell_density", body<hcp_cell_density>, check_by_recomputation,
        {required("a"), required("c"), required("A")}),
    row("lattice_parameter_from_density", body<lattice_parameter_from_density>, check_by_recomputation,
        {required("structure"), required("rho"), required("A")}),
    row("linear_density", body<linear_density>, check_by_recomputation,
        {required("structure"), required("u"), required("v"), required("w"), required("a")}),
    row("miller_bravais_direction", body<miller_bravais_direction>, check_miller_bravais_direction,
        {required("U"), required("V"), required("W")}),
    row("miller_bravais_to_three_index", body<miller_bravais_to_three_index>, check_miller_bravais_to_three_index,
        {required("u"), required("v"), required("t"), required("w")}),
    row("miller_indices_from_intercepts", body<miller_indices_from_intercepts>, check_miller_indices_from_intercepts,
        {required("x"), required("y"), required("z")}),
    row("planar_density", body<planar_density>, check_by_recomputation,
        {required("structure"), required("h"), required("k"), required("l"), required("a")}),
    row("polymorphic_volume_change", body<polymorphic_volume_change>, check_by_recomputation,
        {required("R_bcc"), required("R_fcc")}),
    row("radius_ratio_coordination", body<radius_ratio_coordination>, check_by_recomputation,
        {required("rc"), required("ra")}),
    row("space_group", body<space_group>, check_by_recomputation, {required("structure")}),
    row("structure_factor_cubic", body<structure_factor_cubic>, check_structure_factor_cubic,
        {required("structure"), required("h"), required("k"), required("l")}),
    row("theoretical_density", body<theoretical_density>, check_by_recomputation,
        {required("structure"), required("A"), required("R")}),
    row("unit_cell_volume", body<unit_cell_volume>, check_by_recomputation,
        {required("a"), required("b"), required("c"), required("alpha"), required("beta"), required("gamma")}),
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
