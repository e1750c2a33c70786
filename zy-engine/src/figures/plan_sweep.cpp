// Finding the numbers in the user's inputs that a figure can sweep, and ranking them by
// how far the answer moves when each is nudged.
#include <cctype>
#include <cmath>

#include "coerce/coerce.h"
#include "figures/plan.h"
#include "figures/text.h"
#include "figures/truth.h"
#include "units/symbol_unit.h"

namespace zy::fig {

namespace {

std::string label_of(const PlanInput& p) { return p.meaning.empty() ? p.shown : p.meaning; }

// A number's name on an axis and in a title: the short phrase textbooks use for it ("target
// grain size"), else its meaning.
// The phrase is written in small letters for the reader; a word its meaning writes with
// a capital ("Young's modulus", "Weibull modulus") keeps it.
std::string short_label_of(const PlanInput& p) {
  // Starts from the phrase in small letters and gives a word back its capital only where the
  // meaning holds the same word, whole, with a capital first letter.
  if (!p.spec || p.spec->words.empty()) return label_of(p);
  std::string phrase = p.spec->words.front();
  const std::string& meaning = p.meaning;
  for (size_t at = 0; at < phrase.size();) {
    size_t end = phrase.find(' ', at);
    if (end == std::string::npos) end = phrase.size();
    const std::string_view word = std::string_view(phrase).substr(at, end - at);
    // A one-letter word would leave an empty search text, which matches everywhere; an empty word
    // between two spaces has nothing to look up.
    if (word.size() < 2) {
      at = end + 1;
      continue;
    }
    // Searches without the first letter, then checks the letter before the match. For "young's" it
    // finds "oung's" at 1 in "Young's modulus", sees Y at 0, and takes the match because a space
    // follows it.
    for (size_t m = meaning.find(word.substr(1)); m != std::string::npos; m = meaning.find(word.substr(1), m + 1)) {
      if (m == 0 || meaning[m - 1] != static_cast<char>(std::toupper(static_cast<unsigned char>(word[0]))))
        continue;
      const bool starts = m == 1 || meaning[m - 2] == ' ' || meaning[m - 2] == '(';
      const size_t after = m + word.size() - 1;
      const bool ends = after == meaning.size() || !std::isalpha(static_cast<unsigned char>(meaning[after]));
      if (starts && ends) {
        phrase[at] = meaning[m - 1];
        break;
      }
    }
    at = end + 1;
  }
  return phrase;
}

// k counts from zero: 0 gives "first", 6 would give "7th".
std::string ordinal_word(size_t k) {
  static const char* const kWords[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
  return k < 6 ? kWords[k] : std::to_string(k + 1) + "th";
}

}  // namespace

// Sorts what it finds into three lists: a for whole inputs, b for numbers inside texts and vector
// entries, m for matrix entries. The lists are then merged in that order of preference into at
// most ten candidates, kept in the order of the inputs within each list.
std::vector<SweepInput> discover_sweep_inputs(const FigureContext& c) {
  std::vector<SweepInput> a, b, m;
  if (!c.inputs) return {};
  for (const auto& [name, value] : *c.inputs) {
    const PlanInput* p = find_plan_input(c, name);
    if (!p) continue;
    auto text = input_value_text(value);
    if (p->type == "number" || p->type == "integer") {
      if (!text) continue;
      auto nu = number_with_unit(*text);
      if (!nu) continue;
      SweepInput s;
      s.input = name;
      s.shown = p->shown;
      s.label = short_label_of(*p);
      s.value = nu->first;
      if (p->min) s.lower = p->min->first;
      if (p->max) s.upper = p->max->first;
      if (p->type == "number") {
        s.written_unit = nu->second;
        // The typed unit wins, then the one planned for the input; the name and the bracketed
        // percent are asked only while the unit is still empty. The name needs at least two
        // characters after its last underscore, so "d_um" is looked up and "v_0" is not.
        s.unit = nu->second.empty() ? p->unit : nu->second;
        // A plain number whose name spells its unit (d_target_um) is in that unit.
        if (s.unit.empty() && name.rfind('_') != std::string::npos && name.size() - name.rfind('_') > 2)
          s.unit = eng::symbol_unit(name, {}).value_or(std::string());
        // A composition whose meaning says "(wt%)" is in weight percent on its axis too.
        if (s.unit.empty() && p->spec) s.unit = bracketed_percent(p->spec->meaning);
      } else {
        // A whole-number input is swept only if it was typed without a unit, has no fraction and
        // is at most 1e15 in size.
        if (!nu->second.empty() || std::fabs(nu->first) > 1e15 || nu->first != std::floor(nu->first)) continue;
        s.integer = true;
      }
      a.push_back(std::move(s));
    } else if (p->type == "text") {
      if (!text || text->size() > 400) continue;
      // Texts that read as a truth assignment or a logic formula are left out; their digits are
      // not quantities to sweep.
      if (parse_truth_assignment(*text) || formula_variables(*text)) continue;
      const std::string& t = *text;
      size_t found = 0;
      for (size_t i = 0; i < t.size() && found < 2;) {
        if (t[i] < '0' || t[i] > '9') {
          ++i;
          continue;
        }
        size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        // Both halves of a decimal are passed over: in "x^12 + 3.5" the 12 is taken, 3 is followed
        // by a point and a digit, and 5 follows a point. Since i already stands past the run,
        // `continue` moves on to the next one.
        bool after_point = start > 0 && t[start - 1] == '.';
        bool decimal = i + 1 < t.size() && t[i] == '.' && t[i + 1] >= '0' && t[i + 1] <= '9';
        if (after_point || decimal || i - start > 6) continue;
        SweepInput s;
        s.input = name;
        s.shown = p->shown;
        s.value = std::stod(t.substr(start, i - start));
        // The run holds digits only, so a minus sign before it stays in the text and the number
        // itself starts at zero.
        s.lower = 0.0;
        s.integer = true;
        s.text = t;
        // A half-open byte range into `text`, marking the digits that the number was read from.
        s.span = {start, i};
        s.label = "the number " + t.substr(start, i - start) + " in " + (p->shown.empty() ? name : p->shown) + " (" +
                  shorten_text(t, 24) + ")";
        b.push_back(std::move(s));
        ++found;
      }
    } else if ((p->type == "vector" || p->type == "matrix") && p->spec) {
      auto result = eng::coerce_input(*p->spec, value);
      const eng::CoercedValue* coerced = std::get_if<0>(&result);
      if (!coerced) continue;
      if (p->type == "vector") {
        auto* v = std::get_if<eng::coerced::Vector>(coerced);
        if (!v || v->values.empty() || v->values.size() > 64) continue;
        // Each candidate carries the whole vector along with its index, so one entry can move
        // while the others stay as typed.
        for (size_t k = 0; k < std::min<size_t>(v->values.size(), 6); ++k) {
          SweepInput s;
          s.entry = true;
          s.index = k;
          s.input = name;
          s.shown = p->shown;
          s.label = "the " + ordinal_word(k) + " entry of the " + short_label_of(*p);
          s.unit = p->unit;
          s.values = v->values;
          s.value = v->values[k];
          b.push_back(std::move(s));
        }
      } else {
        auto* mx = std::get_if<eng::coerced::Matrix>(coerced);
        if (!mx || mx->rows.empty()) continue;
        // The width of the first row stands for the whole matrix. A zero width is dropped by the
        // entries check below, before k is divided by it.
        size_t cols = mx->rows.front().size();
        size_t entries = mx->rows.size() * cols;
        if (entries == 0 || entries > 400) continue;
        std::vector<double> flat;
        for (const auto& row : mx->rows)
          for (double x : row) flat.push_back(x);
        // Entries are numbered row by row: with 2 columns, k = 3 is row 2 column 2. The second
        // bound stops the loop when the rows hold fewer numbers than the first row's width
        // suggests.
        for (size_t k = 0; k < std::min<size_t>(entries, 4) && k < flat.size(); ++k) {
          SweepInput s;
          s.entry = true;
          s.index = k;
          s.columns = cols;
          s.input = name;
          s.shown = p->shown;
          s.label = short_label_of(*p) + ", row " + std::to_string(k / cols + 1) + " column " + std::to_string(k % cols + 1);
          s.unit = p->unit;
          s.values = flat;
          s.value = flat[k];
          m.push_back(std::move(s));
        }
      }
    }
  }
  std::vector<SweepInput> out = std::move(a);
  if (out.size() < 10) {
    // Fills up to ten with at most eight from b: 4 whole inputs leave room for 6, and none at all
    // still gives 8.
    size_t take = std::min({10 - out.size(), size_t{8}, b.size()});
    for (size_t i = 0; i < take; ++i) out.push_back(std::move(b[i]));
  }
  if (out.size() > 10) out.resize(10);
  // Matrix entries come in only when nothing else was found.
  if (out.empty()) {
    for (size_t i = 0; i < m.size() && i < 10; ++i) out.push_back(std::move(m[i]));
  }

  // Collects the node names from the first 200 edges of each edge list. A whole number equal to
  // one of them may pick a node, and sweeping it would draw a curve over names.
  std::vector<std::string> nodes;
  for (const auto& [name, value] : *c.inputs) {
    const PlanInput* p = find_plan_input(c, name);
    if (!p || p->type != "edges" || !p->spec) continue;
    auto result = eng::coerce_input(*p->spec, value);
    const eng::CoercedValue* coerced = std::get_if<0>(&result);
    if (!coerced) continue;
    auto* e = std::get_if<eng::coerced::Edges>(coerced);
    if (!e) continue;
    for (size_t i = 0; i < e->edges.size() && i < 200; ++i)
      for (const std::string* n : {&e->edges[i].u, &e->edges[i].v})
        if (std::find(nodes.begin(), nodes.end(), *n) == nodes.end()) nodes.push_back(*n);
  }
  if (!nodes.empty()) std::erase_if(out, [&](const SweepInput& s) { return !value_not_node_name(nodes, c, s); });
  return out;
}

// True means the candidate may be swept. With a node named "3", a number or vector entry of 3 is
// refused, while 2.5, or a 3 in an integer, text or matrix input, is kept.
bool value_not_node_name(const std::vector<std::string>& names, const FigureContext& c, const SweepInput& s) {
  if (s.value != std::floor(s.value)) return true;
  std::string text = std::to_string(round_half_away(s.value));
  if (std::find(names.begin(), names.end(), text) == names.end()) return true;
  const PlanInput* p = find_plan_input(c, s.input);
  if (!p) return true;
  return !(p->type == "number" || p->type == "vector");
}

namespace {

// Values of one input that are tried together. The first group that moves the answer also decides
// how the sweep will run: its step, signed, logarithmic or over a span of whole numbers.
struct ProbeGroup {
  std::optional<double> step;
  std::vector<double> probes;
  int kind = 0;  // 0 plain, 1 signed, 2 log, 3 integer span
};

// What one probe answered, index for index with `score_outputs` and `text_outputs`; an empty slot
// means the output was missing or had no usable value.
struct ProbeRow {
  std::vector<std::optional<double>> numbers;
  std::vector<std::optional<std::string>> texts;
};

double nearest_whole(double x) { return static_cast<double>(round_half_away(x)); }

}  // namespace

// Nudges each candidate, re-solves, and scores it by how far the answer moves from the one already
// in the context. One with no visible effect is dropped, so the result can be empty even when
// candidates came in.
std::vector<SweepInput> rank_sweep_inputs(std::vector<SweepInput> cands, const FigureContext& c, FigureBudget& budget) {
  // Allows about ten solves per candidate: 45 remaining keep the first 4. The cut follows
  // discovery order, as nothing is scored yet.
  size_t keep = std::max<uint64_t>(1, remaining_solves(budget) / 10);
  if (cands.size() > keep) cands.resize(keep);
  if (cands.empty()) return {};

  // Too few solves to probe with: the first candidate goes out unscored, with the context's own
  // outputs to plot and label.
  if (remaining_solves(budget) <= 9) {
    SweepInput s = std::move(cands.front());
    s.plotted = c.plotted;
    s.label_output = c.label_output;
    double v = s.value;
    uint64_t r = remaining_solves(budget);
    if (!s.entry && s.integer && v >= 16 && !s.text && r <= 2) {
      std::vector<double> xs;
      double lower = s.lower.value_or(0.0);
      // Whole fractions of the value, without repeats and below v itself: v = 64 gives 32, 16, 48,
      // 8, 24, 4, 56, 2. They spread over powers of two, hence the log axis.
      for (double f : {0.5, 0.25, 0.75, 0.125, 0.375, 0.0625, 0.875, 0.03125}) {
        double x = nearest_whole(f * v);
        if (x >= lower && x < v && std::find(xs.begin(), xs.end(), x) == xs.end()) xs.push_back(x);
      }
      s.explicit_values = std::move(xs);
      s.log = true;
    } else if (!s.integer && v != 0 && r <= 5) {
      // One point on each side, so 10 gives 7 and 13. Zero is excluded above because both would
      // fall on it.
      s.explicit_values = std::vector<double>{0.7 * v, 1.3 * v};
    }
    return {std::move(s)};
  }

  // When the figure plots entries of a list, those entries are scored; otherwise up to 12 numeric
  // outputs are.
  std::vector<OutputRef> score_outputs;
  if (!c.plotted.empty() && c.plotted[0].entry) {
    score_outputs = c.plotted;
  } else {
    for (const auto& o : c.outputs) {
      if (score_outputs.size() >= 12) break;
      if (finite_number(o.value)) score_outputs.push_back({o.name, std::nullopt});
    }
  }
  // The base values come from the answer already solved and cost nothing from the budget.
  std::vector<std::optional<double>> base;
  for (const auto& r : score_outputs) base.push_back(output_number(c.outputs, r));
  std::vector<std::string> text_outputs;
  // The label output goes first because the search for a moved text further down stops at the
  // first hit.
  if (c.label_output) text_outputs.push_back(*c.label_output);
  for (const auto& o : c.outputs) {
    if (text_outputs.size() >= 4) break;
    if (!short_value_text(o.value) || o.name.ends_with("_exact")) continue;
    if (std::find(text_outputs.begin(), text_outputs.end(), o.name) == text_outputs.end()) text_outputs.push_back(o.name);
  }
  auto text_in = [](const std::vector<FigureOutput>& outs, const std::string& name) -> std::optional<std::string> {
    for (const auto& o : outs)
      if (o.name == name) return short_value_text(o.value);
    return std::nullopt;
  };
  std::vector<std::optional<std::string>> base_texts;
  for (const auto& n : text_outputs) base_texts.push_back(text_in(c.outputs, n));

  std::vector<std::pair<double, SweepInput>> scored;
  for (auto& s : cands) {
    // Candidates not reached when the solves run low are left out of the ranking, not put at its
    // end.
    if (remaining_solves(budget) < 3) break;
    double v = s.value;
    auto [lo, hi] = sweep_range(s);
    if (s.integer) {
      // Bounds for whole-number probes: 12 gives -8 to 32, 5 gives 1 to 9, and 3 gives 0 to 7,
      // since a nonnegative value does not reach below zero here. The input's own limits then cut
      // the range.
      if (v >= 10) {
        lo = v - 20;
        hi = v + 20;
      } else {
        double d = std::max(std::ceil(0.75 * std::fabs(v)), 4.0);
        hi = v + d;
        lo = (v >= 0 && v - d <= 0) ? 0 : v - d;
      }
      if (s.lower && lo < *s.lower) lo = *s.lower;
      if (s.upper && hi > *s.upper) hi = *s.upper;
      // When the limits leave no room, four steps above the lower end are used.
      if (lo >= hi) hi = lo + 4;
    }
    std::vector<ProbeGroup> groups;
    if (s.integer) {
      // The wide nudge goes first, then small fixed ones: 12 tries 7 and 17, then 11 and 13, 10
      // and 14, and so on.
      double d = std::max(nearest_whole(0.4 * std::fabs(v)), 1.0);
      for (double k : {d, 1.0, 2.0, 3.0, 4.0, 6.0}) groups.push_back({std::nullopt, {v - k, v + k}, 0});
      if (std::fabs(v) >= 10 && !s.text && !s.entry) {
        // A last resort for inputs where most neighbours cannot be solved: walks outward, v - 1, v
        // + 1, v - 2, up to 40 away, and gathers those that do solve.
        ProbeGroup span{std::nullopt, {}, 3};
        for (int k = 1; k <= 40; ++k) {
          span.probes.push_back(v - k);
          span.probes.push_back(v + k);
        }
        groups.push_back(std::move(span));
      }
    } else {
      if (v != 0) {
        // Relative nudges from coarse to fine, 40%, 10% and 1%; a finer pair can still solve where
        // the wide one leaves the valid range.
        groups.push_back({std::nullopt, {0.6 * v, 1.4 * v}, 0});
        groups.push_back({std::nullopt, {0.9 * v, 1.1 * v}, 0});
        groups.push_back({std::nullopt, {0.99 * v, 1.01 * v}, 0});
      } else {
        // A relative nudge of zero would stay zero, so fixed distances are used.
        groups.push_back({std::nullopt, {-0.5, 0.5}, 0});
        groups.push_back({std::nullopt, {-0.05, 0.05}, 0});
      }
      // Holds for whole and half values up to 50 in size: 2.5 tries 2 and 3, then 1.5 and 3.5. A
      // hit here records that step for the sweep.
      if (std::fabs(v) <= 50 && 2 * v == std::floor(2 * v) && !s.text && !s.entry) {
        groups.push_back({0.5, {v - 0.5, v + 0.5}, 0});
        groups.push_back({1.0, {v - 1, v + 1}, 0});
      }
      // Reaches across zero: 4 gives -4 and 12, -1 gives -3 and 1.
      double sp = v == 0 ? 3 : 2 * std::fabs(v);
      groups.push_back({std::nullopt, {v - sp, v + sp}, 1});
      // Only a positive value can be scaled over decades on a log axis; matrix entries are not
      // tried this way.
      if (v > 0 && !s.text && !s.columns) groups.push_back({std::nullopt, {v / 10, 10 * v, v / 3, 3 * v}, 2});
    }

    size_t attempted = 0;
    bool won = false;
    for (const auto& g : groups) {
      // Two solves are held back from probing. The limit of 14 attempts per candidate is checked
      // between groups and does not stop the whole-number span.
      if (remaining_solves(budget) < 3 || !(attempted < 14 || g.kind == 3)) break;
      std::vector<ProbeRow> rows;
      for (double p : g.probes) {
        if (g.kind == 3) {
          // Counts solved probes only, so failures do not use up the eight places, though they do
          // use the budget.
          if (rows.size() >= 8 || remaining_solves(budget) <= 2) break;
          if ((s.lower && p < *s.lower) || (s.upper && p > *s.upper)) continue;
        } else if (s.integer && !(lo <= p && p <= hi && p != v)) {
          continue;
        }
        // Counted before solving, so a failed probe uses up an attempt too.
        ++attempted;
        auto answer = solve_within_budget(budget, inputs_with_swept_value(*c.inputs, s, p));
        if (!answer) continue;
        auto outs = answer_outputs(budget.model->data, budget.key, *answer);
        ProbeRow row;
        for (const auto& r : score_outputs) row.numbers.push_back(output_number(outs, r));
        for (const auto& n : text_outputs) row.texts.push_back(text_in(outs, n));
        rows.push_back(std::move(row));
      }
      if (rows.empty()) continue;
      // The largest relative change of each output over the probes, from 0 to 1: from 10 to 15 is
      // 5 / 25 = 0.2, and a change of sign gives 1. The tiny term keeps two zeros from dividing by
      // zero; an output missing on either side adds nothing.
      std::vector<double> change(score_outputs.size(), 0.0);
      for (size_t i = 0; i < score_outputs.size(); ++i)
        for (const auto& row : rows)
          if (row.numbers[i] && base[i]) {
            double a = *row.numbers[i], b2 = *base[i];
            change[i] = std::max(change[i], std::fabs(a - b2) / (std::fabs(a) + std::fabs(b2) + 1e-300));
          }
      double score = 0;
      for (double x : change) score = std::max(score, x);
      std::optional<size_t> changed_text;
      for (size_t t = 0; t < text_outputs.size() && !changed_text; ++t)
        for (const auto& row : rows)
          if (row.texts[t] != base_texts[t]) {
            changed_text = t;
            break;
          }
      // A changed text adds a full point, so it scores at least as high as any change in numbers
      // alone.
      if (changed_text) score += 1;
      // Nothing moved beyond rounding noise, so the next group gets its turn.
      if (!(score > 1e-9)) continue;

      // From here on the group has won: its form is written into the candidate and no further
      // group is tried.
      s.step = g.step;
      s.is_signed = g.kind == 1;
      s.log = g.kind == 2;
      s.integer_span = g.kind == 3;
      // The context's plotted outputs are kept if they are list entries or if the first of them
      // moved; otherwise a flat curve would be drawn.
      bool copy_plotted = false;
      if (!c.plotted.empty()) {
        if (c.plotted[0].entry) copy_plotted = true;
        else
          for (size_t i = 0; i < score_outputs.size(); ++i)
            if (score_outputs[i].name == c.plotted[0].name && !score_outputs[i].entry && change[i] > 1e-9) copy_plotted = true;
      }
      if (copy_plotted) {
        s.plotted = c.plotted;
      } else {
        s.plotted.clear();
        std::optional<size_t> best;
        for (size_t i = 0; i < change.size(); ++i)
          if (change[i] > 1e-9 && (!best || change[i] >= change[*best])) best = i;
        if (best) s.plotted.push_back(score_outputs[*best]);
      }
      s.label_output = c.label_output;
      // The first text output that moved becomes the label; without one the context's label stays.
      for (size_t t = 0; t < text_outputs.size(); ++t) {
        bool moved = false;
        for (const auto& row : rows)
          if (row.texts[t] != base_texts[t]) moved = true;
        if (moved) {
          s.label_output = text_outputs[t];
          break;
        }
      }
      // The candidate is moved from here, so the `break` below must follow before another group
      // reads it.
      scored.emplace_back(score, std::move(s));
      won = true;
      break;
    }
    (void)won;
  }
  sort_sweep_inputs_by_score(scored);
  std::vector<SweepInput> ranked;
  for (auto& [score, s] : scored) ranked.push_back(std::move(s));
  return ranked;
}

}  // namespace zy::fig
