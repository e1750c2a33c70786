#include "relation/text.h"

namespace zy::eng::relation_text {

std::string spaced(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '_') c = ' ';
  }
  return out;
}

}  // namespace zy::eng::relation_text
