#include "figures/sweep.h"

#include <climits>
#include <cmath>

#include "figures/text.h"
#include "num/number_text.h"

namespace zy::fig {

std::pair<double, double> sweep_range(const SweepInput& in) {
  double v = in.value, lo, hi;
  if (in.step) {
    lo = v - 8 * *in.step;
    hi = v + 8 * *in.step;
  } else if (in.log && v > 0) {
    lo = v / 10;
    hi = 10 * v;
  } else if (in.is_signed) {
    double d = v == 0 ? 3 : 2 * std::fabs(v);
    lo = v - d;
    hi = v + d;
  } else if (in.integer && v >= 10) {
    lo = v - 20;
    hi = v + 20;
  } else if (in.integer) {
    double d = std::max(std::ceil(0.75 * std::fabs(v)), 4.0);
    hi = v + d;
    lo = (v >= 0 && v - d <= 0) ? 0 : v - d;
  } else if (v != 0) {
    lo = std::min(0.25 * v, 1.75 * v);
    hi = std::max(0.25 * v, 1.75 * v);
  } else {
    lo = -1;
    hi = 1;
  }
  if (in.lower && lo < *in.lower) lo = *in.lower;
  if (in.upper && hi > *in.upper) hi = *in.upper;
  if (hi <= lo) hi = lo + (in.integer ? 4 : 1);
  return {lo, hi};
}

std::vector<double> sweep_values(const SweepInput& in, size_t count) {
  auto [lo, hi] = sweep_range(in);
  double v = in.value;
  std::vector<double> out;
  if (in.explicit_values) {
    for (double x : *in.explicit_values) {
      if (!std::isfinite(x)) continue;
      if (out.size() >= 64) break;
      out.push_back(x);
    }
  } else if (in.step) {
    int64_t h = count <= 1 ? 1 : count < 16 ? static_cast<int64_t>(count / 2) : 8;
    for (int64_t k = -h; k <= h; ++k) {
      double x = v + static_cast<double>(k) * *in.step;
      if (lo <= x && x <= hi) out.push_back(x);
    }
  } else if (in.integer) {
    double n = std::floor(hi - lo) + 1;
    double stride = std::max(1.0, std::ceil(n / static_cast<double>(count)));
    double m = std::ceil(n / stride);
    for (double i = 0; i < m && out.size() < 4096; ++i) out.push_back(lo + i * stride);
  } else if (in.log && lo > 0) {
    double c = static_cast<double>(count) - 1;
    for (size_t i = 0; i < count; ++i)
      out.push_back(count == 1 ? lo : lo * std::pow(hi / lo, static_cast<double>(i) / c));
  } else {
    double c = static_cast<double>(count) - 1;
    for (size_t i = 0; i < count; ++i) out.push_back(count == 1 ? lo : (static_cast<double>(i) * (hi - lo)) / c + lo);
  }
  double tolerance = std::max(std::fabs(v), 1e-300) * 1e-12;
  for (double x : out)
    if (std::fabs(x - v) <= tolerance) return out;
  out.push_back(v);
  sort_numbers(out);
  return out;
}

std::vector<double> thin_values(const std::vector<double>& values, size_t k) {
  size_t m = values.size();
  if (m <= k) return values;
  std::vector<double> out;
  out.reserve(k);
  for (size_t i = 0; i < k; ++i) out.push_back(values[k > 1 ? i * (m - 1) / (k - 1) : 0]);
  return out;
}

std::vector<size_t> bisection_order(size_t n) {
  std::vector<size_t> order;
  if (n == 0) return order;
  order.push_back(0);
  if (n > 1) order.push_back(n - 1);
  std::vector<std::pair<size_t, size_t>> queue{{0, n - 1}};
  // An interval is split only while it has an index strictly inside it; (a, a + 1)
  // would otherwise put itself back for ever.
  for (size_t head = 0; head < queue.size(); ++head) {
    auto [a, b] = queue[head];
    if (b - a < 2) continue;
    size_t m = a + (b - a) / 2;
    order.push_back(m);
    queue.emplace_back(a, m);
    queue.emplace_back(m, b);
  }
  return order;
}

std::string sweep_axis_title(const SweepInput& in) {
  std::string label = in.label;
  std::string unit = display_units(in.unit);
  // On a scale with its zero elsewhere the value is no absolute temperature any more.
  if ((unit == "°C" || unit == "°F") && label.starts_with("absolute temperature")) label.erase(0, 9);
  std::string t = shorten_text(display_units(capitalize_label(label)), 52);
  if (!unit.empty() && unit != "1") t += " (" + unit + ")";
  return t;
}

std::string swept_quantity_name(const SweepInput& in) {
  const std::string& name = in.shown.empty() ? in.input : in.shown;
  if (in.text) return "the number in " + name;
  if (!in.entry) return name;
  static const char* const kOrdinal[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
  if (!in.columns && in.index < 6) return std::string("the ") + kOrdinal[in.index] + " entry of " + name;
  if (in.columns) {
    size_t c = *in.columns == 0 ? 1 : *in.columns;
    return name + "[" + std::to_string(in.index / c + 1) + "," + std::to_string(in.index % c + 1) + "]";
  }
  return name + "[" + std::to_string(in.index + 1) + "]";
}

std::string output_meaning(const std::vector<FigureOutput>& outputs, std::string_view name) {
  for (const auto& o : outputs)
    if (o.name == name) return o.meaning.empty() ? o.name : o.meaning;
  return std::string(name);
}

std::optional<std::string> output_short_text(const std::vector<FigureOutput>& outputs,
                                             const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  for (const auto& o : outputs)
    if (o.name == *name) return short_value_text(o.value);
  return std::nullopt;
}

namespace {

bool all_whole(const std::vector<double>& xs) {
  for (double x : xs)
    if (x != std::floor(x)) return false;
  return true;
}

bool related_names(std::string_view a, std::string_view b) {
  size_t prefix = 0;
  while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
  size_t suffix = 0;
  while (suffix < a.size() && suffix < b.size() && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
  if (prefix > 2 || suffix > 2) return true;
  if (a.size() == b.size() && a == b) return true;
  return a.size() < 3 && b.size() < 3;
}

}  // namespace

const ListCandidate* next_list_partner(ListPartners& s) {
  if (!s.candidates || !s.reference) return nullptr;
  const auto& ref = *s.reference;
  while (s.yielded < s.limit && s.position < s.candidates->size()) {
    const ListCandidate& c = (*s.candidates)[s.position++];
    if (c.numbers.size() != ref.numbers.size() || c.unit != ref.unit) continue;
    if (all_whole(c.numbers) != all_whole(ref.numbers)) continue;
    if (!related_names(c.name, ref.name)) continue;
    ++s.yielded;
    return &c;
  }
  return nullptr;
}

namespace {

std::string swept_text(const SweepInput& s, double v) {
  if (s.text) {
    const std::string& t = *s.text;
    return t.substr(0, s.span.first) + std::to_string(round_half_away(v)) + t.substr(std::min(s.span.second, t.size()));
  }
  if (s.entry) {
    std::vector<double> entries = s.values;
    if (s.index < entries.size()) entries[s.index] = v;
    std::string out;
    if (!s.columns) {
      for (size_t i = 0; i < entries.size(); ++i) {
        if (i) out += ", ";
        out += num::float_repr(entries[i]);
      }
      return out;
    }
    size_t c = *s.columns == 0 ? 1 : *s.columns;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (i) out += i % c == 0 ? "; " : " ";
      out += num::float_repr(entries[i]);
    }
    return out;
  }
  if (s.integer) return std::to_string(round_half_away(v));
  std::string out = num::float_repr(v);
  if (!s.written_unit.empty()) out += " " + s.written_unit;
  return out;
}

}  // namespace

NamedInputs inputs_with_text(const NamedInputs& inputs, std::string_view name, std::string_view text) {
  NamedInputs out;
  out.reserve(inputs.size());
  for (const auto& [n, v] : inputs) {
    if (n == name) out.emplace_back(n, eng::input_str(std::string(text)));
    else out.emplace_back(n, clone_input_value(v));
  }
  return out;
}

NamedInputs inputs_with_swept_value(const NamedInputs& inputs, const SweepInput& sweep, double v) {
  return inputs_with_text(inputs, sweep.input, swept_text(sweep, v));
}

}  // namespace zy::fig
