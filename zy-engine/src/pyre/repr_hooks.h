// What repr needs of re.Pattern and re.Match values.
#pragma once

#include <cstddef>
#include <string_view>

#include "py/value.h"

namespace zy::py {

// The pattern's source text as the caller wrote it.
std::string_view pattern_source_text(const PyValue& pattern);

// The subject text and the byte span of the whole match.
struct MatchSpanView {
  std::string_view subject;
  size_t start = 0;
  size_t end = 0;
};
MatchSpanView match_span_view(const PyValue& match);

}  // namespace zy::py
