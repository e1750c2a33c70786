#include "procedures/crystal/miller_bravais_check.h"

#include "procedures/common/literals.h"
#include "procedures/crystal/miller_bravais_direction.h"
#include "procedures/crystal/miller_bravais_to_three_index.h"
#include "procedures/crystal/miller_common.h"
#include "py/compare.h"
#include "py/methods.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

PyResult check_core_miller_bravais(const PyValue& inputs, const PyValue& result, const PyValue& to_four) {
  auto rerun = [&]() -> PyResult {
    if (py_truthy(to_four))
      return miller_bravais_direction(TRY(py_getitem(inputs, lit("U"))), TRY(py_getitem(inputs, lit("V"))),
                                      TRY(py_getitem(inputs, lit("W"))));
    return miller_bravais_to_three_index(TRY(py_getitem(inputs, lit("u"))), TRY(py_getitem(inputs, lit("v"))),
                                         TRY(py_getitem(inputs, lit("t"))), TRY(py_getitem(inputs, lit("w"))));
  };
  PyResult back = rerun();
  if (!back.ok()) {
    if (back.error().kind == PyErrorKind::Unsupported) return back.error();
    return infinity();
  }
  PyValue items = TRY(call_method(*back, method::items, {}));
  for (const PyValue& pair : items.list().items) {
    PyValue key_arg[] = {pair.tuple().items[0]};
    if (!values_equal(TRY(call_method(result, method::get, key_arg)), pair.tuple().items[1])) return infinity();
  }
  return PyValue::from_double(0.0);
}

}  // namespace ms
