/*
 * Turns a figure draft into a finished SVG document that carries its own style sheet, accessible
 * title and description. wrap_svg numbers the figure from the list it is appended to, derives its
 * ids from that number, puts them into the body and escapes the title and caption. The style sheet
 * is built on first use and shared by every figure after that. Two small helpers look up a
 * declared input by name and word a title for a computed quantity.
 */
#include <string>

#include "figures/context.h"
#include "figures/text.h"

namespace zy::fig {

namespace {

// Order matters where selectors overlap: .zyp-c4 takes stroke-width 2.4 from the shared rule, then
// its own later rule sets 1.8. The text goes into the style element unescaped, so a rule must not
// hold markup characters.
std::string build_style() {
  static constexpr const char* kRules[][2] = {
      // The figure card's own colour, under texts that the grid must not cross. Its edges
      // are not smoothed: a half-covered pixel of it would show as a grey seam where the
      // window lays the image over the card.
      {".zyp-bg", "fill:#ffffff;shape-rendering:crispEdges"},
      {".zyp-g", "stroke:#8a879455;stroke-width:1"},
      {".zyp-f", "fill:none;stroke:#8a8794"},
      {".zyp-t", "fill:#85828f;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:14px"},
      {".zyp-l", "fill:#7f7c8a;font-size:15px;font-weight:600"},
      {".zyp-c", "fill:none;stroke:#e0306f;stroke-width:2.6;stroke-linejoin:round;stroke-linecap:round"},
      {".zyp-c2,.zyp-c3,.zyp-c4", "fill:none;stroke-width:2.4;stroke-linejoin:round;stroke-linecap:round"},
      {".zyp-c2", "stroke:#18a874"},
      {".zyp-c3", "stroke:#7a5cf0"},
      {".zyp-c4", "stroke:#8a8794;stroke-width:1.8"},
      {".zyp-m", "fill:#18a874;stroke:#8a8794;stroke-width:1"},
      {".zyp-mt", "fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:15px;font-weight:600"},
      {".zyp-d", "fill:#e0306f"},
      {".zyp-d2", "fill:#18a874"},
      {".zyp-d3", "fill:#7a5cf0"},
      {".zyp-d4", "fill:#8a8794"},
      {".zyp-b", "fill:#e0306f99"},
      {".zyp-b2", "fill:#18a87499"},
      {".zyp-b3", "fill:#7a5cf099"},
      {".zyp-b4", "fill:#8a879473"},
      {".zyp-s", "fill:#e0306f40"},
      {".zyp-s2", "fill:#18a87440"},
      {".zyp-s3", "fill:#7a5cf040"},
      {".zyp-s4", "fill:#8a879440"},
      {".zyp-bt", "fill:#7f7c8a;font-size:13px;font-weight:600"},
      {".zyp-lt", "fill:#7f7c8a;font-size:13px"},
      {".zyp-k", "fill:none;stroke:#8a8794;stroke-width:2"},
      {".zyp-vt", "fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:13px"},
      {".zyp-hp", "fill:#e0306f"},
      {".zyp-hn", "fill:#7a5cf0"},
      {".zyp-ht", "fill:#7f7c8a;font-family:ui-monospace,Menlo,Consolas,monospace"},
  };
  std::string s;
  for (const auto& r : kRules) {
    s += r[0];
    s += '{';
    s += r[1];
    s += '}';
  }
  return s;
}

void replace_all(std::string& s, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty, or the loop would never end.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

}  // namespace

// The first match wins. The pointer leads into context.inputs_info, so it holds only while that
// vector lives and is not changed.
const PlanInput* find_plan_input(const FigureContext& context, std::string_view name) {
  for (const auto& p : context.inputs_info)
    if (p.symbol == name) return &p;
  return nullptr;
}

const std::string& figure_style_text() {
  static const std::string style = build_style();
  return style;
}

void wrap_svg(std::string_view caption_suffix, std::string_view slug_key, std::vector<Figure>& figures,
              std::optional<FigureDraft> draft) {
  if (!draft) return;
  // A draft beyond the limit is dropped without a sign to the caller, who can tell only by the
  // list's size.
  if (figures.size() >= kMaxFigures) return;
  std::string caption = draft->caption + std::string(caption_suffix);
  std::string n = std::to_string(figures.size() + 1);
  // With key "abc" and two figures in the list, the id is "zyr-abc-3", the clip id "zyr-abc-3-k"
  // and the slug "abc-live-3". Figures from separate lists stay distinct only if their keys
  // differ.
  std::string id = "zyr-" + std::string(slug_key) + "-" + n;
  std::string body = std::move(draft->body);
  replace_all(body, "CLIPID", id + "-k");
  std::string svg;
  svg.reserve(body.size() + figure_style_text().size() + 512);
  // Only the SVG gets the escaped title and caption; the Figure keeps both plain. This must come
  // before the moves in push_back, which empty them.
  put(svg,
      R"(<svg class="zyp" viewBox="0 0 520 340" role="img" aria-labelledby="{}-t" aria-describedby="{}-d" xmlns="http://www.w3.org/2000/svg" font-family="system-ui, sans-serif" font-size="12" width="520" height="340"><style>{}</style><title id="{}-t">{}</title><desc id="{}-d">{}</desc>)",
      {id, id, figure_style_text(), id, xml_escape(draft->title), id, xml_escape(caption)});
  svg += body;
  svg += "</svg>";
  figures.push_back(Figure{std::string(slug_key) + "-live-" + n, std::move(draft->title), std::move(svg), std::move(caption)});
}

std::string computed_title(std::string_view label) {
  // The limit of 70 applies to the label alone; the words added below come on top of it.
  std::string s = shorten_text(label, 70);
  std::string head = s.substr(0, 4);
  for (char& c : head)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // The space is part of the test, so "Theta angle" is not taken for a label with an article,
  // while "THE yield" is.
  if (head == "the ") return capitalize_first(s) + ", as computed";
  return "The computed " + lower_first_letter(s);
}

}  // namespace zy::fig
