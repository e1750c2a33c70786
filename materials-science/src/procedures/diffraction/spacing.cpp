#include "procedures/diffraction/spacing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "procedures/common/check.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/crystal/lattice.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/methods.h"
#include "py/ordering.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;
using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;

namespace {

// One cell of the family table: a key of the input dict, or a fixed angle.
struct CellEntry {
  const char* key = nullptr;
  int fixed = 0;
};

PyResult cell_value(const PyValue& inputs, const CellEntry& entry) {
  if (entry.key == nullptr) return lit(entry.fixed);
  return py_getitem(inputs, lit(entry.key));
}

PyResult returned_output(const PyValue& returned, const char* name) {
  PyValue key = lit(name);
  return call_method(returned, method::get, std::span<const PyValue>(&key, 1));
}

// The binary exponent of a positive number: x = m 2^e with 1 <= m < 2.
Result<int> binary_exponent(const PyValue& x) {
  int exponent = 0;
  std::frexp(TRY(to_float(x)), &exponent);
  return exponent - 1;
}

PyValue power_of_two(int exponent) { return PyValue::from_double(std::ldexp(1.0, exponent)); }

}  // namespace

PyResult general_d_spacing(const PyValue& a, const PyValue& b, const PyValue& c, const PyValue& alpha,
                           const PyValue& beta, const PyValue& gamma, const PyValue& h_in, const PyValue& k_in,
                           const PyValue& l_in) {
  TRY(validate_cell(a, b, c, alpha, beta, gamma));
  auto [h, k, l] = TRY(validated_indices<3>(lit("the Miller indices"), {h_in, k_in, l_in}));
  // The metric holds products of two edges and its determinant the product of all six, which
  // leave a float's range long before the spacing does (edges past about 1e51 m or below
  // 1e-51 m, or one edge 1e150 times another). Each edge is therefore taken in units of its
  // own power of two, and each index divided by the same power relative to 2^E, E that of
  // the shortest edge with an index: every term of 1/d^2 is then the same term times 2^2E,
  // exact, so a cell within range gives the same bits as the plain formula, and any finite
  // cell gives its spacing wherever that spacing is a float.
  const PyValue edges[] = {a, b, c};
  const PyValue hkl[] = {h, k, l};
  int exponents[3] = {0, 0, 0};
  int E = std::numeric_limits<int>::max();
  for (int i = 0; i < 3; ++i) {
    exponents[i] = TRY(binary_exponent(edges[i]));
    if (py_truthy(hkl[i])) E = std::min(E, exponents[i]);
  }
  PyValue unit_edges[3];
  PyValue x[3];
  for (int i = 0; i < 3; ++i) {
    unit_edges[i] = TRY(py_truediv(edges[i], power_of_two(exponents[i])));
    x[i] = py_truthy(hkl[i]) ? TRY(py_mul(hkl[i], power_of_two(E - exponents[i]))) : hkl[i];
  }
  // The metric and its inverse are only read, and so is the index vector: their entries
  // are kept where they stand rather than in lists.
  MetricEntries G;
  TRY(cell_metric_entries(G, unit_edges[0], unit_edges[1], unit_edges[2], alpha, beta, gamma));
  MetricEntries G_star;
  TRY(reciprocal_metric_entries(G_star, G));
  PyValue s = TRY(metric_dot(G_star, x, x));
  PyValue root = TRY(math_sqrt(s));
  PyValue d = TRY(py_truediv(lit(1), root));
  return py_mul(d, power_of_two(E));
}

PyResult d_spacing_by_family(const PyValue& family, const PyValue& inputs) {
  static constexpr CellEntry kCubic[] = {{"a"}, {"a"}, {"a"}, {nullptr, 90}, {nullptr, 90}, {nullptr, 90}};
  static constexpr CellEntry kTetragonal[] = {{"a"}, {"a"}, {"c"}, {nullptr, 90}, {nullptr, 90}, {nullptr, 90}};
  static constexpr CellEntry kOrthorhombic[] = {{"a"}, {"b"}, {"c"}, {nullptr, 90}, {nullptr, 90}, {nullptr, 90}};
  static constexpr CellEntry kHexagonal[] = {{"a"}, {"a"}, {"c"}, {nullptr, 90}, {nullptr, 90}, {nullptr, 120}};
  static constexpr CellEntry kGeneral[] = {{"a"}, {"b"}, {"c"}, {"alpha"}, {"beta"}, {"gamma"}};
  const CellEntry* row = kGeneral;
  if (values_equal(family, lit("cubic"))) {
    row = kCubic;
  } else if (values_equal(family, lit("tetragonal"))) {
    row = kTetragonal;
  } else if (values_equal(family, lit("orthorhombic"))) {
    row = kOrthorhombic;
  } else if (values_equal(family, lit("hexagonal"))) {
    row = kHexagonal;
  }
  PyValue cell[6];
  for (int i = 0; i < 6; ++i) cell[i] = TRY(cell_value(inputs, row[i]));
  PyValue h = TRY(py_getitem(inputs, lit("h")));
  PyValue k = TRY(py_getitem(inputs, lit("k")));
  PyValue l = TRY(py_getitem(inputs, lit("l")));
  return general_d_spacing(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5], h, k, l);
}

PyResult edges_in_unit(std::span<PyValue> edges, std::span<const bool> indexed) {
  int E = std::numeric_limits<int>::max();
  for (size_t i = 0; i < edges.size(); ++i)
    if (indexed[i]) E = std::min(E, TRY(binary_exponent(edges[i])));
  PyValue unit = power_of_two(E);
  for (size_t i = 0; i < edges.size(); ++i) edges[i] = indexed[i] ? TRY(py_truediv(edges[i], unit)) : lit(1.0);
  return unit;
}

CapabilityOutcome check_by_crystal_family(std::string_view family, PyResult result, const InputMap& inputs) {
  PyValue family_text = interned_str(family);
  // Edges that the body took but whose spacing the general cell cannot give as a float
  // (one past the largest, an edge within a few units of the last place of 1.8e308): the
  // result cannot be checked, so it is refused rather than shown or reported as a defect.
  bool beyond_the_cell = false;
  CapabilityOutcome outcome = finish_check(
      std::move(result), inputs,
      [&family_text, &beyond_the_cell](const PyValue& input_dict, const PyValue& returned) -> PyResult {
        // The family's spacing only reads the dict, so it reads the inputs where
        // they stand: a copy of them would hold the same values.
        PyResult d = d_spacing_by_family(family_text, input_dict);
        if (d.ok() && d->is_float() && !std::isfinite(d->float_value()))
          d = PyError::overflow();
        if (!d.ok()) {
          // Running out of work is the check's own failure; a float range the
          // cell's metric passes is the inputs'; anything else is a disagreement.
          const PyErrorKind kind = d.error().kind;
          if (kind == PyErrorKind::Unsupported) return PyResult(std::move(d).error());
          beyond_the_cell = kind == PyErrorKind::Value || kind == PyErrorKind::ZeroDivision ||
                            kind == PyErrorKind::Overflow;
          return PyResult(PyValue::from_double(std::numeric_limits<double>::infinity()));
        }
        PyValue returned_d = TRY(returned_output(returned, "d"));
        PyValue deviation_d = TRY(value_deviation(returned_d, *d));
        PyValue returned_nm = TRY(returned_output(returned, "d_nm"));
        PyValue d_nm = TRY(py_mul(*d, lit(1e9)));
        PyValue deviation_nm = TRY(value_deviation(returned_nm, d_nm));
        PyValue both[] = {deviation_d, deviation_nm};
        return py_min_max(both, true);
      });
  if (beyond_the_cell && outcome.which == CapabilityOutcome::Case::Computed)
    return CapabilityOutcome::rejected(
        "with these inputs, the lattice parameters differ too much in size for the spacing to be checked within "
        "the range of numbers this program can represent (about 1e-308 to 1.8e308)");
  return outcome;
}

PyResult spacing_dict(const PyValue& d) {
  PyValue d_nm = TRY(py_mul(d, lit(1e9)));
  return finish_result(outputs({{"d", d}, {"d_nm", d_nm}}));
}

}  // namespace ms
