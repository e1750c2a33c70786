// Figures in the plane with one scale for both axes: graphs of nodes and edges, points
// and vectors, and complex roots with their traces.
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "coerce/coerce.h"
#include "figures/chart.h"
#include "figures/kit.h"
#include "figures/plan.h"
#include "figures/text.h"
#include "num/number_text.h"
#include "platform/json.h"

namespace zy::fig {

namespace {

// The result points into hold, so the caller keeps hold alive for as long as it reads the value.
// It is null when the input has no spec or when the coercion did not yield a value.
const eng::CoercedValue* coerced_of(const PlanInput& p, const eng::InputValue& v, eng::CoerceResult<eng::CoercedValue>& hold) {
  if (!p.spec) return nullptr;
  hold = eng::coerce_input(*p.spec, v);
  return std::get_if<0>(&hold);
}

// One unit is the same number of pixels on both axes; the y range is 1.16 times the
// larger extent of the data.
struct EqualFrame {
  PlotAxis x, y;
  // The plot area runs from 96 to 504 across and from 44 to 278 down. On an axis from 0 to 10, x =
  // 5 lands at 300. py subtracts because pixel rows grow downward. The clip rectangles in the
  // figures below repeat these bounds.
  double px(double v) const { return 96 + 408 * (v - x.data_min) / (x.data_max - x.data_min); }
  double py(double v) const { return 278 - 234 * (v - y.data_min) / (y.data_max - y.data_min); }
};

// NaN is skipped per coordinate, so a point with one missing coordinate still widens the other
// axis.
EqualFrame equal_frame(const std::vector<std::pair<double, double>>& pts) {
  double inf = std::numeric_limits<double>::infinity();
  double xmin = inf, xmax = -inf, ymin = inf, ymax = -inf;
  for (auto [a, b] : pts) {
    if (!std::isnan(a)) {
      xmin = std::min(xmin, a);
      xmax = std::max(xmax, a);
    }
    if (!std::isnan(b)) {
      ymin = std::min(ymin, b);
      ymax = std::max(ymax, b);
    }
  }
  double span = std::max(xmax - xmin, ymax - ymin);
  // std::max keeps its first argument when a comparison with NaN fails, so an undefined x extent
  // (infinity minus infinity) ends up in span. The y extent then takes its place.
  if (std::isnan(span)) span = std::isnan(xmax - xmin) ? ymax - ymin : xmax - xmin;
  span = std::max(span, 1e-300);
  double cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
  // h and w are half the height and width in data units, in the ratio 234 to 408 of the plot area,
  // which gives both axes one scale. A span of 10 gives h = 5.8 and w = 10.11, about 0.05 units
  // per pixel each way.
  double h = 0.58 * span, w = h * 408 / 234;
  // When the extent is so small beside the centre that adding it changes nothing, both ends are
  // equal and the axis would have no length. A centre of 5 then gives 4.5..5.5, and a centre of 0
  // would give -1..1.
  auto widen = [](double lo, double hi) {
    if (!(lo < hi) || !std::isfinite(hi - lo)) {
      double d = lo == 0 ? 1 : 0.1 * std::fabs(lo);
      lo -= d;
      hi += d;
    }
    return std::make_pair(lo, hi);
  };
  auto [xl, xh] = widen(cx - w, cx + w);
  auto [yl, yh] = widen(cy - h, cy + h);
  return {x_axis(xl, xh), y_axis(yl, yh)};
}

// Values other than strings are written as JSON, so the integer 3 becomes "3", the same spelling
// name_text gives it. Nodes are matched by this text.
std::string node_text(const json::Value& v) {
  if (v.is_string()) return v.text();
  return json::write_compact(v);
}

// Strings and integers that fit 64 bits can name a node; other values give nothing.
std::optional<std::string> name_text(const json::Value& v) {
  if (v.is_string()) return v.text();
  if (v.is_number() && v.as_i64()) return std::to_string(*v.as_i64());
  return std::nullopt;
}

// Reads a node name as a row index counted from 0. With 10 rows "+7" gives 7, while "10", "-1",
// "2a" and an empty name give nothing. Twenty digits are enough for the largest 64-bit number, and
// the overflow checks catch the twenty-digit values beyond it.
std::optional<size_t> row_number(std::string_view s, size_t rows) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.size() > 20) return std::nullopt;
  unsigned long long v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return std::nullopt;
    if (__builtin_mul_overflow(v, 10ULL, &v) || __builtin_add_overflow(v, static_cast<unsigned long long>(ch - '0'), &v))
      return std::nullopt;
  }
  if (v >= rows) return std::nullopt;
  return static_cast<size_t>(v);
}

bool contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

// Edges come from the first input that coerces to an edge list or, if there is none or it is
// empty, from outputs with "edge" in their name. Positions, fills, rings and values are then
// worked out per node before the drawing starts.
std::optional<FigureDraft> figure_network(const FigureContext& c) {
  if (!c.inputs) return std::nullopt;
  std::vector<eng::Edge> edges;
  std::string source;
  bool from_input = false;
  for (const auto& [name, value] : *c.inputs) {
    const PlanInput* p = find_plan_input(c, name);
    if (!p || !p->spec || p->type != "edges") continue;
    eng::CoerceResult<eng::CoercedValue> hold;
    const eng::CoercedValue* v = coerced_of(*p, value, hold);
    if (!v) continue;
    auto* e = std::get_if<eng::coerced::Edges>(v);
    if (!e) continue;
    edges = e->edges;
    source = name;
    from_input = !edges.empty();
    break;
  }
  if (!from_input) {
    edges.clear();
    for (const auto& o : c.outputs) {
      if (o.name.find("edge") == std::string::npos || !o.value.is_array()) continue;
      const auto& items = o.value.items();
      for (size_t i = 0; i < items.size() && i < 60; ++i) {
        // One entry that is not an array of at least two items gives up the whole figure, so no
        // partial graph is drawn.
        if (!items[i].is_array() || items[i].items().size() < 2) return std::nullopt;
        edges.push_back({node_text(items[i].items()[0]), node_text(items[i].items()[1]), std::nullopt});
      }
      source = o.name;
    }
  }
  if (edges.empty() || edges.size() > 60) return std::nullopt;
  // Nodes stand in order of first appearance in the edges. This order is the shared index for the
  // coordinates, the drawn positions and the values under the nodes. Lookups are linear, which the
  // limit of 32 nodes keeps cheap.
  std::vector<std::string> nodes;
  for (const auto& e : edges)
    for (const std::string* n : {&e.u, &e.v})
      if (!contains(nodes, *n)) nodes.push_back(*n);
  if (nodes.size() > 32) return std::nullopt;

  std::optional<std::vector<std::pair<double, double>>> coords;
  for (const auto& [name, value] : *c.inputs) {
    const PlanInput* p = find_plan_input(c, name);
    if (!p || !p->spec || p->type != "matrix") continue;
    eng::CoerceResult<eng::CoercedValue> hold;
    const eng::CoercedValue* v = coerced_of(*p, value, hold);
    auto* m = v ? std::get_if<eng::coerced::Matrix>(v) : nullptr;
    if (!m || m->rows.empty() || m->rows.front().size() != 2) continue;
    std::vector<std::pair<double, double>> pts;
    bool ok = true;
    // A two-column matrix serves as coordinates when each node name is a valid row number in it.
    // Nodes "2" and "0" take rows 2 and 0, stored in node order and not in row order; a single
    // node called "A" rules the matrix out.
    for (const auto& n : nodes) {
      auto row = row_number(n, m->rows.size());
      if (!row) {
        ok = false;
        break;
      }
      pts.emplace_back(m->rows[*row][0], m->rows[*row][1]);
    }
    if (ok) coords = std::move(pts);
  }

  // filled holds nodes named by the answer and ringed those named by the inputs. A node can be in
  // both and is then drawn with both marks.
  std::vector<std::string> filled, ringed;
  std::optional<std::pair<std::string, std::vector<std::string>>> node_values;
  for (const auto& o : c.outputs) {
    if (o.value.is_array() && !o.value.items().empty() && o.value.items().size() <= 64) {
      const auto& items = o.value.items();
      std::vector<std::optional<std::string>> texts;
      for (const auto& item : items) texts.push_back(name_text(item));
      // When this is true each text is present, which is why the loop that fills nodes can read *t
      // without a test.
      bool all_names = std::all_of(texts.begin(), texts.end(), [&](const auto& t) { return t && contains(nodes, *t); });
      auto numbers = numbers_from_json(items);
      // One number per node is taken as values to write under the nodes, unless the numbers are
      // all node names. With nodes 0, 1 and 2 the output [2, 0, 1] is read as names, whereas [0.5,
      // 2, 1] is read as values.
      if (items.size() == nodes.size() && numbers && !node_values && !all_names) {
        std::vector<std::string> shown;
        for (double x : *numbers) shown.push_back(num::format_sig(x, 3));
        node_values = std::make_pair(o.name, std::move(shown));
        continue;
      }
      // A list with as many names as there are nodes, such as a visiting order, fills nothing,
      // since it singles out no node.
      if (all_names && items.size() < nodes.size())
        for (const auto& t : texts)
          if (!contains(filled, *t)) filled.push_back(*t);
      continue;
    }
    auto t = name_text(o.value);
    if (!t || !contains(nodes, *t)) continue;
    // A single value can equal a node name by chance, for instance a count of 3 beside a node "3".
    // It is accepted only when the output's name contains one of these words.
    for (const char* word : {"best", "most", "node", "nearest", "farthest"})
      if (o.name.find(word) != std::string::npos) {
        filled.push_back(*t);
        break;
      }
  }
  for (const auto& [name, value] : *c.inputs) {
    if (name == source) continue;
    const PlanInput* p = find_plan_input(c, name);
    if (!p) continue;
    std::string text = input_value_text(value).value_or("");
    std::vector<std::string> tokens;
    if (p->type == "text" || p->type == "integer" || p->type == "vector") {
      TokenScan scan{text};
      while (auto t = next_token(scan)) tokens.push_back(*t);
    } else if (p->type == "number") {
      // The whole text, trimmed: a token scan that does not split at separators.
      size_t b = text.find_first_not_of(" \t\n\r\f\v"), e = text.find_last_not_of(" \t\n\r\f\v");
      if (b != std::string::npos) tokens.push_back(text.substr(b, e - b + 1));
    } else {
      continue;
    }
    // An input rings nodes only if all its tokens are node names and there are fewer of them than
    // nodes. One foreign token discards the whole input.
    if (tokens.empty() || tokens.size() >= nodes.size()) continue;
    if (!std::all_of(tokens.begin(), tokens.end(), [&](const std::string& t) { return contains(nodes, t); })) continue;
    for (const auto& t : tokens)
      if (!contains(ringed, t)) ringed.push_back(t);
  }

  std::vector<std::pair<double, double>> at;
  if (coords) {
    EqualFrame f = equal_frame(*coords);
    for (auto [x, y] : *coords) at.emplace_back(f.px(x), f.py(y));
  } else {
    double n = static_cast<double>(nodes.size());
    for (size_t k = 0; k < nodes.size(); ++k) {
      // Starts at the top and goes clockwise, as pixel rows grow downward. Four nodes land at
      // (300, 56), (436.25, 165), (300, 274) and (163.75, 165).
      double angle = 2 * std::numbers::pi * static_cast<double>(k) / n - std::numbers::pi / 2;
      at.emplace_back(300 + 136.25 * std::cos(angle), 165 + 109 * std::sin(angle));
    }
  }
  // The search succeeds for both ends of an edge, because nodes was built from these same edges.
  auto index = [&](const std::string& n) { return static_cast<size_t>(std::find(nodes.begin(), nodes.end(), n) - nodes.begin()); };
  bool weights_shown = edges.size() <= 30;
  bool weighted = false;
  FigureDraft d;
  draw_corner_note(d.body, c.answer_text);
  // Edges are drawn before the nodes so that the circles cover the line ends.
  for (const auto& e : edges) {
    auto [x1, y1] = at[index(e.u)];
    auto [x2, y2] = at[index(e.v)];
    put(d.body, R"(<line class="zyp-k" x1="{}" y1="{}" x2="{}" y2="{}"/>)", {f1(x1), f1(y1), f1(x2), f1(y2)});
    weighted = weighted || e.weight.has_value();
    if (weights_shown && e.weight)
      put(d.body, R"(<text class="zyp-vt" x="{}" y="{}" text-anchor="middle">{}</text>)",
          {f1((x1 + x2) / 2 + 4), f1((y1 + y2) / 2 - 4), xml_escape(num::format_sig(*e.weight, 4))});
  }
  int r = nodes.size() <= 16 ? 13 : 9;
  std::string rs = std::to_string(r);
  for (size_t k = 0; k < nodes.size(); ++k) {
    auto [x, y] = at[k];
    // The ring is 5 pixels wider than the node, so it stays visible around the circle drawn next.
    if (contains(ringed, nodes[k]))
      put(d.body, R"(<circle class="zyp-k" cx="{}" cy="{}" r="{}"/>)", {f1(x), f1(y), f1(r + 5)});
    put(d.body, R"(<circle class="{}" cx="{}" cy="{}" r="{}"/><text class="zyp-bt" x="{}" y="{}" text-anchor="middle">{}</text>)",
        {contains(filled, nodes[k]) ? "zyp-d" : "zyp-d4", f1(x), f1(y), rs, f1(x), f1(y + 4.5),
         xml_escape(shorten_text(nodes[k], 4))});
    if (node_values && k < node_values->second.size())
      put(d.body, R"(<text class="zyp-vt" x="{}" y="{}" text-anchor="middle">{}</text>)",
          {f1(x), f1(y + r + 15), xml_escape(node_values->second[k])});
  }
  d.title = from_input ? "The network of " + source + " (" + std::to_string(nodes.size()) + " nodes, " +
                             std::to_string(edges.size()) + " edges)"
                       : "The computed " + source + " as a graph";
  // The weights are named in the caption only when they are written on the edges.
  d.caption = "The " + std::to_string(edges.size()) + " edges as given" +
              (weighted && weights_shown ? " (weights written on them)" : "") + ", drawn " +
              (coords ? "at the given coordinates" : "with the nodes on a circle") + ".";
  if (!filled.empty()) d.caption += " Filled: nodes named by the answer (" + join(filled, ", ") + ").";
  if (!ringed.empty()) d.caption += " Ringed: nodes named in the inputs (" + join(ringed, ", ") + ").";
  if (node_values) d.caption += " Under each node: its " + node_values->first + ".";
  return d;
}

// Draws one of two figures. A two-column input matrix of 3 to 400 rows becomes a scatter of points
// with optional labels, squares, stars and a line. Otherwise two-entry vectors are drawn from the
// origin, which takes at least one vector from the answer. An edge list among the inputs rules out
// both.
std::optional<FigureDraft> figure_points(const FigureContext& c) {
  if (!c.inputs) return std::nullopt;
  struct Vec {
    std::string name;
    double x, y;
    bool output;
  };
  std::vector<Vec> input_vectors;
  std::optional<std::pair<std::string, std::vector<std::pair<double, double>>>> matrix;
  for (const auto& [name, value] : *c.inputs) {
    const PlanInput* p = find_plan_input(c, name);
    if (!p) continue;
    if (p->type == "edges") return std::nullopt;
    eng::CoerceResult<eng::CoercedValue> hold;
    const eng::CoercedValue* v = coerced_of(*p, value, hold);
    if (!v) continue;
    // Two-entry vectors are collected even when a matrix is found, because there they become the
    // line's w or the stars.
    if (auto* vec = std::get_if<eng::coerced::Vector>(v); vec && vec->values.size() == 2) {
      input_vectors.push_back({name, vec->values[0], vec->values[1], false});
    } else if (auto* m = std::get_if<eng::coerced::Matrix>(v);
               m && !matrix && !m->rows.empty() && m->rows.front().size() == 2 && m->rows.size() >= 3 && m->rows.size() <= 400) {
      std::vector<std::pair<double, double>> pts;
      for (const auto& row : m->rows) pts.emplace_back(row[0], row[1]);
      matrix = std::make_pair(name, std::move(pts));
    }
  }
  for (const auto& [name, value] : *c.inputs) {
    const PlanInput* p = find_plan_input(c, name);
    if (p && p->type == "edges") return std::nullopt;
  }

  FigureDraft d;
  if (matrix) {
    const auto& [mname, pts] = *matrix;
    size_t rows = pts.size();
    std::optional<std::pair<std::string, std::vector<std::string>>> labels;
    // Labels need one entry per row, each a string or a number. The first output that fits wins,
    // and input vectors of that length are tried only when no output does.
    for (const auto& o : c.outputs) {
      if (!o.value.is_array() || o.value.items().size() != rows) continue;
      bool ok = true;
      std::vector<std::string> texts;
      for (const auto& item : o.value.items()) {
        if (item.is_string()) texts.push_back(item.text());
        else if (item.is_number()) {
          double x = item.as_double();
          texts.push_back(num::format_sig(std::isfinite(x) ? x : 0.0, 4));
        } else {
          ok = false;
          break;
        }
      }
      if (ok) {
        labels = std::make_pair(o.name, std::move(texts));
        break;
      }
    }
    if (!labels)
      for (const auto& [name, value] : *c.inputs) {
        const PlanInput* p = find_plan_input(c, name);
        if (!p) continue;
        eng::CoerceResult<eng::CoercedValue> hold;
        const eng::CoercedValue* v = coerced_of(*p, value, hold);
        auto* vec = v ? std::get_if<eng::coerced::Vector>(v) : nullptr;
        if (vec && vec->values.size() == rows) {
          labels = std::make_pair(name, number_texts(vec->values));
          break;
        }
      }
    std::vector<std::pair<std::string, std::vector<std::pair<double, double>>>> squares;
    for (const auto& o : c.outputs) {
      auto m = matrix_from_json(o.value);
      if (!m || m->front().size() != 2) continue;
      std::vector<std::pair<double, double>> sp;
      for (const auto& row : *m) sp.emplace_back(row[0], row[1]);
      squares.emplace_back(o.name, std::move(sp));
    }
    // Further two-column inputs are drawn as squares if they have at most 20 rows. The matrix
    // already shown as points is left out by name.
    for (const auto& [name, value] : *c.inputs) {
      const PlanInput* p = find_plan_input(c, name);
      if (!p || name == mname) continue;
      eng::CoerceResult<eng::CoercedValue> hold;
      const eng::CoercedValue* v = coerced_of(*p, value, hold);
      auto* m = v ? std::get_if<eng::coerced::Matrix>(v) : nullptr;
      if (!m || m->rows.empty() || m->rows.front().size() != 2 || m->rows.size() > 20) continue;
      std::vector<std::pair<double, double>> sp;
      for (const auto& row : m->rows) sp.emplace_back(row[0], row[1]);
      squares.emplace_back(name, std::move(sp));
    }
    // The line depends on the input names: a two-entry vector called "w" and an input called "b"
    // that reads as a number. Any unit on b is dropped. Other two-entry vectors become stars.
    const Vec* w = nullptr;
    for (const auto& v : input_vectors)
      if (v.name == "w") {
        w = &v;
        break;
      }
    std::optional<double> b;
    for (const auto& [name, value] : *c.inputs)
      if (name == "b") {
        if (auto t = input_value_text(value))
          if (auto nu = number_with_unit(*t)) b = nu->first;
        break;
      }
    std::vector<const Vec*> stars;
    for (const auto& v : input_vectors)
      if (v.name != "w") stars.push_back(&v);
    // The frame covers points, squares and stars but not the line, which may run out of it.
    std::vector<std::pair<double, double>> all = pts;
    for (const auto& [n, sp] : squares) all.insert(all.end(), sp.begin(), sp.end());
    for (const auto* s : stars) all.emplace_back(s->x, s->y);
    EqualFrame f = equal_frame(all);
    draw_axes(d.body, f.x, f.y, "First column", "Second column", c.answer_text);
    // The clip group cuts off the part of the line outside the plot area. It stays open until the
    // "</g>" after the stars, so what is drawn in between is clipped too.
    d.body += R"svg(<clipPath id="CLIPID"><rect x="96" y="44" width="408" height="234"/></clipPath><g clip-path="url(#CLIPID)">)svg";
    bool line = w && b;
    bool line_drawn = false;
    if (line) {
      double w1 = w->x, w2 = w->y;
      std::optional<std::array<double, 4>> ends;
      // Solves w1 x + w2 y + b = 0 for y at the left and right edges: w = (1, 2) and b = -4 give y
      // = 2 at x = 0. If w2 is zero the line is vertical at x = -b / w1, so w = (2, 0) and b = -6
      // give x = 3. If both are zero, ends stays empty.
      if (std::fabs(w2) > 1e-300)
        ends = std::array<double, 4>{f.x.data_min, -(w1 * f.x.data_min + *b) / w2, f.x.data_max, -(w1 * f.x.data_max + *b) / w2};
      else if (std::fabs(w1) > 1e-300)
        ends = std::array<double, 4>{-*b / w1, f.y.data_min, -*b / w1, f.y.data_max};
      if (ends) {
        put(d.body, R"(<line class="zyp-c4" stroke-dasharray="6 4" x1="{}" y1="{}" x2="{}" y2="{}"/>)",
            {f1(f.px((*ends)[0])), f1(f.py((*ends)[1])), f1(f.px((*ends)[2])), f1(f.py((*ends)[3]))});
        line_drawn = true;
      }
    }
    std::vector<std::string> distinct;
    for (size_t i = 0; i < rows; ++i) {
      // The class is the label's order of first appearance, so labels a, b, a give 0, 1, 0.
      // Without labels all points share class 0.
      size_t cls = 0;
      if (labels) {
        const std::string& l = labels->second[i];
        auto it = std::find(distinct.begin(), distinct.end(), l);
        if (it == distinct.end()) {
          distinct.push_back(l);
          it = distinct.end() - 1;
        }
        cls = static_cast<size_t>(it - distinct.begin());
      }
      put(d.body, R"(<circle class="{}" cx="{}" cy="{}" r="5"/>)", {point_class(cls), f1(f.px(pts[i].first)), f1(f.py(pts[i].second))});
    }
    for (const auto& [n, sp] : squares)
      for (auto [x, y] : sp)
        put(d.body, R"(<rect class="zyp-k" x="{}" y="{}" width="12" height="12"/>)", {f1(f.px(x) - 6), f1(f.py(y) - 6)});
    for (const auto* s : stars) {
      double px = f.px(s->x), py = f.py(s->y);
      // Five corners visited in one stroke: top, lower right, upper left, upper right, lower left,
      // then back to the top.
      put(d.body, R"(<path class="zyp-m" d="M{},{} L{},{} L{},{} L{},{} L{},{} Z"/>)",
          {f1(px), f1(py - 9), f1(px + 8), f1(py + 6), f1(px - 8), f1(py - 3), f1(px + 8), f1(py - 3), f1(px - 8), f1(py + 6)});
    }
    d.body += "</g>";
    // With more than four distinct labels the legend is left out, though the points keep their
    // classes.
    if (labels && distinct.size() <= 4) {
      std::vector<LegendEntry> legend;
      for (size_t i = 0; i < distinct.size(); ++i) legend.push_back({labels->first + " " + distinct[i], point_class(i)});
      draw_legend(d.body, legend);
    }
    d.title = "The points of " + mname + " in the plane";
    d.caption = "The " + std::to_string(rows) + " rows of " + mname + " as points (first column across, second up)" +
                (labels ? ", coloured by " + labels->first : std::string()) + ".";
    for (const auto& [n, sp] : squares) d.caption += " Squares: " + n + " (" + std::to_string(sp.size()) + " points).";
    for (const auto* s : stars)
      d.caption += " Star: " + s->name + " = (" + num::format_sig(s->x, 4) + ", " + num::format_sig(s->y, 4) + ").";
    // With w = (0, 0) there is no line, so the caption does not speak of one.
    if (line_drawn) d.caption += " Line: where w.x + b = 0.";
    return d;
  }

  std::vector<Vec> vectors = input_vectors;
  std::vector<Vec> outs;
  for (const auto& o : c.outputs) {
    if (!o.value.is_array() || o.value.items().size() != 2) continue;
    auto nums = numbers_from_json(o.value.items());
    if (nums) outs.push_back({o.name, (*nums)[0], (*nums)[1], true});
  }
  if (!outs.empty()) {
    // The first two-entry output sets the unit, and vectors in another unit are removed, since all
    // of them share one pair of axes.
    std::string unit;
    for (const auto& o : c.outputs)
      if (o.name == outs.front().name) {
        unit = o.unit;
        break;
      }
    vectors.insert(vectors.end(), outs.begin(), outs.end());
    std::erase_if(vectors, [&](const Vec& v) { return !same_unit(c, unit, UnitRef{v.name, v.output}); });
  }
  std::vector<std::string> zeros;
  // A zero vector has no direction to draw, so it is taken out and its name kept for the caption.
  // This happens before the count below: one input vector and a zero answer leave a single vector
  // and so no figure.
  std::erase_if(vectors, [&](const Vec& v) {
    if (v.x == 0 && v.y == 0) {
      zeros.push_back(v.name);
      return true;
    }
    return false;
  });
  bool any_output = std::any_of(vectors.begin(), vectors.end(), [](const Vec& v) { return v.output; });
  if (vectors.size() < 2 || !any_output) return std::nullopt;
  if (vectors.size() > 5) vectors.resize(5);
  // The origin belongs to the frame because each vector starts there.
  std::vector<std::pair<double, double>> all{{0, 0}};
  for (const auto& v : vectors) all.emplace_back(v.x, v.y);
  EqualFrame f = equal_frame(all);
  draw_axes(d.body, f.x, f.y, "First entry", "Second entry", c.answer_text);
  double ox = f.px(0), oy = f.py(0);
  std::vector<std::string> items;
  for (size_t i = 0; i < vectors.size(); ++i) {
    const Vec& v = vectors[i];
    double px = f.px(v.x), py = f.py(v.y);
    // Answers take the series classes by their position in the combined list; inputs share one
    // fixed class.
    std::string_view lc = v.output ? line_class(i % 3) : "zyp-c4", pc = v.output ? point_class(i % 3) : "zyp-d4";
    std::string xs = num::format_sig(v.x, 4), ys = num::format_sig(v.y, 4);
    put(d.body,
        R"(<line class="{}" x1="{}" y1="{}" x2="{}" y2="{}"/><circle class="{}" cx="{}" cy="{}" r="4.5"/><text class="zyp-bt" x="{}" y="{}">{}</text>)",
        {lc, f1(ox), f1(oy), f1(px), f1(py), pc, f1(px), f1(py), f1(px + 7), f1(py - 7),
         xml_escape(v.name + " (" + xs + ", " + ys + ")")});
    items.push_back(v.name + " = (" + xs + ", " + ys + ")");
  }
  d.title = "The vectors in the plane";
  d.caption = "Each vector drawn from the origin: " + join(items, ", ") + " (answers drawn bold).";
  if (!zeros.empty()) d.caption += " Zero (not drawn): " + join(zeros, ", ") + ".";
  return d;
}

// Marks the complex outputs of the answer, at most four. When a sweep is given, the model is
// solved again for several values of the swept input to trace how each root moves, and these
// solves come out of the shared budget.
std::optional<FigureDraft> figure_complex_roots(FigureBudget& budget, const FigureContext& c, const SweepInput* sweep) {
  std::vector<std::string> names;
  for (const auto& o : c.outputs) {
    if (names.size() == 4) break;
    if (o.value.is_object() && o.value.find("re") && o.value.find("im")) names.push_back(o.name);
  }
  if (names.empty()) return std::nullopt;
  // Used for the answer and for each sweep solve alike. Roots are matched by output name, and a
  // missing or unreadable one gives nothing.
  auto value_of = [](const std::vector<FigureOutput>& outs, const std::string& name) -> std::optional<std::pair<double, double>> {
    for (const auto& o : outs)
      if (o.name == name) return complex_from_json(o.value);
    return std::nullopt;
  };
  struct Root {
    std::string name;
    double re, im;
  };
  std::vector<Root> roots;
  for (const auto& n : names)
    if (auto v = value_of(c.outputs, n)) roots.push_back({n, v->first, v->second});

  std::vector<std::vector<std::pair<double, double>>> traces(names.size());
  if (sweep && c.inputs) {
    // Takes 30% of the remaining solves, but at least up to 9 where that many are left, never
    // fewer than 2 and never more than 31. With 5 left n is 5, with 20 left it is 9, with 50 left
    // 15 and with 200 left 31.
    uint64_t r = remaining_solves(budget);
    uint64_t n = std::min<uint64_t>(31, std::max<uint64_t>(2, std::max<uint64_t>(std::min<uint64_t>(r, 9),
                                                                                static_cast<uint64_t>(0.3 * static_cast<double>(r)))));
    std::vector<double> values = sweep_values(*sweep, n);
    using Sample = std::pair<double, std::vector<std::optional<std::pair<double, double>>>>;
    std::vector<Sample> samples;
    // The values are not necessarily solved in rising order, and the loop ends early when the
    // budget is spent. samples can therefore be short and unordered until sort_roots has run,
    // which must come before the traces are filled. A failed solve only loses its own sample.
    for (size_t i : bisection_order(values.size())) {
      if (budget.spent()) break;
      auto answer = solve_within_budget(budget, inputs_with_swept_value(*c.inputs, *sweep, values[i]));
      if (!answer) continue;
      auto outs = answer_outputs(budget.model->data, budget.key, *answer);
      Sample s{values[i], {}};
      for (const auto& nm : names) s.second.push_back(value_of(outs, nm));
      samples.push_back(std::move(s));
    }
    sort_roots(samples);
    // traces runs parallel to names. A root missing from one sample leaves out that point alone,
    // and the other roots keep theirs.
    for (const auto& s : samples)
      for (size_t k = 0; k < names.size(); ++k)
        if (s.second[k]) traces[k].push_back(*s.second[k]);
  }
  bool circle = false;
  for (const auto& o : c.outputs) circle = circle || o.meaning.find("radius") != std::string::npos || o.name == "radius";
  std::vector<std::pair<double, double>> all{{0, 0}};
  for (const auto& t : traces) all.insert(all.end(), t.begin(), t.end());
  for (const auto& r : roots) all.emplace_back(r.re, r.im);
  // These two corners bring the whole unit circle into the frame, even when the roots lie close to
  // the origin.
  if (circle) {
    all.emplace_back(-1, -1);
    all.emplace_back(1, 1);
  }
  EqualFrame f = equal_frame(all);
  FigureDraft d;
  draw_axes(d.body, f.x, f.y, "Real part", "Imaginary part", c.answer_text);
  d.body += R"svg(<clipPath id="CLIPID"><rect x="96" y="44" width="408" height="234"/></clipPath><g clip-path="url(#CLIPID)">)svg";
  // One radius fits both directions because the frame uses the same scale on both axes.
  if (circle)
    put(d.body, R"(<circle class="zyp-c4" stroke-dasharray="5 4" cx="{}" cy="{}" r="{}"/>)",
        {f1(f.px(0)), f1(f.py(0)), f1(f.px(1) - f.px(0))});
  for (size_t k = 0; k < traces.size(); ++k) {
    std::vector<PlotPoint> pts;
    for (auto [a, b] : traces[k]) pts.push_back(point(a, b));
    std::string path = series_path_data(pts, f.x, f.y);
    if (!path.empty()) put(d.body, R"(<path class="{}" d="{}"/>)", {line_class(k), path});
  }
  // Closed before the roots are drawn, so their markers and labels are not clipped.
  d.body += "</g>";
  std::vector<std::string> labels;
  for (size_t i = 0; i < roots.size(); ++i) {
    double px = f.px(roots[i].re), py = f.py(roots[i].im);
    std::string label = roots[i].name + " = " + complex_text(roots[i].re, roots[i].im);
    // Each label sits 16 pixels lower than the one before, relative to its root, so labels of
    // coinciding roots do not overlap: the first is at py - 8, the second at py + 8.
    put(d.body, R"(<circle class="zyp-m" cx="{}" cy="{}" r="6"/><text class="zyp-mt" x="{}" y="{}">{}</text>)",
        {f1(px), f1(py), f1(px + 9), f1(py - 8 + 16 * static_cast<double>(i)), xml_escape(label)});
    labels.push_back(label);
  }
  d.title = sweep ? "The roots in the complex plane as " + swept_quantity_name(*sweep) + " varies" : "The roots in the complex plane";
  d.caption = "Your inputs give " + join(labels, ", ") + ".";
  if (sweep) {
    auto [lo, hi] = sweep_range(*sweep);
    d.caption += " The lines trace each root as " + swept_quantity_name(*sweep) + " runs from " + num::format_sig(lo, 4) +
                 " to " + num::format_sig(hi, 4) + " (the other inputs as entered).";
  }
  if (circle) d.caption += " Dashed: the unit circle.";
  return d;
}

}  // namespace zy::fig
