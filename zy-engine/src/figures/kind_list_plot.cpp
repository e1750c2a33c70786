// Lists of numbers in an answer: one list plotted against a strictly rising one, or
// every entry against its position.
#include <cmath>
#include <limits>

#include "figures/chart.h"
#include "figures/kit.h"
#include "figures/plan.h"
#include "figures/text.h"
#include "num/number_text.h"

namespace zy::fig {

namespace {

// output points into the context's outputs, so the context must outlive the list. values holds
// that array's numbers in the same order.
struct NumericList {
  const FigureOutput* output;
  std::vector<double> values;
};

// Strict, and false as soon as a NaN takes part: the negated comparison turns 1, NaN, 2 into a
// failure at the first step, and 1, 1, 2 fails as well. Lists of fewer than two entries pass, so
// the caller checks the length itself.
bool rising(const std::vector<double>& v) {
  for (size_t i = 1; i < v.size(); ++i)
    if (!(v[i] > v[i - 1])) return false;
  return true;
}

// A NaN or infinite entry also counts as a fraction, because x - trunc(x) is then NaN and NaN != 0
// is true.
bool has_fraction(const std::vector<double>& v) {
  for (double x : v)
    if (x - std::trunc(x) != 0) return true;
  return false;
}

// Equal, reversed or non-finite ends are first pushed apart so that later divisions by the span
// have something to divide by. For example 5..5 becomes 4.5..5.5 and, with 6% added on both sides,
// 4.44..5.56; 0..0 becomes -1..1 and then -1.12..1.12.
std::pair<double, double> usable_range(double lo, double hi) {
  if (!(lo < hi) || !std::isfinite(hi - lo)) {
    double d = lo == 0 ? 1 : 0.1 * std::fabs(lo);
    lo -= d;
    hi += d;
  }
  double span = hi - lo;
  return {lo - 0.06 * span, hi + 0.06 * span};
}

// Needs at least one partner, and each partner must be as long as L, since both lists are read
// with the same index j.
FigureDraft paired_plot(const FigureContext& c, const NumericList& L, const std::vector<const NumericList*>& partners) {
  std::vector<LineSeries> series;
  double ylo = std::numeric_limits<double>::infinity(), yhi = -ylo;
  bool any = false;
  for (const auto* p : partners) {
    LineSeries s{shown_name(*p->output), {}};
    for (size_t j = 0; j < L.values.size(); ++j) {
      s.points.push_back(point(L.values[j], p->values[j]));
      // A NaN keeps its place in the series, so indexes still match L, but it does not count as
      // data for the y range.
      if (std::isnan(p->values[j])) continue;
      any = true;
      ylo = std::min(ylo, p->values[j]);
      yhi = std::max(yhi, p->values[j]);
    }
    series.push_back(std::move(s));
  }
  if (!any) ylo = yhi = 0;
  // Zero is forced into the range because the stems start there. Values from 3 to 8 give 0..8,
  // which usable_range pads to -0.48..8.48.
  ylo = std::min(ylo, 0.0);
  yhi = std::max(yhi, 0.0);
  double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo;
  for (double x : L.values) {
    if (std::isnan(x)) continue;
    xlo = std::min(xlo, x);
    xhi = std::max(xhi, x);
  }
  auto [x0, x1] = usable_range(xlo, xhi);
  auto [y0, y1] = usable_range(ylo, yhi);
  PlotAxis xa = x_axis(x0, x1), ya = y_axis(y0, y1);
  std::string x_title = output_label(c.outputs, {L.output->name, std::nullopt});
  std::string y_title = partners.size() == 1 ? output_label(c.outputs, {partners[0]->output->name, std::nullopt}) : "Value";
  FigureDraft d;
  draw_axes(d.body, xa, ya, x_title, y_title, c.answer_text);
  // Pixel row of y = 0: the plot area ends at 278 and is 234 high, with y growing upward. For the
  // range -0.48..8.48 this is about 265.5. The dot positions below use the same mapping and must
  // stay in step with it.
  double zero = 278 - (0 - y0) / (y1 - y0) * 234;
  std::vector<std::vector<PlotPoint>> points;
  for (const auto& s : series) points.push_back(s.points);
  std::vector<Overlay> overlays = series_overlays(points, xa, ya);
  for (size_t i = 0; i < series.size(); ++i) {
    put(d.body, R"(<path class="{}" d="{}"{}/>)",
        {line_class(i), series_path_data(series[i].points, xa, ya), dash_attributes(overlays[i])});
    // Dots over another series' dots are smaller, so that a ring of each shows.
    const Overlay& o = overlays[i];
    std::string r = o.over ? f1(3.5 * static_cast<double>(o.count - o.rank) / static_cast<double>(o.count + 1)) : "3.5";
    // Up to 40 points get a stem from the zero line. Dots stop after 200 points, while the path
    // above is built from the whole series.
    bool stems = series[i].points.size() <= 40;
    for (size_t j = 0; j < series[i].points.size() && j < 200; ++j) {
      const PlotPoint& p = series[i].points[j];
      double px = 96 + (p.x - x0) / (x1 - x0) * 408, py = 278 - (p.y - y0) / (y1 - y0) * 234;
      if (stems) put(d.body, R"(<line class="zyp-g" x1="{}" y1="{}" x2="{}" y2="{}"/>)", {f1(px), f1(zero), f1(px), f1(py)});
      put(d.body, R"(<circle class="{}" cx="{}" cy="{}" r="{}"/>)", {point_class(i), f1(px), f1(py), r});
    }
  }
  if (series.size() >= 2) {
    std::vector<LegendEntry> legend;
    // The third field is the class of the series this one lies over, or empty when it lies over
    // none, so the legend can show the overlap.
    for (size_t i = 0; i < series.size(); ++i)
      legend.push_back({series[i].name, bar_class(i), overlays[i].over ? bar_class(*overlays[i].over) : std::string_view()});
    draw_legend(d.body, legend);
  }
  d.title = shorten_text(strip_parenthetical(y_title), 50) + " against " +
            lower_first_letter(shorten_text(strip_parenthetical(x_title), 50));
  std::vector<std::string> names;
  for (const auto* p : partners) names.push_back(shown_name(*p->output));
  d.caption = "The computed " + join(names, " and ") + " plotted against " + shown_name(*L.output) + " (" +
              std::to_string(L.values.size()) + " points, from your inputs).";
  return d;
}

// Expects a non-empty lists. The first list is the reference: it sets the entry count n, the unit
// in the axis title and the sample values in the caption, and at most two partners join it.
FigureDraft entry_plot(const FigureContext& c, const std::vector<NumericList>& lists) {
  const NumericList& R = lists.front();
  size_t n = R.values.size();
  std::vector<const NumericList*> series{&R};
  std::vector<ListCandidate> candidates;
  for (const auto& l : lists) candidates.push_back({l.output->name, l.output->unit, l.values});
  ListCandidate reference{R.output->name, R.output->unit, R.values};
  ListPartners walk{&candidates, &reference, 3};
  while (series.size() < 3) {
    const ListCandidate* p = next_list_partner(walk);
    if (!p) break;
    // candidates was filled in the order of lists, so the pointer's offset is also the index into
    // lists. It must not grow while the walk holds its address. The reference is itself a
    // candidate and is skipped by address.
    const NumericList& list = lists[static_cast<size_t>(p - candidates.data())];
    if (&list != &R) series.push_back(&list);
  }
  std::vector<std::string> categories;
  // The first output made up of n strings names the entries; without one they are numbered from 1.
  for (const auto& o : c.outputs) {
    if (!o.value.is_array() || o.value.items().size() != n) continue;
    bool texts = true;
    for (const auto& item : o.value.items()) texts = texts && item.is_string();
    if (!texts) continue;
    for (const auto& item : o.value.items()) categories.push_back(shorten_text(item.text(), 10));
    break;
  }
  if (categories.empty())
    for (size_t i = 1; i <= n; ++i) categories.push_back(std::to_string(i));
  std::string value_title;
  if (series.size() == 1) value_title = output_label(c.outputs, {R.output->name, std::nullopt});
  else {
    const std::string& u = R.output->unit;
    value_title = u.empty() || u == "1" ? std::string("Value") : "Value (" + display_units(u) + ")";
  }
  FigureDraft d;
  // Up to 40 entries become bars labelled with the categories. Longer lists become lines over the
  // positions 1 to n, where the categories are not used.
  if (n <= 40) {
    std::vector<BarSeries> bars;
    for (const auto* s : series) {
      BarSeries b{shown_name(*s->output), {}};
      for (double x : s->values) b.values.emplace_back(x);
      bars.push_back(std::move(b));
    }
    d.body = draw_bars(categories, bars, {}, "Entry", value_title, c.answer_text);
  } else {
    LinePlot plot;
    for (const auto* s : series) {
      LineSeries line{shown_name(*s->output), {}};
      for (size_t k = 0; k < s->values.size(); ++k) line.points.push_back(point(static_cast<double>(k + 1), s->values[k]));
      plot.series.push_back(std::move(line));
    }
    plot.x_min = 1;
    plot.x_max = static_cast<double>(n);
    plot.x_title = "Entry";
    plot.y_title = value_title;
    plot.note = c.answer_text;
    plot.discrete_x = true;
    d.body = draw_line_plot(plot);
  }
  std::vector<std::string> names;
  for (const auto* s : series) names.push_back(shown_name(*s->output));
  d.title = series.size() == 1 ? computed_title(strip_parenthetical(value_title)) : "The computed " + join(names, ", ");
  std::vector<std::string> shown;
  // The caption quotes the first eight values of the reference, and the dots after them appear
  // from nine entries on.
  for (size_t i = 0; i < n && i < 8; ++i) shown.push_back(num::format_sig(R.values[i], 4));
  d.caption = "Every entry of " + join(names, ", ") + " as computed for your inputs (" + std::to_string(n) + " entries" +
              (series.size() > 1 ? ", " + shown_name(*R.output) + " first" : std::string()) + ": " + join(shown, ", ") +
              (n >= 9 ? ", ..." : "") + ").";
  return d;
}

}  // namespace

// Collects the numeric outputs of 2 to 400 entries, then looks for the first strictly rising one
// of at least four entries that has a partner to plot against it. Failing that, the lists are
// drawn by position. No numeric list at all means no figure.
std::optional<FigureDraft> figure_list_plot(const FigureContext& c) {
  std::vector<NumericList> lists;
  for (const auto& o : c.outputs) {
    if (!o.value.is_array()) continue;
    const auto& items = o.value.items();
    if (items.size() < 2 || items.size() > 400) continue;
    auto nums = numbers_from_json(items);
    if (!nums) continue;
    lists.push_back({&o, std::move(*nums)});
  }
  if (lists.empty()) return std::nullopt;
  for (const auto& L : lists) {
    if (L.values.size() < 4 || !rising(L.values)) continue;
    std::vector<const NumericList*> partners;
    for (const auto& M : lists) {
      if (partners.size() == 3) break;
      // A partner must have the same length and at least one fractional value. A rising list whose
      // companions hold whole numbers only therefore does not lead to a paired plot.
      if (M.output->name == L.output->name || M.values.size() != L.values.size() || !has_fraction(M.values)) continue;
      partners.push_back(&M);
    }
    if (!partners.empty()) return paired_plot(c, L, partners);
  }
  return entry_plot(c, lists);
}

}  // namespace zy::fig
