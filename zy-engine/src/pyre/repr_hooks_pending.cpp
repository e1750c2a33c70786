// Until the regular-expression layer is merged no re.Pattern or re.Match value can be
// made; these answers only keep repr linkable.
#include "pyre/repr_hooks.h"

namespace zy::py {

std::string_view pattern_source_text(const PyValue&) { return {}; }
MatchSpanView match_span_view(const PyValue&) { return {}; }

}  // namespace zy::py
