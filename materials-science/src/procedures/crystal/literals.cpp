/*
 * Turns an iterable into exactly n values, with a value error when the count differs.
 */
#include "procedures/crystal/literals.h"

namespace ms {

zy::py::Result<zy::py::ValueVec> unpack(const zy::py::PyValue& value, size_t n) {
  zy::py::ValueVec items = TRY(zy::py::iterate(value));
  if (items.size() != n) return zy::py::PyError::value("unpack");
  return items;
}

}  // namespace ms
