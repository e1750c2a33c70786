// What a figure's text elements draw, rewritten: every rule that writes a figure's texts
// (the display rule, the phases a question named) walks them the same way.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qd {

// The SVG with the content of each <text> element (what lies between its start and end
// tags, inner tags and all) replaced by what `rewrite` makes of it; everything outside text
// elements, the title and description among it, is kept as it is.
std::string with_rewritten_texts(std::string_view svg, const std::function<std::string(std::string_view)>& rewrite);

}  // namespace qd
