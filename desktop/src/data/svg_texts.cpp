/*
 * Copies an SVG in one forward pass, passing what each text element holds to a callback and
 * putting its result in that place.
 */
#include "data/svg_texts.h"

namespace qd {

std::string with_rewritten_texts(std::string_view svg, const std::function<std::string(std::string_view)>& rewrite) {
  std::string out;
  size_t copied = 0;
  for (size_t open = svg.find("<text"); open != std::string_view::npos; open = svg.find("<text", open + 1)) {
    const size_t start = svg.find('>', open);
    const size_t end = start == std::string_view::npos ? start : svg.find("</text>", start);
    // An unclosed element ends the walk; the final append still copies it unchanged.
    if (end == std::string_view::npos) break;
    out.append(svg.substr(copied, start + 1 - copied));
    out += rewrite(svg.substr(start + 1, end - start - 1));
    copied = end;
    open = end;
  }
  out.append(svg.substr(copied));
  return out;
}

}  // namespace qd
