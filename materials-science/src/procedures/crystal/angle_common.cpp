#include "procedures/crystal/angle_common.h"

#include <initializer_list>
#include <limits>
#include <utility>

#include "procedures/common/check.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

PyResult angle_dict(const PyValue& angle) { return finish_result(make_dict({{lit("angle_deg"), angle}})); }

PyResult largest_deviation(const PyResult& rerun, const PyValue& result) {
  const double inf = std::numeric_limits<double>::infinity();
  if (!rerun.ok()) {
    if (rerun.error().kind == PyErrorKind::Unsupported) return rerun.error();
    return PyValue::from_double(inf);
  }
  return compare_outputs(result, *rerun);
}

Result<ValueVec> read_inputs(const PyValue& inputs, std::initializer_list<const char*> names) {
  ValueVec values;
  values.reserve(names.size());
  for (const char* name : names) {
    PyValue value = TRY(py_getitem(inputs, lit(name)));
    values.push_back(std::move(value));
  }
  return values;
}

}  // namespace ms
