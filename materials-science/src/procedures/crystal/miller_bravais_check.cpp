/*
 * Judges a returned hexagonal direction by running its conversion again on the request's inputs
 * and comparing the recomputed entries with the returned ones. The flag to_four picks the
 * conversion and with it the input keys that are read. An unsupported rerun is passed on as an
 * error, while another failed rerun or a differing entry gives infinity.
 */
#include "procedures/crystal/miller_bravais_check.h"

#include <optional>

#include "procedures/common/literals.h"
#include "procedures/crystal/miller_bravais_direction.h"
#include "procedures/crystal/miller_bravais_to_three_index.h"
#include "procedures/crystal/miller_common.h"
#include "py/compare.h"
#include "py/dictset.h"
#include "py/methods.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

PyResult check_core_miller_bravais(const PyValue& inputs, const PyValue& result, const PyValue& to_four) {
  // A lambda keeps the TRY returns local, so failures land in back.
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
  // back.items() is a view: the pairs are read where they stand, and result.get(key) is a
  // look-up in place.
  DictBox& recomputed = back->dict();
  ReadBorrow reading(recomputed.borrow);
  // Compared when result lacks the key, so that an absent entry counts as a mismatch.
  const PyValue missing;
  for (const auto& [key, value] : recomputed.items) {
    if (!result.is_dict()) {
      PyValue key_arg[] = {key};
      if (!values_equal(TRY(call_method(result, method::get, key_arg)), value)) return infinity();
      continue;
    }
    const std::optional<size_t> at = dict_index(result, key);
    const PyValue& given = at ? result.dict().items[*at].second : missing;
    if (!values_equal(given, value)) return infinity();
  }
  return PyValue::from_double(0.0);
}

}  // namespace ms
