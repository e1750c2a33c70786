// A capability solved backwards: the stated output against the input found, that input run
// around its roots, the stated value as a level line and each root where the curve meets it.
#include <algorithm>
#include <cmath>

#include "engine/solve.h"
#include "figures/backwards.h"
#include "figures/chart.h"
#include "figures/symbol_display.h"
#include "figures/text.h"
#include "units/unit.h"

namespace zy::fig {

namespace {

constexpr size_t kPoints = 81;

struct Scale {
  std::string text;  // the unit as written, empty for SI or a pure number
  eng::Unit unit;
  bool difference = false;
  double shown(double si) const { return difference ? si / unit.factor : (si - unit.offset) / unit.factor; }
};

// The page's unit where it is one of the kind's, else the kind's SI unit.
Scale scale_of(const eng::ModelData& data, std::string_view kind_name, std::string_view unit) {
  const auto kind = data.kinds.find(std::string(kind_name));
  if (kind == data.kinds.end()) return {};
  Scale s{kind->second.unit == "1" ? std::string() : kind->second.unit, eng::Unit{kind->second.dims, 1.0, 0.0},
          kind->second.difference};
  if (!unit.empty())
    if (eng::MessageOr<eng::Unit> u = eng::parse_unit(unit); u.ok() && u->dims == kind->second.dims)
      s = Scale{std::string(unit), *u, kind->second.difference};
  return s;
}

// "lattice parameter" of "lattice parameter in m; ...": what the quantity is, for a title.
std::string quantity_words(std::string_view meaning) {
  std::string text = strip_parenthetical(meaning.substr(0, std::min(meaning.find(';'), meaning.size())));
  if (const size_t in = text.rfind(" in "); in != std::string::npos && in > 0 &&
                                              std::count(text.begin() + static_cast<std::ptrdiff_t>(in) + 4, text.end(), ' ') <= 1)
    text.erase(in);
  return text;
}

std::string axis_title(const std::string& words, const Scale& s) {
  std::string t = shorten_text(display_units(capitalize_label(words)), 52);
  if (!s.text.empty()) t += " (" + display_units(s.text) + ")";
  return t;
}

// The input's values the curve is drawn over: around the roots, half again their spread
// either side, and no further below 0 than the roots go.
std::pair<double, double> sweep_span(const std::vector<double>& roots) {
  const double lo = roots.front(), hi = roots.back();
  const double width = std::max(hi - lo, 0.5 * std::max(std::fabs(lo), std::fabs(hi)));
  double from = lo - 0.6 * width, to = hi + 0.6 * width;
  if (width == 0) {
    from = lo - 1;
    to = hi + 1;
  }
  if (lo > 0 && from <= 0) from = lo / 4;
  return {from, to};
}

}  // namespace

std::optional<Figure> figure_backwards(const eng::Model& model, const BackwardsPlot& plot) {
  const eng::ModelData& data = model.data;
  const auto spec = std::find_if(data.procedures.begin(), data.procedures.end(),
                                 [&](const eng::ProcedureSpec& p) { return p.key == plot.key; });
  if (spec == data.procedures.end() || plot.roots.empty()) return std::nullopt;
  const auto in = std::find_if(spec->inputs.begin(), spec->inputs.end(),
                               [&](const eng::InputSpec& i) { return i.symbol == plot.unknown; });
  const auto out = std::find_if(spec->outputs.begin(), spec->outputs.end(),
                                [&](const eng::OutputSpec& o) { return o.symbol == plot.output; });
  if (in == spec->inputs.end() || out == spec->outputs.end()) return std::nullopt;
  std::vector<double> roots = plot.roots;
  std::sort(roots.begin(), roots.end());
  if (!std::all_of(roots.begin(), roots.end(), [](double r) { return std::isfinite(r); }) || !std::isfinite(plot.target))
    return std::nullopt;

  const Scale xs = scale_of(data, in->kind, plot.input_unit), ys = scale_of(data, out->kind, plot.output_unit);
  const std::string in_name = display_symbol(in->symbol, in->display);
  const std::string out_name = display_symbol(out->symbol, output_display(*out));
  const auto [from, to] = sweep_span(roots);

  LineSeries curve{out_name, {}};
  size_t answered = 0;
  for (size_t i = 0; i < kPoints; ++i) {
    const double x = from + (to - from) * static_cast<double>(i) / static_cast<double>(kPoints - 1);
    std::vector<eng::GivenInput> inputs(plot.inputs.begin(), plot.inputs.end());
    inputs.emplace_back(in->symbol, eng::input_float(x));
    const eng::Answer answer = eng::solve(model, plot.key, inputs, std::nullopt);
    std::optional<double> y;
    if (answer.outcome == "SOLVED")
      for (const eng::OutputValue& v : answer.values)
        if (v.name == out->symbol && v.value.is_number()) y = v.value.as_double();
    if (y && std::isfinite(*y)) {
      curve.points.push_back(point(xs.shown(x), ys.shown(*y)));
      ++answered;
    } else {
      curve.points.push_back(PlotPoint{});
    }
  }
  if (answered < 3) return std::nullopt;

  const std::string stated = textbook_number(ys.shown(plot.target), 4) + unit_suffix(ys.text);
  LinePlot p;
  p.x_min = xs.shown(from);
  p.x_max = xs.shown(to);
  p.series.push_back(std::move(curve));
  // The level line is drawn through as many points as the curve: a line of a few points
  // would be drawn with a dot at each.
  LineSeries level{"stated " + out_name + " = " + stated, {}};
  for (size_t i = 0; i < kPoints; ++i)
    level.points.push_back(
        point(p.x_min + (p.x_max - p.x_min) * static_cast<double>(i) / static_cast<double>(kPoints - 1),
              ys.shown(plot.target)));
  p.series.push_back(std::move(level));
  std::vector<std::string> root_texts;
  for (double r : roots) root_texts.push_back(textbook_number(xs.shown(r), 4) + unit_suffix(xs.text));
  if (roots.size() == 1) {
    p.marker = point(xs.shown(roots[0]), ys.shown(plot.target));
    p.marker_label = in_name + " = " + root_texts[0];
  } else {
    LineSeries found{"roots: " + in_name + " = " + join(root_texts, ", "), {}, true};
    for (double r : roots) found.points.push_back(point(xs.shown(r), ys.shown(plot.target)));
    p.series.push_back(std::move(found));
  }
  p.x_title = axis_title(quantity_words(in->meaning), xs);
  p.y_title = axis_title(quantity_words(out->meaning), ys);
  // The marker's label says the one root; several are named in the legend.
  if (roots.size() > 1) p.note = std::to_string(roots.size()) + " values of " + in_name + " reach it";

  FigureDraft d;
  d.body = draw_line_plot(p);
  const std::string what = capitalize_first(quantity_words(out->meaning));
  d.title = shorten_text(what + " against " + lower_first_letter(quantity_words(in->meaning)), 72);
  d.caption = what + " as the " + lower_first_letter(quantity_words(in->meaning)) + " " + in_name + " runs from " + textbook_number(p.x_min, 4) + " to " +
              textbook_number(p.x_max, 4) + unit_suffix(xs.text) +
              ", every other input as given. The level line is the stated " + out_name + " = " + stated + "; " +
              (roots.size() == 1 ? "it is reached at " + in_name + " = " + root_texts[0] + "."
                                 : "it is reached at " + in_name + " = " + join(root_texts, " and ") + ".");
  std::vector<Figure> figures;
  wrap_svg("", plot.key + "-backwards", figures, std::move(d));
  if (figures.empty()) return std::nullopt;
  return std::move(figures.front());
}

}  // namespace zy::fig
