// What a capability fitted to measured lists, drawn as a textbook draws it: the measured
// points with the fitted law as a straight line in the coordinates where the law is one
// (σy against d^-1/2, ln D against 1/T), then the law in the plain coordinates (the
// S-curve of y against t, D against T on a logarithmic axis), or the measured curve with
// a construction line and its crossing (the 0.2 % offset line of a stress-strain curve),
// or repeated measurements about their mean.
//
// The capability's "figure" record says which lists, how each is mapped and how the axes
// are titled; the line is the least-squares line through the mapped points, the same line
// the capability fitted, and the texts take their numbers from the answer itself.
#include <algorithm>
#include <cmath>
#include <limits>

#include "coerce/coerce.h"
#include "figures/chart.h"
#include "figures/kit.h"
#include "figures/plan.h"
#include "figures/text.h"
#include "units/display.h"

namespace zy::fig {

namespace {

// How a measured value becomes a coordinate of the straight-line plot.
enum class Map { Same, Ln, Inv, Inv1000, InvSqrt, LnLn, WeibullRank };

std::optional<Map> map_named(std::string_view name) {
  static const std::pair<std::string_view, Map> kMaps[] = {
      {"", Map::Same},           {"ln", Map::Ln},       {"inv", Map::Inv},
      {"inv1000", Map::Inv1000}, {"inv_sqrt", Map::InvSqrt}, {"ln_ln", Map::LnLn},
      {"weibull_rank", Map::WeibullRank}};
  for (const auto& [n, m] : kMaps)
    if (n == name) return m;
  return std::nullopt;
}

double forward(Map m, double v) {
  switch (m) {
    case Map::Same: return v;
    case Map::Ln: return std::log(v);
    case Map::Inv: return 1 / v;
    case Map::Inv1000: return 1000 / v;
    case Map::InvSqrt: return 1 / std::sqrt(v);
    case Map::LnLn:
    case Map::WeibullRank: return std::log(-std::log1p(-v));
  }
  return v;
}

double backward(Map m, double c) {
  switch (m) {
    case Map::Same: return c;
    case Map::Ln: return std::exp(c);
    case Map::Inv: return 1 / c;
    case Map::Inv1000: return 1000 / c;
    case Map::InvSqrt: return 1 / (c * c);
    case Map::LnLn:
    case Map::WeibullRank: return -std::expm1(-std::exp(c));
  }
  return c;
}

std::string text_field(const json::Value& object, std::string_view key) {
  const json::Value* v = object.find(key);
  return v && v->is_string() ? v->text() : std::string();
}

// A text the student reads (a title, an axis title, the equation, a label) as a textbook
// prints it: powers raised ("d^-1/2" as d⁻¹ᐟ², "µm^-1" as µm⁻¹) and a minus sign where the
// text means one, "ln(-ln(1 - y))" as ln(−ln(1 − y)); a hyphen inside a word stays.
std::string shown_field(const json::Value& object, std::string_view key) {
  const std::string text = eng::display_powers(text_field(object, key));
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool minus = text[i] == '-' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '(' || text[i - 1] == '=');
    out += minus ? std::string("\u2212") : std::string(1, text[i]);
  }
  return out;
}

std::optional<double> number_field(const json::Value& object, std::string_view key) {
  const json::Value* v = object.find(key);
  if (!v || !v->is_number()) return std::nullopt;
  double x = v->as_double();
  return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

bool flag_field(const json::Value& object, std::string_view key) {
  const json::Value* v = object.find(key);
  return v && v->is_bool() && v->as_bool();
}

const eng::InputValue* given_input(const FigureContext& c, std::string_view name) {
  if (!c.inputs) return nullptr;
  for (const auto& [n, v] : *c.inputs)
    if (n == name) return &v;
  return nullptr;
}

// A list input's numbers in the unit its capability records.
std::optional<std::vector<double>> list_input(const FigureContext& c, std::string_view name) {
  const PlanInput* p = find_plan_input(c, name);
  const eng::InputValue* v = given_input(c, name);
  if (!p || !v || !p->spec) return std::nullopt;
  auto result = eng::coerce_input(*p->spec, *v);
  const eng::CoercedValue* coerced = std::get_if<0>(&result);
  if (!coerced) return std::nullopt;
  const auto* list = std::get_if<eng::coerced::Vector>(coerced);
  if (!list || list->values.size() < 2) return std::nullopt;
  return list->values;
}

std::optional<double> output_value(const FigureContext& c, std::string_view name) {
  return output_number(c.outputs, {std::string(name), std::nullopt});
}

// "{name}" takes the answer's output of that name to 4 figures, "{x}" and "{y}" the given
// point; nothing when a named value is missing, so that no text shows a hole.
std::optional<std::string> filled(const FigureContext& c, std::string_view tmpl, std::optional<double> x = std::nullopt,
                                  std::optional<double> y = std::nullopt) {
  std::string out;
  size_t i = 0;
  while (i < tmpl.size()) {
    size_t open = tmpl.find('{', i);
    if (open == std::string_view::npos) break;
    size_t close = tmpl.find('}', open);
    if (close == std::string_view::npos) break;
    out += tmpl.substr(i, open - i);
    std::string_view name = tmpl.substr(open + 1, close - open - 1);
    // "{+k}" joins a term to the one before it: "+ 250" or "− 250".
    bool term = name.starts_with('+');
    if (term) name.remove_prefix(1);
    std::optional<double> v = name == "x" ? x : name == "y" ? y : output_value(c, name);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    if (term) {
      out += std::signbit(*v) ? "− " + textbook_number(-*v, 4) : "+ " + textbook_number(*v, 4);
    } else if (std::string power = textbook_number(*v, 4); open > 0 && tmpl[open - 1] == '^') {
      // A power is raised whole: "t^{n}" with n = 2.851 is t²·⁸⁵¹; one written with a
      // power of ten of its own keeps its brackets.
      out += power.find(' ') == std::string::npos ? power : "(" + power + ")";
    } else {
      out += power;
    }
    i = close + 1;
  }
  out += tmpl.substr(i);
  return out;
}

struct AxisSpec {
  std::string of;
  Map map = Map::Same;
  bool sorted = false;
  std::string title;
  // A second term added to every coordinate: factor × the output `times` × the mapped
  // value of the list `plus_of` (the temperature term of a creep rate, Q/RT).
  std::string plus_of, times;
  Map plus_map = Map::Same;
  double factor = 1;
};

std::optional<AxisSpec> axis_spec(const json::Value* v) {
  if (!v || !v->is_object()) return std::nullopt;
  AxisSpec a;
  a.of = text_field(*v, "of");
  auto m = map_named(text_field(*v, "as"));
  if (!m) return std::nullopt;
  a.map = *m;
  a.sorted = flag_field(*v, "sorted");
  a.title = shown_field(*v, "title");
  if (const json::Value* plus = v->find("plus"); plus && plus->is_object()) {
    a.plus_of = text_field(*plus, "of");
    a.times = text_field(*plus, "times");
    auto pm = map_named(text_field(*plus, "as"));
    if (!pm || a.plus_of.empty() || a.times.empty()) return std::nullopt;
    a.plus_map = *pm;
    a.factor = number_field(*plus, "factor").value_or(1);
  }
  return a;
}

// The measured values of an axis, before and after mapping.
struct Measured {
  std::vector<double> plain, mapped;
};

std::optional<Measured> measured(const FigureContext& c, const AxisSpec& a, size_t count) {
  Measured m;
  if (a.map == Map::WeibullRank) {
    // The median rank of the i-th smallest of n values, (i - 0.3) / (n + 0.4).
    double n = static_cast<double>(count);
    for (size_t i = 0; i < count; ++i) {
      double f = (static_cast<double>(i + 1) - 0.3) / (n + 0.4);
      m.plain.push_back(f);
      m.mapped.push_back(forward(a.map, f));
    }
    return m;
  }
  auto values = list_input(c, a.of);
  if (!values || (count && values->size() != count)) return std::nullopt;
  m.plain = *values;
  if (a.sorted) std::sort(m.plain.begin(), m.plain.end());
  for (double v : m.plain) m.mapped.push_back(forward(a.map, v));
  if (!a.plus_of.empty()) {
    auto other = list_input(c, a.plus_of);
    auto scale = output_value(c, a.times);
    if (!other || other->size() != m.plain.size() || !scale) return std::nullopt;
    for (size_t i = 0; i < m.mapped.size(); ++i) m.mapped[i] += a.factor * *scale * forward(a.plus_map, (*other)[i]);
  }
  return m;
}

struct Line {
  double intercept = 0, slope = 0;
  double at(double x) const { return intercept + slope * x; }
};

std::optional<Line> least_squares(const std::vector<double>& x, const std::vector<double>& y) {
  size_t n = x.size();
  if (n < 2) return std::nullopt;
  double mx = 0, my = 0;
  for (size_t i = 0; i < n; ++i) {
    mx += x[i];
    my += y[i];
  }
  mx /= static_cast<double>(n);
  my /= static_cast<double>(n);
  double sxx = 0, sxy = 0;
  for (size_t i = 0; i < n; ++i) {
    sxx += (x[i] - mx) * (x[i] - mx);
    sxy += (x[i] - mx) * (y[i] - my);
  }
  if (!(sxx > 0)) return std::nullopt;
  Line l{0, sxy / sxx};
  l.intercept = my - l.slope * mx;
  if (!std::isfinite(l.slope) || !std::isfinite(l.intercept)) return std::nullopt;
  return l;
}

// The straight-line plot and what the plain one needs of it.
struct Fit {
  AxisSpec x, y;
  Measured xs, ys;
  Line line;
  std::string note;
  std::optional<std::pair<double, double>> target;  // mapped coordinates
  std::string target_label;
};

std::string equation_note(const FigureContext& c, const json::Value& spec) {
  std::string note = eng::display_powers(filled(c, shown_field(spec, "equation")).value_or(""));
  std::string r2 = text_field(spec, "r2");
  if (auto r = output_value(c, r2); !r2.empty() && r) note += (note.empty() ? "" : ";  ") + ("r² = " + textbook_number(*r, 4));
  return note;
}

std::optional<Fit> fit_of(const FigureContext& c, const json::Value& spec) {
  auto x = axis_spec(spec.find("x")), y = axis_spec(spec.find("y"));
  if (!x || !y || x->map == Map::WeibullRank) return std::nullopt;
  Fit f{*x, *y, {}, {}, {}, {}, {}, {}};
  auto xs = measured(c, f.x, 0);
  if (!xs) return std::nullopt;
  auto ys = measured(c, f.y, xs->plain.size());
  if (!ys) return std::nullopt;
  // Only points that map to finite coordinates are drawn and fitted.
  for (size_t i = 0; i < xs->mapped.size(); ++i) {
    if (!std::isfinite(xs->mapped[i]) || !std::isfinite(ys->mapped[i])) continue;
    f.xs.plain.push_back(xs->plain[i]);
    f.xs.mapped.push_back(xs->mapped[i]);
    f.ys.plain.push_back(ys->plain[i]);
    f.ys.mapped.push_back(ys->mapped[i]);
  }
  auto line = least_squares(f.xs.mapped, f.ys.mapped);
  if (!line || line->slope == 0) return std::nullopt;
  f.line = *line;
  f.note = equation_note(c, spec);
  if (const json::Value* t = spec.find("target"); t && t->is_object()) {
    std::optional<std::pair<double, double>> at;
    if (auto v = output_value(c, text_field(*t, "x")); v && !text_field(*t, "x").empty()) {
      double tx = forward(f.x.map, *v);
      at = std::make_pair(tx, f.line.at(tx));
    } else if (auto w = output_value(c, text_field(*t, "y")); w && !text_field(*t, "y").empty()) {
      double ty = forward(f.y.map, *w);
      at = std::make_pair((ty - f.line.intercept) / f.line.slope, ty);
    }
    if (at && std::isfinite(at->first) && std::isfinite(at->second)) {
      f.target = at;
      f.target_label =
          filled(c, shown_field(*t, "label"), backward(f.x.map, at->first), backward(f.y.map, at->second)).value_or("");
    }
  }
  return f;
}

std::pair<double, double> widened(double lo, double hi, double share) {
  if (!(hi > lo)) {
    double d = lo == 0 ? 1 : 0.1 * std::fabs(lo);
    return {lo - d, hi + d};
  }
  double w = hi - lo;
  return {lo - share * w, hi + share * w};
}

// Samples enough for a smooth curve at the widest window.
constexpr size_t kCurveSamples = 161;

LineSeries sampled(std::string name, double lo, double hi, size_t n, const auto& fn) {
  LineSeries s{std::move(name), {}, false};
  for (size_t i = 0; i < n; ++i) {
    double x = lo + (hi - lo) * static_cast<double>(i) / static_cast<double>(n - 1);
    double y = fn(x);
    s.points.push_back(std::isfinite(x) && std::isfinite(y) ? point(x, y) : PlotPoint{});
  }
  return s;
}

std::string count_text(size_t n) { return std::to_string(n) + (n == 1 ? " measured point" : " measured points"); }

// How many of the points a figure shows apart: two that lie within 1 % of both axes' spans
// of each other are drawn as one dot (its radius is about 1 % of the plot's width).
size_t apart_points(const std::vector<double>& xs, const std::vector<double>& ys) {
  if (xs.empty()) return 0;
  auto span = [](const std::vector<double>& v) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return *hi - *lo;
  };
  const double tx = 0.01 * span(xs), ty = 0.01 * span(ys);
  size_t apart = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = std::fabs(xs[i] - xs[j]) <= tx && std::fabs(ys[i] - ys[j]) <= ty;
    apart += !seen;
  }
  return apart;
}

// "your 7 measured points", or where some fall on one another in the figure's coordinates,
// how many show: "your 3 measured points (2 of them fall on one point, so 2 show)".
std::string points_text(const std::vector<double>& xs, const std::vector<double>& ys) {
  const size_t n = xs.size(), shown = apart_points(xs, ys);
  std::string text = "your " + count_text(n);
  if (shown < n) {
    const std::string hidden = shown + 1 == n ? "2 of them fall on one point" : "some fall on one another";
    text += " (" + hidden + ", so " + std::to_string(shown) + " show)";
  }
  return text;
}

FigureDraft straight_figure(const json::Value& spec, const Fit& f) {
  std::vector<double> xs = f.xs.mapped;
  if (f.target) xs.push_back(f.target->first);
  auto [lo, hi] = widened(*std::min_element(xs.begin(), xs.end()), *std::max_element(xs.begin(), xs.end()), 0.06);
  LinePlot p;
  p.series.push_back(sampled("fitted line", lo, hi, 41, [&](double x) { return f.line.at(x); }));
  LineSeries data{"measured", {}, true};
  for (size_t i = 0; i < f.xs.mapped.size(); ++i) data.points.push_back(point(f.xs.mapped[i], f.ys.mapped[i]));
  p.series.push_back(std::move(data));
  p.x_min = lo;
  p.x_max = hi;
  p.x_title = f.x.title;
  p.y_title = f.y.title;
  p.note = f.note;
  if (f.target) {
    p.marker = point(f.target->first, f.target->second);
    p.marker_label = f.target_label;
  }
  FigureDraft d;
  d.body = draw_line_plot(p);
  d.title = shown_field(spec, "title");
  d.caption = capitalize_first(points_text(f.xs.mapped, f.ys.mapped)) +
              " in the coordinates where the law is a straight line, with the least-squares line through them" +
              (f.note.empty() ? std::string() : " (" + f.note + ")") + ".";
  if (f.target && !f.target_label.empty()) d.caption += " Marked: " + f.target_label + ".";
  return d;
}

std::optional<FigureDraft> plain_figure(const FigureContext& c, const json::Value& spec, const Fit& f) {
  std::vector<double> xs = f.xs.plain;
  std::optional<std::pair<double, double>> target;
  if (f.target) target = std::make_pair(backward(f.x.map, f.target->first), backward(f.y.map, f.target->second));
  if (target) xs.push_back(target->first);
  double lo = *std::min_element(xs.begin(), xs.end()), hi = *std::max_element(xs.begin(), xs.end());
  // The curve runs on until the law reaches this value (the S-curve's flat top).
  if (auto until = number_field(spec, "x_until_y")) {
    double x = backward(f.x.map, (forward(f.y.map, *until) - f.line.intercept) / f.line.slope);
    if (std::isfinite(x)) hi = std::max(hi, x);
  }
  std::tie(lo, hi) = widened(lo, hi, 0.06);
  if (f.x.map != Map::Same && lo <= 0) lo = std::min(*std::min_element(xs.begin(), xs.end()), hi) * 0.5;
  if (flag_field(spec, "x_from_zero")) lo = 0;
  auto law = [&](double x) { return backward(f.y.map, f.line.at(forward(f.x.map, x))); };
  LinePlot p;
  p.series.push_back(sampled("fitted law", lo, hi, kCurveSamples, law));
  LineSeries data{"measured", {}, true};
  for (size_t i = 0; i < f.xs.plain.size(); ++i) data.points.push_back(point(f.xs.plain[i], f.ys.plain[i]));
  p.series.push_back(std::move(data));
  p.x_min = lo;
  p.x_max = hi;
  p.x_title = shown_field(spec, "x_title");
  p.y_title = shown_field(spec, "y_title");
  p.log_y = flag_field(spec, "log_y");
  p.note = f.note;
  std::string label;
  if (target) {
    p.marker = point(target->first, target->second);
    label = f.target_label;
  } else if (auto at = number_field(spec, "mark_y")) {
    double x = backward(f.x.map, (forward(f.y.map, *at) - f.line.intercept) / f.line.slope);
    if (std::isfinite(x)) {
      p.marker = point(x, *at);
      label = filled(c, shown_field(spec, "mark_label"), x, *at).value_or("");
    }
  }
  p.marker_label = label;
  FigureDraft d;
  d.body = draw_line_plot(p);
  d.title = shown_field(spec, "title");
  std::vector<double> ys = f.ys.plain;
  if (p.log_y)
    for (double& y : ys) y = y > 0 ? std::log(y) : 0;
  d.caption = "The fitted law drawn over " + points_text(f.xs.plain, ys) + (f.note.empty() ? "" : " (" + f.note + ")") + ".";
  if (!label.empty()) d.caption += " Marked: " + label + ".";
  return d;
}

// How far each point lies from the fitted line, in the straight-line plot's coordinates:
// drawn where there are points enough for a pattern to show (a line through two or three
// points leaves little to see) and they do not all lie on it.
std::optional<FigureDraft> residual_figure(const Fit& f) {
  constexpr size_t kFewestPoints = 5;
  const size_t n = f.xs.mapped.size();
  if (n < kFewestPoints) return std::nullopt;
  std::vector<double> residuals;
  double largest = 0;
  for (size_t i = 0; i < n; ++i) {
    residuals.push_back(f.ys.mapped[i] - f.line.at(f.xs.mapped[i]));
    largest = std::max(largest, std::fabs(residuals.back()));
  }
  const auto [ylo, yhi] = std::minmax_element(f.ys.mapped.begin(), f.ys.mapped.end());
  if (!(largest > 1e-9 * (*yhi - *ylo))) return std::nullopt;
  auto [lo, hi] = widened(*std::min_element(f.xs.mapped.begin(), f.xs.mapped.end()),
                          *std::max_element(f.xs.mapped.begin(), f.xs.mapped.end()), 0.06);
  LinePlot p;
  p.series.push_back(sampled("fitted line", lo, hi, 2, [](double) { return 0.0; }));
  LineSeries data{"measured − fitted", {}, true};
  for (size_t i = 0; i < n; ++i) data.points.push_back(point(f.xs.mapped[i], residuals[i]));
  p.series.push_back(std::move(data));
  p.x_min = lo;
  p.x_max = hi;
  p.x_title = f.x.title;
  p.y_title = "Measured − fitted";
  FigureDraft d;
  d.body = draw_line_plot(p);
  d.title = "Residuals of the straight-line fit";
  d.caption = "How far each of your " + count_text(n) + " lies above or below the least-squares line, in " + f.y.title +
              " (largest " + textbook_number(largest, 2) +
              "); points scattered evenly about zero, with no trend, say the law fits them.";
  return d;
}

// A measured curve joined point to point, with the line through a given offset on the
// x axis and the answer's crossing point, drawn on to a little past that crossing.
std::optional<FigureDraft> offset_figure(const FigureContext& c, const json::Value& spec) {
  auto x = axis_spec(spec.find("x")), y = axis_spec(spec.find("y"));
  const json::Value* cross = spec.find("cross");
  if (!x || !y || !cross || !cross->is_object()) return std::nullopt;
  auto xs = list_input(c, x->of), ys = list_input(c, y->of);
  auto cx = output_value(c, text_field(*cross, "x")), cy = output_value(c, text_field(*cross, "y"));
  if (!xs || !ys || xs->size() != ys->size() || !cx || !cy) return std::nullopt;
  double offset = number_field(*cross, "default").value_or(0);
  if (const eng::InputValue* given = given_input(c, text_field(*cross, "offset"))) {
    auto v = eng::coerce_number(*given, text_field(*cross, "offset"));
    if (const double* d = std::get_if<double>(&v)) offset = *d;
  }
  if (!(*cx > offset)) return std::nullopt;
  double slope = *cy / (*cx - offset);
  LinePlot p;
  LineSeries data{"measured", {}, false};
  for (size_t i = 0; i < xs->size(); ++i) data.points.push_back(point((*xs)[i], (*ys)[i]));
  double lo = std::min(*std::min_element(xs->begin(), xs->end()), 0.0);
  double hi = std::max(*std::max_element(xs->begin(), xs->end()), *cx);
  double end = std::min(hi, *cx + 0.2 * (*cx - offset));
  std::string name = "offset line";
  if (auto t = filled(c, text_field(*cross, "line_name"), offset * 100)) name = *t;
  p.series.push_back(std::move(data));
  p.series.push_back(sampled(name, offset, end, 41, [&](double e) { return slope * (e - offset); }));
  std::tie(p.x_min, p.x_max) = widened(lo, hi, 0.04);
  p.x_min = std::max(p.x_min, lo);
  p.x_title = x->title;
  p.y_title = y->title;
  p.marker = point(*cx, *cy);
  p.marker_label = filled(c, text_field(*cross, "label"), *cx, *cy).value_or("");
  p.note = c.answer_text;
  FigureDraft d;
  d.body = draw_line_plot(p);
  d.title = shown_field(spec, "title");
  d.caption = "Your " + count_text(xs->size()) + " joined point to point, with the " + name + " and its crossing" +
              (p.marker_label.empty() ? std::string() : " (" + p.marker_label + ")") + ".";
  return d;
}

// Repeated measurements of one quantity in the order they were given, with their mean and
// the band one standard deviation either side: how a course shows scatter, and which
// values lie outside it.
std::optional<FigureDraft> scatter_figure(const FigureContext& c, const json::Value& spec) {
  const std::string centre_name = text_field(spec, "centre"), spread_name = text_field(spec, "spread");
  auto values = list_input(c, text_field(spec, "of"));
  auto centre = output_value(c, centre_name), spread = output_value(c, spread_name);
  if (!values || !centre || !spread || !(*spread >= 0)) return std::nullopt;
  std::string unit;
  for (const FigureOutput& o : c.outputs)
    if (o.name == centre_name) unit = o.unit;
  const size_t n = values->size();
  const double lo = 0.5, hi = static_cast<double>(n) + 0.5, up = *centre + *spread, down = *centre - *spread;
  LinePlot p;
  p.series.push_back(sampled(shown_field(spec, "centre_name"), lo, hi, 2, [&](double) { return *centre; }));
  LineSeries data{"measured", {}, true};
  size_t inside = 0;
  for (size_t i = 0; i < n; ++i) {
    data.points.push_back(point(static_cast<double>(i + 1), (*values)[i]));
    inside += std::fabs((*values)[i] - *centre) <= *spread ? 1 : 0;
  }
  p.series.push_back(std::move(data));
  p.series.push_back(LineSeries{shown_field(spec, "band_name"),
                                {point(lo, up), point(hi, up), PlotPoint{}, point(lo, down), point(hi, down)}});
  p.x_min = lo;
  p.x_max = hi;
  p.whole_x = true;
  p.x_title = shown_field(spec, "x_title");
  p.y_title = shown_field(spec, "y_title") + (unit_suffix(unit).empty() ? "" : " (" + display_units(unit) + ")");
  p.note = filled(c, shown_field(spec, "note")).value_or("");
  FigureDraft d;
  d.body = draw_line_plot(p);
  d.title = shown_field(spec, "title");
  auto with_unit = [&](double v) { return textbook_number(v, 4) + unit_suffix(unit); };
  d.caption = "Your " + std::to_string(n) + " values in the order given, with their mean (" + with_unit(*centre) +
              ") and the band one standard deviation either side (" + with_unit(down) + " to " + with_unit(up) +
              "): " + (inside == n ? "all of them lie" : std::to_string(inside) + " of them lie") + " within it.";
  return d;
}

}  // namespace

std::vector<FigureDraft> figure_fit(const FigureContext& c) {
  std::vector<FigureDraft> out;
  if (!c.fit || !c.fit->is_object()) return out;
  if (const json::Value* spec = c.fit->find("fit"); spec && spec->is_object()) {
    auto f = fit_of(c, *spec);
    if (!f) return out;
    out.push_back(straight_figure(*spec, *f));
    if (const json::Value* plain = c.fit->find("plain"); plain && plain->is_object())
      if (auto d = plain_figure(c, *plain, *f)) out.push_back(std::move(*d));
    if (auto d = residual_figure(*f)) out.push_back(std::move(*d));
  }
  if (const json::Value* spec = c.fit->find("offset"); spec && spec->is_object())
    if (auto d = offset_figure(c, *spec)) out.push_back(std::move(*d));
  if (const json::Value* spec = c.fit->find("scatter"); spec && spec->is_object())
    if (auto d = scatter_figure(c, *spec)) out.push_back(std::move(*d));
  return out;
}

}  // namespace zy::fig
