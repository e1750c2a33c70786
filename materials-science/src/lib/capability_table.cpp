#include "lib/capability_table.h"

#include <algorithm>
#include <array>

#include "procedures/common/check.h"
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
