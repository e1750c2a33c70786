/*
 * Guards compositions for the phase procedures and supplies their iron-carbon constants. Both
 * guards return none on success, so callers wrap them in TRY for the refusal alone, and a
 * comparison that itself errors is passed up as that error. Each constant is a builder function
 * handed to module_constant as a template argument.
 */
#include "procedures/phase/compositions.h"

#include <string>

#include "procedures/common/module_constant.h"
#include "py/compare.h"
#include "py/ordering.h"
#include "py/repr.h"

namespace ms {

using namespace zy::py;

namespace {

PyValue build_carbon_max_in_ferrite() { return PyValue::from_double(0.022); }
PyValue build_eutectoid_carbon() { return PyValue::from_double(0.76); }
PyValue build_cementite_carbon() { return PyValue::from_double(6.7); }

}  // namespace

PyResult require_between_compositions(const PyValue& name, const PyValue& value, const PyValue& first,
                                      const PyValue& second, const PyValue& strict) {
  // The ends may come in either order: 42.5 and 31.5 give lo = 31.5 and hi = 42.5, so 35 is
  // inside.
  const PyValue ends[] = {first, second};
  PyValue lo = TRY(py_min_max(ends, false));
  PyValue hi = TRY(py_min_max(ends, true));
  bool inside = false;
  if (py_truthy(strict)) {
    inside = TRY(py_lt(lo, value)) && TRY(py_lt(value, hi));
  } else {
    inside = TRY(py_le(lo, value)) && TRY(py_le(value, hi));
  }
  if (!inside) return PyError::value(py_str(name) + " must lie between the two phase compositions");
  return PyValue::none();
}

PyResult require_percent_composition(const char* symbol, const PyValue& value) {
  // Both ends are accepted; NaN fails the first comparison and is refused.
  if (TRY(py_le(PyValue::from_int(0), value)) && TRY(py_le(value, PyValue::from_int(100)))) return PyValue::none();
  return PyError::value("the composition " + std::string(symbol) + " must lie between 0 and 100 percent");
}

PyResult carbon_max_in_ferrite() { return module_constant<build_carbon_max_in_ferrite>(); }
PyResult eutectoid_carbon() { return module_constant<build_eutectoid_carbon>(); }
PyResult cementite_carbon() { return module_constant<build_cementite_carbon>(); }

}  // namespace ms
