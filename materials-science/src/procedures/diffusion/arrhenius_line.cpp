/*
 * Turns measured values into a straight line by fitting their natural logarithms against
 * reciprocal temperature, and holds the validation to run first, since a zero temperature or a
 * value of zero or less has no point on that line.
 */
#include "procedures/diffusion/arrhenius_line.h"

#include <utility>

#include "procedures/common/fit_line.h"
#include "procedures/common/literals.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

Result<ArrheniusLine> arrhenius_line(const PyValue& T, const PyValue& values) {
  ValueVec xs;
  for (const PyValue& t : TRY(iterate(T))) xs.push_back(TRY(py_truediv(lit(1), t)));
  ValueVec ys;
  for (const PyValue& v : TRY(iterate(values))) ys.push_back(TRY(call_math("log", v)));
  PyValue fit = TRY(fit_line(make_list(std::move(xs)), make_list(std::move(ys))));
  auto [slope, intercept, r_squared] = TRY(unpack<3>(fit));
  // The fit yields the slope first, but the struct is filled by position and begins with the
  // intercept.
  return ArrheniusLine{intercept, slope, r_squared};
}

PyStatus require_positive_elements(const char* names, std::initializer_list<const PyValue*> lists) {
  PyValue name = lit(names);
  for (const PyValue* list : lists)
    for (const PyValue& v : TRY(iterate(*list))) TRY(require_positive(name, {v}));
  return Ok{};
}

}  // namespace ms
