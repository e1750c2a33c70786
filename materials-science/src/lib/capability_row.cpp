#include "lib/capability_row.h"

#include <string>

namespace ms {

zy::py::PyValue InputDefault::make() const {
  switch (kind) {
    case Kind::Int: return zy::py::PyValue::from_int(int_value);
    case Kind::Float: return zy::py::PyValue::from_double(float_value);
    case Kind::Str: return zy::py::make_str(str_value);
    case Kind::None: break;
  }
  return zy::py::PyValue::none();
}

}  // namespace ms
