/*
 * Writes index groups as text and supplies the infinity that marks a failed exact check.
 */
#include "procedures/crystal/miller_common.h"

#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "pyfmt/pyfmt.h"

namespace ms {

using namespace zy::py;

PyValue infinity() { return PyValue::from_double(std::numeric_limits<double>::infinity()); }

PyResult index_text(const char* open, std::initializer_list<PyValue> indices, const char* close) {
  std::string text(open);
  bool first = true;
  for (const PyValue& index : indices) {
    if (!first) text.push_back(' ');
    // Appends in place; an index that cannot be formatted ends the function with its error.
    TRY(append_format(text, index, ""));
    first = false;
  }
  text.append(close);
  return make_str(std::move(text));
}

}  // namespace ms
