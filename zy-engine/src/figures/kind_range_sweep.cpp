// The range sweep: the answer's outputs as one input runs over a range around the
// user's value, every other input held as entered.
#include <cmath>

#include "figures/chart.h"
#include "figures/kit.h"
#include "figures/plan.h"
#include "figures/text.h"
#include "num/number_text.h"
#include "platform/unicode.h"

namespace zy::fig {

namespace {

// One x of the sweep with what the solve gave there. The entries of values run parallel to the
// plotted list of the SweepInput, so index k means the same output in each point, and an output
// without a number leaves an empty slot.
struct SweepPoint {
  std::vector<std::optional<double>> values;
  double value = 0;  // the swept x
  std::optional<std::string> label;
  // A solve that succeeded still counts as unanswered when it gave neither a plotted number nor a
  // label, so the figure treats it like a failed one.
  bool answered() const {
    for (const auto& v : values)
      if (v) return true;
    return label.has_value();
  }
};

// Serves both fresh solves and the outputs already on hand for the user's own value, so the two
// kinds of point are read the same way. The label comes from the first output with the wanted
// name.
SweepPoint point_from(const std::vector<FigureOutput>& outs, const SweepInput& s, double x) {
  SweepPoint p;
  p.value = x;
  for (const auto& r : s.plotted) p.values.push_back(output_number(outs, r));
  if (s.label_output)
    for (const auto& o : outs)
      if (o.name == *s.label_output) {
        p.label = short_value_text(o.value);
        break;
      }
  return p;
}

// What a quantity is, in words a title can hold: "yield strength at the target grain size"
// for "yield strength at the target grain size in MPa; present only when ...", the unit
// and every aside left to the axis.
std::string subject_words(std::string_view meaning) {
  // Without a semicolon find gives npos, which the min brings down to the full length, so the
  // whole meaning is kept.
  std::string text = strip_parenthetical(meaning.substr(0, std::min(meaning.find(';'), meaning.size())));
  // Only a last " in " with at most one space after it is taken for a unit: "grain size in MPa"
  // loses " in MPa", while "change in the mean grain size" has three spaces after it and stays
  // whole.
  if (const size_t in = text.rfind(" in "); in != std::string::npos && in > 0 &&
                                              std::count(text.begin() + in + 4, text.end(), ' ') <= 1)
    text.erase(in);
  return text;
}

std::string unit_part(const std::string& unit) { return unit_suffix(unit); }

// The marker's label, whole where it fits the 40 characters a line plot gives it; else
// without the output's name ("45.74 % at rho = 1000 kg/m^3"), else without where it is
// marked (the caption says that too). Never cut: a cut label hides the very value marked.
std::string marker_text(const std::string& name, const std::string& value, const std::string& at) {
  for (std::string text : {name + " = " + value + " at " + at, value + " at " + at, name + " = " + value})
    if (uni::char_count(text) <= kMarkerLabelChars) return text;
  // The bare value is returned even if it is longer than the limit.
  return value;
}

}  // namespace

// Gathers points by one of two searches, whole steps outward from the user's value or a list of
// values across the range, then narrows the range, rejects a sweep that shows no change, and draws
// the rest. An empty result means there is nothing worth drawing.
std::optional<FigureDraft> figure_range_sweep(FigureBudget& budget, const FigureContext& c, const SweepInput& s,
                                              size_t n) {
  if (s.plotted.empty() && !s.label_output) return std::nullopt;
  double v = s.value;
  std::vector<SweepPoint> points;
  // The x values whose solve was interrupted. They stay out of points, so the caption can tell
  // "too long to compute" from "no answer", and pass does not try them again.
  std::vector<double> slow;
  auto solve_at = [&](double x) {
    auto answer = solve_within_budget(budget, inputs_with_swept_value(*c.inputs, s, x));
    if (!answer) {
      if (budget.interrupted) slow.push_back(x);
      else points.push_back(SweepPoint{std::vector<std::optional<double>>(s.plotted.size()), x, std::nullopt});
      return;
    }
    // A successful solve reads its outputs with the same model data and key that the budget
    // carries.
    points.push_back(point_from(answer_outputs(budget.model->data, budget.key, *answer), s, x));
  };
  // The user's value has been answered already, so its point is built from the context's outputs
  // and costs no solve.
  auto user_point = [&] { points.push_back(point_from(c.outputs, s, v)); };
  auto sort_points = [&] { sort_sweep_points(points); };

  bool stepwise = s.integer_span;
  if (stepwise) {
    user_point();
    // Bounds the work where few whole values have an answer: n = 10 gives 4 * 24 = 96 attempts, n
    // = 30 gives 120.
    size_t attempts = 0, limit = 4 * std::max<size_t>(n, 24);
    auto answered = [&] {
      size_t k = 0;
      for (const auto& p : points) k += p.answered();
      return k;
    };
    bool stop = false;
    // Walks v-1, v+1, v-2, v+2 and so on, so the points stay centred on the user's value when the
    // walk ends early.
    for (int k = 1; k <= 400 && !stop; ++k) {
      for (double x : {v - k, v + k}) {
        // Tested before each x, not once per k, so the walk stops at 16 answered points, the
        // user's own included if it is answered.
        if (attempts >= limit || answered() > 15 || budget.spent()) {
          stop = true;
          break;
        }
        // A value outside the bounds is skipped before the attempt is counted: with v = 1 and a
        // lower bound of 1 the whole allowance goes to the upper side.
        if ((s.lower && x < *s.lower) || (s.upper && x > *s.upper)) continue;
        ++attempts;
        solve_at(x);
      }
    }
    sort_points();
  } else {
    // Relative, because a computed grid value may miss v by rounding: v = 100 gives 1e-10. The
    // floor of 1e-300 keeps the tolerance above zero when v is 0.
    double tolerance = std::max(std::fabs(v), 1e-300) * 1e-12;
    // Solves the given values in the order of bisection_order rather than left to right, since the
    // budget may run out midway. The sort afterwards restores the order in x that the neighbour
    // steps below depend on.
    auto pass = [&](const std::vector<double>& values) {
      for (size_t i : bisection_order(values.size())) {
        double x = values[i];
        // A second pass can meet values of the first, so both finished and interrupted ones are
        // skipped rather than paid for twice.
        bool seen = std::find(slow.begin(), slow.end(), x) != slow.end();
        for (const auto& p : points) seen = seen || p.value == x;
        if (seen) continue;
        // The user's point is added even when the budget is spent, as it needs no solve.
        if (std::fabs(x - v) <= tolerance) user_point();
        else if (!budget.spent()) solve_at(x);
      }
      sort_points();
    };
    pass(sweep_values(s, std::max<size_t>(n, 3)));
    std::vector<size_t> answered;
    for (size_t i = 0; i < points.size(); ++i)
      if (points[i].answered()) answered.push_back(i);
    bool plain = !s.integer && !s.is_signed && !s.explicit_values;
    uint64_t rem = remaining_solves(budget);
    // When fewer than half of the points have an answer, the valid stretch is drawn too coarsely,
    // and a second pass fills it in. With 12 points and 4 answered, 8 < 12 holds and the pass runs
    // if 8 solves remain.
    if (plain && !answered.empty() && answered.size() * 2 < points.size() && rem >= 8) {
      // The stretch is widened by one unanswered neighbour on each side, where there is one,
      // because the edge of the valid range lies somewhere between the two.
      size_t lo = answered.front() > 0 ? answered.front() - 1 : 0;
      size_t hi = answered.back() + 1 < points.size() ? answered.back() + 1 : points.size() - 1;
      // Half of the remaining solves, but at least 8: 20 left gives 10, 8 left gives 8. The next
      // line caps it at 25.
      size_t m = std::max<size_t>(std::min<uint64_t>(rem, 8), static_cast<size_t>(static_cast<double>(rem) * 0.5));
      size_t cnt = std::min<size_t>(m, 25);
      double xlo = points[lo].value, xhi = points[hi].value;
      std::vector<double> values;
      // Starting at 1 and stopping before cnt leaves out both ends, which are points already; cnt
      // = 10 gives 9 inner values.
      for (size_t i = 1; i < cnt; ++i) values.push_back(xlo + (xhi - xlo) * static_cast<double>(i) / static_cast<double>(cnt));
      pass(values);
    }
  }

  // Holds pointers into points, so nothing may be added to or sorted in points from here on.
  std::vector<const SweepPoint*> R;
  for (const auto& p : points)
    if (p.answered()) R.push_back(&p);
  // A count with only two valid whole values (the Bragg orders 1 and 2 below d/λ) says
  // nothing a figure of two joined points would add: it is not swept.
  size_t least = s.is_signed && !s.integer ? 2 : 3;
  // Two points are enough only for a signed sweep that is not over whole numbers; the others need
  // three.
  if (R.size() < least) return std::nullopt;
  // A law that runs away towards one end of the range (a density growing as 1/R³) would
  // flatten the stated value's neighbourhood into the axis: the range then ends where the
  // first output leaves a factor of 4 of the stated value's either way.
  if (!s.integer && !s.is_signed && !s.explicit_values && !s.plotted.empty()) {
    std::optional<double> y0 = output_number(c.outputs, s.plotted[0]);
    // R.size() stands for "not found": if no answered point sits at the user's value, the range is
    // left as it is.
    size_t at = R.size();
    for (size_t i = 0; i < R.size(); ++i)
      if (std::fabs(R[i]->value - v) <= std::max(std::fabs(v), 1e-300) * 1e-12) at = i;
    // The factor of 4 is a ratio test, which has a meaning only for a positive stated value.
    if (y0 && *y0 > 0 && at < R.size()) {
      // With a stated value of 8 this accepts 2 to 32. A point without the first output counts as
      // near, so a gap in it does not end the range.
      auto near = [&](const SweepPoint* p) {
        return !p->values[0] || (*p->values[0] >= *y0 / 4 && *p->values[0] <= *y0 * 4);
      };
      // Grows outward from the user's point and stops at the first far value on each side, so the
      // result is one unbroken run of R.
      size_t first = at, last = at;
      while (first > 0 && near(R[first - 1])) --first;
      while (last + 1 < R.size() && near(R[last + 1])) ++last;
      // The cut is made only if it removes something and leaves at least 5 points; otherwise the
      // full range is drawn.
      if (last - first + 1 >= 5 && last - first + 1 < R.size())
        R = std::vector<const SweepPoint*>(R.begin() + static_cast<std::ptrdiff_t>(first),
                                           R.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    }
  }
  std::vector<double> ys;
  for (const auto* p : R)
    for (const auto& y : p->values)
      if (y) ys.push_back(*y);
  // With no numbers at all this stays true, which is how a sweep with labels alone gets its
  // shading without lines.
  bool flat = true;
  if (!ys.empty()) {
    double lo = *std::min_element(ys.begin(), ys.end()), hi = *std::max_element(ys.begin(), ys.end());
    // The spread is taken over all series together, so two constant outputs at 1 and 2 do not
    // count as flat.
    flat = hi - lo <= std::max(std::fabs(lo), std::fabs(hi)) * 1e-12;
  }
  std::vector<std::string> labels;
  for (const auto* p : R)
    if (p->label && std::find(labels.begin(), labels.end(), *p->label) == labels.end()) labels.push_back(*p->label);
  // One label shows no change along x, and more than four are not shaded. A true value also
  // implies that label_output is set, which the caption relies on.
  bool shade = labels.size() >= 2 && labels.size() <= 4;
  if (flat && !shade) return std::nullopt;

  double xmin = R.front()->value, xmax = R.front()->value;
  for (const auto* p : R) {
    xmin = std::min(xmin, p->value);
    xmax = std::max(xmax, p->value);
  }
  // The axis is stretched to take in the user's value even if no answered point lies there. The
  // caption keeps xmin and xmax, the range that really has answers.
  double lo = std::isnan(v) ? xmin : std::min(xmin, v), hi = std::isnan(v) ? xmax : std::max(xmax, v);
  // Goes back to points instead of R, so that unanswered values inside the range return as gaps
  // and can be counted in the caption.
  std::vector<const SweepPoint*> kept;
  for (const auto& p : points)
    if (p.value >= lo && p.value <= hi) kept.push_back(&p);

  LinePlot plot;
  plot.x_min = lo;
  plot.x_max = hi;
  if (!flat) {
    for (size_t k = 0; k < s.plotted.size(); ++k) {
      LineSeries series{shown_entry_name(c.outputs, s.plotted[k]), {}};
      size_t present = 0;
      for (const auto* p : kept) {
        if (p->values[k]) {
          series.points.push_back(point(p->value, *p->values[k]));
          ++present;
        } else {
          // An empty point holds the place of a missing value, so the gap stays in the series
          // instead of vanishing from it.
          series.points.push_back(PlotPoint{});
        }
      }
      // A single present value makes no line, so such a series is dropped.
      if (present >= 2) plot.series.push_back(std::move(series));
    }
  }
  if (shade)
    for (const auto* p : kept) plot.shade.push_back({p->value, p->label});

  std::optional<double> y0;
  if (!flat && !s.plotted.empty()) y0 = output_number(c.outputs, s.plotted[0]);
  std::string first_name = s.plotted.empty() ? std::string() : shown_entry_name(c.outputs, s.plotted[0]);
  std::string quantity = swept_quantity_name(s);
  std::string y_unit;
  // A reference to an entry inside an output gets no unit here; only an output plotted as a whole
  // does.
  if (!s.plotted.empty() && !s.plotted[0].entry)
    for (const auto& o : c.outputs)
      if (o.name == s.plotted[0].name) y_unit = unit_part(o.unit);
  if (y0) {
    plot.marker = point(v, *y0);
    plot.marker_label = marker_text(first_name, textbook_number(*y0, 4) + y_unit,
                                    quantity + " = " + textbook_number(v, 4) + unit_part(s.unit));
  }
  // The title speaks of the first plotted output while lines are drawn, and of the label output
  // when only the shading is left.
  std::string subject;
  if (!s.plotted.empty() && !flat) subject = output_label(c.outputs, s.plotted[0]);
  else if (s.label_output) subject = output_meaning(c.outputs, *s.label_output);

  plot.x_title = sweep_axis_title(s);
  if (!plot.series.empty()) {
    if (s.plotted.size() == 1 || plot.series.size() == 1) {
      std::string label = output_label(c.outputs, s.plotted[0]);
      // A label of 35 characters or more gives way to the short name with its unit, and a unit of
      // "1" is not shown.
      if (uni::char_count(label) >= 35) {
        std::string unit;
        for (const auto& o : c.outputs)
          if (o.name == s.plotted[0].name) {
            unit = o.unit;
            break;
          }
        label = first_name + (unit.empty() || unit == "1" ? std::string() : " (" + display_units(unit) + ")");
      }
      plot.y_title = label;
    } else {
      std::string unit;
      if (!s.plotted[0].entry)
        for (const auto& o : c.outputs)
          if (o.name == s.plotted[0].name) {
            unit = o.unit;
            break;
          }
      // Several series share one axis, so the title names no output; the unit is that of the first
      // plotted one.
      plot.y_title = unit.empty() || unit == "1" ? std::string("Value") : "Value (" + display_units(unit) + ")";
    }
  }
  plot.note = c.answer_text;
  plot.discrete_x = s.integer || s.is_signed;
  plot.whole_x = s.integer;
  plot.log_x = s.log;

  FigureDraft d;
  d.body = draw_line_plot(plot);
  std::string what = subject_words(subject);
  // The output's own meaning, where it has one, takes precedence over the label chosen above.
  if (!s.plotted.empty() && !flat)
    for (const auto& o : c.outputs)
      if (o.name == s.plotted[0].name && !o.meaning.empty()) what = subject_words(o.meaning);
  // Short enough to stand whole above a figure in the narrowest window; cut at a word.
  d.title = shorten_text(capitalize_first(what) + " against " + lower_first_letter(s.label), 72);
  std::string up = unit_part(s.unit);
  std::string caption = capitalize_first(what) + " as " + quantity + " runs from " +
                        textbook_number(xmin, 4) + " to " + textbook_number(xmax, 4) + up +
                        ", every other input as you entered it.";
  // Counted over kept, so the "of" figure matches the points in the drawn range and not those cut
  // away earlier.
  size_t unanswered = 0;
  for (const auto* p : kept) unanswered += !p->answered();
  if (unanswered)
    caption += " Values in this range where the inputs admit no answer (" + std::to_string(unanswered) + " of " +
               std::to_string(kept.size()) + ") are left out.";
  size_t slow_in = 0;
  // Interrupted values outside the final range are not mentioned, since the reader does not see
  // that part.
  for (double x : slow) slow_in += x >= lo && x <= hi;
  if (slow_in)
    caption += " " + std::to_string(slow_in) + " value" + (slow_in == 1 ? "" : "s") +
               " that would take too long to compute here " + (slow_in == 1 ? "is" : "are") + " left out.";
  if (y0)
    // "the third entry of measurements" is the user's already: no "your" before it.
    caption += std::string(" Marked: ") + (quantity.starts_with("the ") ? "" : "your ") + quantity + " = " + textbook_number(v, 4) + up + " gives " + first_name + " = " +
               textbook_number(*y0, 4) + y_unit + ".";
  if (shade) {
    std::string shown;
    std::vector<std::string> along;
    // The labels are listed in the order in which they first appear along x.
    for (const auto* p : kept)
      if (p->answered() && p->label && std::find(along.begin(), along.end(), *p->label) == along.end())
        along.push_back(*p->label);
    for (size_t i = 0; i < along.size() && i < 4; ++i) shown += (i ? ", " : "") + along[i];
    caption += " Shaded by " + lower_first_letter(output_meaning(c.outputs, *s.label_output)) + ": " + shown + ".";
  }
  d.caption = std::move(caption);
  return d;
}

}  // namespace zy::fig
