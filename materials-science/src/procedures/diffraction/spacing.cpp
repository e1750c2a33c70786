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

}  // namespace

PyResult general_d_spacing(const PyValue& a, const PyValue& b, const PyValue& c, const PyValue& alpha,
                           const PyValue& beta, const PyValue& gamma, const PyValue& h_in, const PyValue& k_in,
                           const PyValue& l_in) {
  TRY(validate_cell(a, b, c, alpha, beta, gamma));
  auto [h, k, l] = TRY(validated_indices<3>(lit("the Miller indices"), {h_in, k_in, l_in}));
  // The metric and its inverse are only read, and so is the index list [h, k, l]: their
  // entries are kept where they stand rather than in lists.
  MetricEntries G;
  TRY(cell_metric_entries(G, a, b, c, alpha, beta, gamma));
  MetricEntries G_star;
  TRY(reciprocal_metric_entries(G_star, G));
  const PyValue hkl[] = {h, k, l};
  PyValue s = TRY(metric_dot(G_star, hkl, hkl));
  PyValue root = TRY(math_sqrt(s));
  return py_truediv(lit(1), root);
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
  // The metric holds the squares of the edges and its determinant their sixth power, which
  // leave a float's range for edges past about 1e51 m or below 1e-51 m. The edges are taken
  // in units of the power of two nearest below the longest: every step is then the same
  // computation scaled by a power of two, exact, so a spacing within range comes out to the
  // same bits, and one of any size can be checked.
  const bool edges_in_range = cell[0].is_float() && cell[1].is_float() && cell[2].is_float() &&
                              std::isfinite(cell[0].float_value()) && std::isfinite(cell[1].float_value()) &&
                              std::isfinite(cell[2].float_value()) && cell[0].float_value() > 0.0 &&
                              cell[1].float_value() > 0.0 && cell[2].float_value() > 0.0;
  if (!edges_in_range) return general_d_spacing(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5], h, k, l);
  int exponent = 0;
  std::frexp(std::max({cell[0].float_value(), cell[1].float_value(), cell[2].float_value()}), &exponent);
  const PyValue unit = PyValue::from_double(std::ldexp(1.0, exponent - 1));
  for (int i = 0; i < 3; ++i) cell[i] = TRY(py_truediv(cell[i], unit));
  PyValue d = TRY(general_d_spacing(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5], h, k, l));
  return py_mul(d, unit);
}

CapabilityOutcome check_by_crystal_family(std::string_view family, PyResult result, const InputMap& inputs) {
  PyValue family_text = interned_str(family);
  // Edges that the body took but whose spacing the general cell cannot hold in floats even
  // scaled (one edge some 1e150 times another): the result cannot be checked, so it is
  // refused rather than shown or reported as a defect.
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
