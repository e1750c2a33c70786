// Replacement templates of sub: \1, \g<name>, \n and the other escapes.
#pragma once

#include <string>
#include <string_view>

#include "pyre/pyre.h"

namespace zy::py::re_detail {

// Appends the expansion of `tmpl` against one match of `subject` to `out`.
// Errors are Other "re.error: ..." and leave `out` partly written.
PyStatus expand_template(std::string_view tmpl, const NamedGroups& names, const GroupSpans& match,
                         std::string_view subject, std::string& out);

}  // namespace zy::py::re_detail
