#include "lib/capability_table.h"

#include <algorithm>
#include <array>

#include "procedures/common/check.h"
#include "procedures/crystal/capabilities.h"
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
    row("atomic_packing_factor", body<atomic_packing_factor>, check_by_recomputation, {required("structure")}),
    row("ceramic_density", body<ceramic_density>, check_by_recomputation,
        {required("prototype"), required("rc"), required("ra"), required("Ac"), required("Aa")}),
    row("cubic_lattice_parameter", body<cubic_lattice_parameter>, check_by_recomputation,
        {required("structure"), required("R")}),
    row("hcp_cell_density", body<hcp_cell_density>, check_by_recomputation,
        {required("a"), required("c"), required("A")}),
    row("lattice_parameter_from_density", body<lattice_parameter_from_density>, check_by_recomputation,
        {required("structure"), required("rho"), required("A")}),
    row("polymorphic_volume_change", body<polymorphic_volume_change>, check_by_recomputation,
        {required("R_bcc"), required("R_fcc")}),
    row("radius_ratio_coordination", body<radius_ratio_coordination>, check_by_recomputation,
        {required("rc"), required("ra")}),
    row("space_group", body<space_group>, check_by_recomputation, {required("structure")}),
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
