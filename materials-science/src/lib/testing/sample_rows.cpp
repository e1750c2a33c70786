#include "lib/testing/sample_rows.h"

#include "procedures/common/check.h"
#include "py/repr.h"

namespace ms::testing {

using namespace zy::py;

std::vector<std::string>& last_arguments() {
  static std::vector<std::string> args;
  return args;
}

int& body_calls() {
  static int calls = 0;
  return calls;
}

PyResult echo_body(PyValue x, PyValue n, PyValue y, PyValue mode, PyValue extra) {
  ++body_calls();
  last_arguments() = {py_repr(x), py_repr(n), py_repr(y), py_repr(mode), py_repr(extra)};
  return make_dict({{make_str("a"), x}, {make_str("b"), make_str("text")}});
}

const CapabilityRow& echo_row() {
  static constexpr CapabilityRow kRow =
      row("echo", body<echo_body>, check_by_recomputation,
          {required("x"), optional("n", 1), optional("y", 1.0), optional("mode", "uniaxial"), optional_none("extra")});
  return kRow;
}

}  // namespace ms::testing
