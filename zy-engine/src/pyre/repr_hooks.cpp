/*
 * Lends repr the pattern text and match subject as views, so the value must outlive their use.
 */
#include "pyre/repr_hooks.h"

#include "pyre/pyre.h"

namespace zy::py {

std::string_view pattern_source_text(const PyValue& pattern) { return pattern_of(pattern).pattern_text; }

MatchSpanView match_span_view(const PyValue& match) {
  const MatchRecord& m = match_of(match);
  return {m.text(), m.spans[0].start, m.spans[0].end};
}

}  // namespace zy::py
