// For the tests that draw figures: where librsvg lays out each text of a figure, and
// whether a text is cut by the image's edge or crossed by a line of the plot frame.
#pragma once

#include <librsvg/rsvg.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zy::fig::text_check {

struct TextInk {
  std::string text;
  RsvgRectangle ink;
};

// The ink of every text element as librsvg lays it out in the 520 x 340 figure, found by
// giving each text an id of its own.
inline std::vector<TextInk> text_inks(const std::string& svg) {
  std::string marked;
  std::vector<std::string> texts;
  for (size_t at = 0;;) {
    size_t open = svg.find("<text ", at);
    if (open == std::string::npos) {
      marked.append(svg, at);
      break;
    }
    size_t body = svg.find('>', open) + 1, close = svg.find("</text>", body);
    texts.push_back(svg.substr(body, close - body));
    marked.append(svg, at, open - at);
    marked += "<text id=\"zt" + std::to_string(texts.size() - 1) + "\" ";
    at = open + 6;
  }
  std::vector<TextInk> out;
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(marked.data()), marked.size(), &error);
  if (!handle) {
    if (error) g_error_free(error);
    return out;
  }
  const RsvgRectangle viewport{0, 0, 520, 340};
  for (size_t i = 0; i < texts.size(); ++i) {
    RsvgRectangle ink{}, logical{};
    std::string id = "#zt" + std::to_string(i);
    if (rsvg_handle_get_geometry_for_layer(handle, id.c_str(), &viewport, &ink, &logical, &error) && ink.width > 0)
      out.push_back({texts[i], ink});
    if (error) g_error_free(error), error = nullptr;
  }
  g_object_unref(handle);
  return out;
}

// What is wrong with where a text stands: cut by the image's edge, or crossed by a line
// of the plot frame (when the figure has one); empty when nothing is.
inline std::string misplaced(const RsvgRectangle& r, bool framed) {
  const double left = r.x, right = r.x + r.width, top = r.y, bottom = r.y + r.height;
  if (left < 0 || top < 0 || right > 520 || bottom > 340) return "cut by the image edge";
  if (!framed) return "";
  // The frame's lines are 1 wide, centred on x 96 and 504 and on y 44 and 278.
  auto crosses = [](double lo, double hi, double line) { return lo < line + 0.5 && hi > line - 0.5; };
  bool rows = top < 278.5 && bottom > 43.5, columns = left < 504.5 && right > 95.5;
  if (rows && (crosses(left, right, 96) || crosses(left, right, 504))) return "crossed by the frame's side";
  if (columns && (crosses(top, bottom, 44) || crosses(top, bottom, 278))) return "crossed by the frame's top or bottom";
  return "";
}

inline std::string text_faults(const std::string& svg) {
  const bool framed = svg.find(R"(<rect class="zyp-f" x="96" y="44" width="408" height="234"/>)") != std::string::npos;
  std::string faults;
  for (const TextInk& t : text_inks(svg)) {
    std::string why = misplaced(t.ink, framed);
    if (why.empty()) continue;
    char where[96];
    std::snprintf(where, sizeof where, " [%.1f %.1f %.1f %.1f]", t.ink.x, t.ink.y, t.ink.x + t.ink.width,
                  t.ink.y + t.ink.height);
    faults += "\n  \"" + t.text + "\" " + why + where;
  }
  return faults;
}

}  // namespace zy::fig::text_check
