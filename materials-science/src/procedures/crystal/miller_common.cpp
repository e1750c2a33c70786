#include "procedures/crystal/miller_common.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "pyfmt/pyfmt.h"

namespace ms {

using namespace zy::py;

PyValue infinity() { return PyValue::from_double(std::numeric_limits<double>::infinity()); }

PyResult index_text(const char* open, std::initializer_list<PyValue> indices, const char* close) {
  // Word-sized ints, the indices as they come, are written into one buffer: format() of an
  // int under the empty spec is its decimal digits. Each takes at most 20 characters.
  const std::string_view open_text(open);
  const std::string_view close_text(close);
  char buffer[192];
  const bool all_words = std::all_of(indices.begin(), indices.end(), [](const PyValue& v) { return v.is_small_int(); });
  if (all_words && open_text.size() + close_text.size() + 21 * indices.size() <= sizeof buffer) {
    char* end = buffer + sizeof buffer;
    char* p = std::copy(open_text.begin(), open_text.end(), buffer);
    bool first = true;
    for (const PyValue& index : indices) {
      if (!first) *p++ = ' ';
      p = std::to_chars(p, end, index.int_value()).ptr;
      first = false;
    }
    p = std::copy(close_text.begin(), close_text.end(), p);
    return make_str(std::string_view(buffer, static_cast<size_t>(p - buffer)));
  }
  std::string text(open_text);
  bool first = true;
  for (const PyValue& index : indices) {
    if (!first) text.push_back(' ');
    TRY(append_format(text, index, ""));
    first = false;
  }
  text.append(close_text);
  return make_str(std::move(text));
}

}  // namespace ms
