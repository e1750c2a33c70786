// Figure kinds the planner makes itself: bars for every choice of a choice input, a
// heat map of a matrix output, letter shifts, growing text prefixes, a grid of two
// inputs and the computed values side by side.
#include <cmath>

#include "figures/chart.h"
#include "figures/kit.h"
#include "figures/plan.h"
#include "figures/text.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "py/text_trim.h"

namespace zy::fig {

namespace {

bool spread_is_flat(const std::vector<double>& xs) {
  double lo = *std::min_element(xs.begin(), xs.end()), hi = *std::max_element(xs.begin(), xs.end());
  return hi - lo <= 1e-12 * std::max(std::fabs(lo), std::fabs(hi));
}

}  // namespace

std::optional<FigureDraft> figure_choice_sweep(FigureBudget& budget, const FigureContext& c) {
  if (c.plotted.empty() || !c.inputs) return std::nullopt;
  const OutputRef& r = c.plotted.front();
  for (const auto& [name, value] : *c.inputs) {
    const PlanInput* p = find_plan_input(c, name);
    if (!p || (p->type != "boolean" && p->type != "choice")) continue;
    size_t n = p->choices.size();
    if (n < 2 || n > 12 || remaining_solves(budget) < n - 1) continue;
    std::string user = uni::to_lower(py::trim_white_space(input_value_text(value).value_or("")));
    std::vector<std::optional<double>> values;
    std::optional<size_t> highlighted;
    for (size_t i = 0; i < n; ++i) {
      const std::string& choice = p->choices[i];
      if (!highlighted && uni::to_lower(choice) == user) {
        highlighted = i;
        values.push_back(output_number(c.outputs, r));
        continue;
      }
      auto answer = solve_within_budget(budget, inputs_with_text(*c.inputs, name, choice));
      values.push_back(answer ? output_number(answer_outputs(budget.model->data, budget.key, *answer), r) : std::nullopt);
    }
    std::vector<double> present;
    for (const auto& v : values)
      if (v) present.push_back(*v);
    if (present.size() < 2 || spread_is_flat(present)) continue;
    std::string label = output_label(c.outputs, r);
    std::string meaning = shorten_text(p->meaning, 50);
    FigureDraft d;
    draw_bars_highlighting(d.body, p->choices, BarSeries{"", values}, highlighted, capitalize_first(meaning), label,
                           c.answer_text);
    d.title = shorten_text(strip_parenthetical(label), 60) + " for each choice of " + lower_first_letter(meaning);
    std::string items;
    auto texts = choice_result_texts(p->choices, values);
    for (size_t i = 0; i < texts.size(); ++i) items += (i ? "; " : "") + texts[i];
    d.caption = capitalize_first(strip_parenthetical(label)) + " for every choice of " + name +
                ", every other input as you entered it (highlighted: your choice). " + items + ".";
    return d;
  }
  return std::nullopt;
}

std::optional<FigureDraft> figure_matrix_heat_map(const FigureContext& c) {
  for (const auto& o : c.outputs) {
    if (o.name.find("edge") != std::string::npos) continue;
    auto m = matrix_from_json(o.value);
    if (!m || m->size() * m->front().size() <= 1) continue;
    std::vector<std::string> rows, cols;
    for (size_t i = 0; i < m->size(); ++i) rows.push_back(std::to_string(i + 1));
    for (size_t j = 0; j < m->front().size(); ++j) cols.push_back(std::to_string(j + 1));
    FigureDraft d;
    d.body = draw_heat_map(*m, rows, cols, c.answer_text);
    d.title = computed_title(shorten_text(o.meaning.empty() ? o.name : o.meaning, 60)) + " (" +
              std::to_string(m->size()) + " x " + std::to_string(m->front().size()) + ")";
    d.caption = "Each cell is one entry of " + o.name + " for your inputs (row by row; shade by size and sign).";
    return d;
  }
  return std::nullopt;
}

std::optional<FigureDraft> figure_letter_shift(const FigureContext& c) {
  if (!c.inputs) return std::nullopt;
  auto letters = [](std::string_view s) {
    std::string out;
    for (char ch : s)
      if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) out += ch;
    return out;
  };
  auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; };
  for (const auto& [name, value] : *c.inputs) {
    const PlanInput* p = find_plan_input(c, name);
    if (!p || p->type != "text") continue;
    auto text = input_value_text(value);
    if (!text) continue;
    std::string in = letters(*text);
    size_t m = in.size();
    for (const auto& o : c.outputs) {
      if (!o.value.is_string()) continue;
      std::string out = letters(o.value.text());
      if (out.size() != m || m < 2 || m > 400) continue;
      std::vector<std::string> labels;
      std::vector<std::optional<double>> shifts;
      for (size_t i = 0; i < m && i < 40; ++i) {
        labels.push_back(std::string{in[i], out[i]});
        shifts.emplace_back(static_cast<double>(((upper(out[i]) - upper(in[i])) % 26 + 26) % 26));
      }
      FigureDraft d;
      d.body = draw_bars(labels, {BarSeries{"", shifts}}, {}, "Letter (in, out)", "Shift in the alphabet", c.answer_text);
      d.title = "How far each letter of " + name + " moves";
      d.caption = "For each letter of " + name + " and the same position of " + o.name +
                  ": how many places along the alphabet (A to Z, wrapping round) it moved" +
                  (m > 40 ? " (first 40 letters)" : "") + ".";
      return d;
    }
  }
  return std::nullopt;
}

std::optional<std::pair<std::string, std::string>> next_text_input(TextInputScan& s) {
  if (s.allowed == 0 || !s.context || !s.context->inputs) return std::nullopt;
  --s.allowed;
  const auto& inputs = *s.context->inputs;
  while (s.position < inputs.size()) {
    const auto& [name, value] = inputs[s.position++];
    const PlanInput* p = find_plan_input(*s.context, name);
    if (!p) continue;
    auto text = input_value_text(value);
    if (!text || p->type != "text") continue;
    std::u32string chars = uni::decode_all(*text);
    if (chars.size() < 3 || chars.size() > 400) continue;
    bool ok = std::all_of(chars.begin(), chars.end(), [](char32_t ch) { return ch == U' ' || uni::is_alphabetic(ch); });
    if (ok) return std::make_pair(name, *text);
  }
  return std::nullopt;
}

std::vector<size_t> prefix_lengths(size_t n, size_t count) {
  std::vector<size_t> out;
  if (count >= n) {
    for (size_t i = 1; i <= n; ++i) out.push_back(i);
    return out;
  }
  if (count < 2) return {n};
  for (size_t i = 0; i < count; ++i) {
    size_t len = i * (n - 1) / (count - 1) + 1;
    if (out.empty() || out.back() != len) out.push_back(len);
  }
  return out;
}

std::vector<std::string> text_prefixes(const std::vector<size_t>& lengths, const std::u32string& chars) {
  std::vector<std::string> out;
  for (size_t len : lengths) out.push_back(shorten_text_start(uni::encode_all(chars.substr(0, len)), 6));
  return out;
}

std::optional<FigureDraft> figure_text_prefix(FigureBudget& budget, const FigureContext& c) {
  if (c.plotted.empty()) return std::nullopt;
  const OutputRef& r = c.plotted.front();
  std::string label = output_label(c.outputs, r);
  TextInputScan scan{&c, 0, 2};
  std::vector<std::pair<std::string, std::string>> texts;
  while (auto t = next_text_input(scan)) texts.push_back(std::move(*t));
  if (texts.empty()) return std::nullopt;
  std::optional<double> b = output_number(c.outputs, r);
  auto value_at = [&](const NamedInputs& inputs) -> std::optional<double> {
    auto answer = solve_within_budget(budget, inputs);
    if (!answer) return std::nullopt;
    return output_number(answer_outputs(budget.model->data, budget.key, *answer), r);
  };
  if (texts.size() == 1) {
    const auto& [name, text] = texts[0];
    std::u32string chars = uni::decode_all(text);
    size_t n = chars.size();
    LineSeries series{"", {}};
    std::vector<double> present;
    for (size_t len : prefix_lengths(n, std::min<uint64_t>(remaining_solves(budget), 40))) {
      std::optional<double> y =
          len == n ? b : value_at(inputs_with_text(*c.inputs, name, uni::encode_all(chars.substr(0, len))));
      series.points.push_back(y ? point(static_cast<double>(len), *y) : PlotPoint{});
      if (y) present.push_back(*y);
    }
    if (present.size() < 3 || spread_is_flat(present) || !b) return std::nullopt;
    LinePlot plot;
    plot.series.push_back(std::move(series));
    plot.x_min = 1;
    plot.x_max = static_cast<double>(n);
    plot.x_title = "Length of the prefix of " + name;
    plot.y_title = label;
    plot.marker = point(static_cast<double>(n), *b);
    plot.marker_label = "your full input";
    plot.note = c.answer_text;
    plot.discrete_x = true;
    FigureDraft d;
    d.body = draw_line_plot(plot);
    d.title = shorten_text(strip_parenthetical(label), 50) + " for growing prefixes of " + name;
    d.caption = capitalize_first(strip_parenthetical(label)) + " for the first 1, 2, ... letters of " + name +
                "; the last point is your full input (" + shown_entry_name(c.outputs, r) + " = " + num::format_sig(*b, 4) + ").";
    return d;
  }
  size_t s = static_cast<size_t>(std::sqrt(static_cast<double>(remaining_solves(budget))));
  if (s <= 2) return std::nullopt;
  size_t k = std::min<size_t>(s, 10);
  std::u32string c1 = uni::decode_all(texts[0].second), c2 = uni::decode_all(texts[1].second);
  auto rows = prefix_lengths(c1.size(), k), cols = prefix_lengths(c2.size(), k);
  Matrix grid(rows.size(), std::vector<double>(cols.size(), std::nan("")));
  size_t finite = 0;
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < cols.size(); ++j) {
      std::optional<double> y;
      if (rows[i] == c1.size() && cols[j] == c2.size()) y = b;
      else
        y = value_at(inputs_with_text(inputs_with_text(*c.inputs, texts[0].first, uni::encode_all(c1.substr(0, rows[i]))),
                                      texts[1].first, uni::encode_all(c2.substr(0, cols[j]))));
      if (y) {
        grid[i][j] = *y;
        finite += std::isfinite(*y);
      }
    }
  if (finite < 4) return std::nullopt;
  FigureDraft d;
  d.body = draw_heat_map(grid, text_prefixes(rows, c1), column_text_prefixes(cols, c2), c.answer_text);
  d.title = shorten_text(strip_parenthetical(label), 50) + " for the prefixes of " + texts[0].first + " and " + texts[1].first;
  d.caption = "Each cell: " + lower_first_letter(strip_parenthetical(label)) + " for the first letters of " +
              texts[0].first + " (row, its last letters shown) and of " + texts[1].first +
              " (column); the bottom-right cell is your full input.";
  return d;
}

std::optional<FigureDraft> figure_two_input_grid(FigureBudget& budget, const FigureContext& c, const SweepInput& first,
                                                 const SweepInput& second) {
  uint64_t n = remaining_solves(budget);
  uint64_t wanted = std::min<uint64_t>(121, std::max<uint64_t>(std::min<uint64_t>(n, 25), static_cast<uint64_t>(0.6 * static_cast<double>(n))));
  size_t side = static_cast<size_t>(std::sqrt(static_cast<double>(wanted)));
  if (side < 5) return std::nullopt;
  size_t k = std::min<size_t>(side, 11);
  std::vector<double> xs = thin_values(sweep_values(first, k - 1), k);
  std::vector<double> ys = thin_values(sweep_values(second, k - 1), k);
  if (xs.empty() || ys.empty()) return std::nullopt;
  struct Cell {
    size_t i, j;
    std::string label;
  };
  std::vector<std::string> categories;
  std::vector<Cell> cells;
  for (size_t j = 0; j < ys.size(); ++j)
    for (size_t i = 0; i < xs.size(); ++i) {
      auto answer = solve_within_budget(
          budget, inputs_with_swept_value(inputs_with_swept_value(*c.inputs, first, xs[i]), second, ys[j]));
      if (!answer || !first.label_output) continue;
      std::optional<std::string> text;
      for (const auto& o : answer_outputs(budget.model->data, budget.key, *answer))
        if (o.name == *first.label_output) {
          text = short_value_text(o.value);
          break;
        }
      if (!text) continue;
      if (std::find(categories.begin(), categories.end(), *text) == categories.end()) {
        if (categories.size() == 4) return std::nullopt;
        categories.push_back(*text);
      }
      cells.push_back({i, j, *text});
    }
  if (categories.size() < 2 || cells.size() < 8) return std::nullopt;
  auto axis_of = [](const std::vector<double>& v, bool horizontal) {
    double f = v.front(), l = v.back(), lo = f, hi = l;
    if (f >= l || !std::isfinite(l - f)) {
      double d = f == 0 ? 1 : 0.1 * std::fabs(f);
      lo = f - d;
      hi = l + d;
    }
    double p = 0.06 * (hi - lo);
    return horizontal ? x_axis(lo - p, hi + p) : y_axis(lo - p, hi + p);
  };
  PlotAxis xa = axis_of(xs, true), ya = axis_of(ys, false);
  double xspan = xa.data_max - xa.data_min, yspan = ya.data_max - ya.data_min;
  auto edges = [](const std::vector<double>& v, size_t i) {
    size_t count = v.size();
    double prev = i > 0 ? v[i - 1] : v[0];
    double left = i > 0 ? (v[i - 1] + v[i]) / 2 : (count > 1 ? v[0] - (v[1] - v[0]) / 2 : v[0]);
    double right = i + 1 < count ? (v[i] + v[i + 1]) / 2 : v[i] + (v[i] - prev) / 2;
    return std::make_pair(left, right);
  };
  FigureDraft d;
  for (const auto& cell : cells) {
    auto [left, right] = edges(xs, cell.i);
    auto [lower, upper] = edges(ys, cell.j);
    double X0 = std::max(96 + (left - xa.data_min) / xspan * 408, 96.0);
    double X1 = std::min(96 + (right - xa.data_min) / xspan * 408, 504.0);
    double Y0 = std::max(278 - (upper - ya.data_min) / yspan * 234, 44.0);
    double Y1 = std::min(278 - (lower - ya.data_min) / yspan * 234, 278.0);
    size_t cls = std::find(categories.begin(), categories.end(), cell.label) - categories.begin();
    if (X1 > X0 && Y1 > Y0)
      put(d.body, R"(<rect class="{}" x="{}" y="{}" width="{}" height="{}"/>)",
          {bar_class(cls), f1(X0), f1(Y0), f1(X1 - X0), f1(Y1 - Y0)});
  }
  draw_axes(d.body, xa, ya, sweep_axis_title(first), sweep_axis_title(second), c.answer_text);
  double cx = 96 + 408 * (first.value - xa.data_min) / xspan, cy = 278 - 234 * (second.value - ya.data_min) / yspan;
  put(d.body, R"(<circle class="zyp-k" cx="{}" cy="{}" r="8"/><circle class="zyp-m" cx="{}" cy="{}" r="4"/>)",
      {f1(cx), f1(cy), f1(cx), f1(cy)});
  std::vector<LegendEntry> legend;
  for (size_t i = 0; i < categories.size(); ++i) legend.push_back({categories[i], bar_class(i)});
  draw_legend(d.body, legend);
  std::string meaning = output_meaning(c.outputs, *first.label_output);
  d.title = shorten_text(capitalize_first(meaning), 50) + " over " + swept_quantity_name(first) + " and " +
            swept_quantity_name(second);
  d.caption = capitalize_first(meaning) + " for " + std::to_string(cells.size()) + " " + std::to_string(xs.size()) +
              " x " + std::to_string(ys.size()) + " combinations of " + swept_quantity_name(first) + " and " +
              swept_quantity_name(second) + " around your inputs (the other inputs as entered); the ring marks your inputs, which give " +
              output_short_text(c.outputs, first.label_output).value_or("") + ". Blank cells admit no answer.";
  return d;
}

std::string quantity_head(std::string_view meaning) {
  std::string_view head = meaning;
  for (std::string_view cut : {" (", " of ", " for ", " in ", " at ", ", ", "; "})
    if (const size_t at = head.find(cut); at != std::string_view::npos) head = head.substr(0, at);
  return uni::to_lower(py::trim_white_space(head));
}

std::string quantity_noun(std::string_view meaning) {
  const std::string head = quantity_head(meaning);
  const size_t space = head.rfind(' ');
  return space == std::string::npos ? head : head.substr(space + 1);
}

bool like_quantities(const FigureOutput& a, const FigureOutput& b) {
  if (a.unit != b.unit) return false;
  // Two declared kinds ("energy", "stress") say what each is, whatever their units.
  const bool a_kind = !a.kind.empty() && a.kind != "number", b_kind = !b.kind.empty() && b.kind != "number";
  if (a_kind && b_kind && a.kind != b.kind) return false;
  if (!a.unit.empty() && a.unit != "1") return true;
  // Pure numbers share no unit that says what they are: a modulus, a strength in the
  // data's unit and a goodness of fit are three kinds of number, the mass fractions of two
  // phases one. Their meanings must name one quantity.
  if (a.meaning.empty() || b.meaning.empty()) return false;
  const std::string noun = quantity_noun(a.meaning);
  return !noun.empty() && noun == quantity_noun(b.meaning);
}

std::optional<FigureDraft> figure_values_side_by_side(const FigureContext& c, size_t minimum) {
  // A fit's numbers are the parameters of a law and how well it fits: its figures draw the
  // data with the law, never its parameters as bars.
  if (c.fit) return std::nullopt;
  std::vector<const FigureOutput*> numeric;
  for (const auto& o : c.outputs)
    if (finite_number(o.value)) numeric.push_back(&o);
  if (numeric.empty()) return std::nullopt;
  std::vector<const FigureOutput*> best;
  for (const auto* o : numeric) {
    std::vector<const FigureOutput*> group;
    for (const auto* q : numeric)
      if (q == o || like_quantities(*o, *q)) group.push_back(q);
    if (group.size() > best.size()) best = std::move(group);
  }
  if (best.size() < minimum) return std::nullopt;
  if (best.size() > 12) best.resize(12);
  std::vector<std::string> labels;
  BarSeries series{"", {}};
  std::string items;
  for (const auto* o : best) {
    labels.push_back(shorten_text(shown_name(*o), 12));
    double x = *finite_number(o->value);
    series.values.emplace_back(x);
    if (!items.empty()) items += "; ";
    items += shown_name(*o) + " (" + (o->meaning.empty() ? shown_name(*o) : o->meaning) + ") = " + num::format_sig(x, 4);
  }
  // The axis names the quantity the bars share ("Mass fraction", "Weight percent (%)"): the
  // whole head of their meanings where it is one, else its noun.
  std::string quantity = "Value";
  if (best.size() >= 2 && !best.front()->meaning.empty()) {
    std::string head = quantity_head(best.front()->meaning);
    for (const auto* o : best)
      if (quantity_head(o->meaning) != head) head = quantity_noun(best.front()->meaning);
    if (!head.empty()) quantity = capitalize_first(head);
  }
  const std::string& unit = best.front()->unit;
  // The unit as a reader writes it ("°", not "deg"), as every other axis shows its unit.
  std::string y_title = unit.empty() || unit == "1" ? quantity : quantity + " (" + display_units(unit) + ")";
  FigureDraft d;
  d.body = draw_bars(labels, {std::move(series)}, {}, "", y_title, c.answer_text);
  std::string lead;
  if (best.size() == 1) {
    d.title = computed_title(strip_parenthetical(output_label(c.outputs, {best.front()->name, std::nullopt})));
    lead = "The answer";
  } else {
    d.title = "The computed values side by side";
    lead = "Every answer of this kind";
  }
  d.caption = lead + " for your inputs: " + items + ".";
  return d;
}

}  // namespace zy::fig
