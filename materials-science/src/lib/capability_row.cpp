#include "lib/capability_row.h"

#include <string>

namespace ms {

zy::py::PyValue InputDefault::make() const {
  switch (kind) {
    case Kind::Int: return zy::py::PyValue::from_int(int_value);
    case Kind::Float: return zy::py::PyValue::from_double(float_value);
    // The text is a constant of the capability table, so the str is shared from the
    // thread's literal cache instead of being built on every call.
    case Kind::Str: return zy::py::interned_literal(str_value.data(), str_value.size());
    case Kind::None: break;
  }
  return zy::py::PyValue::none();
}

}  // namespace ms
