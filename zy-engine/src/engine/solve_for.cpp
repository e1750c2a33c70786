#include "engine/solve_for.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/procedure_call.h"
#include "engine/read_number.h"
#include "engine/relation.h"
#include "engine/request.h"
#include "py/json_border.h"
#include "relation/text.h"
#include "units/unit.h"

namespace zy::eng {

namespace {

constexpr double kReproduce = 1e-9;  // a root must give the target to this relative error
constexpr int kPointsPerDecade = 1;
// A whole-number input with no bound of its own is searched over this window either side of 0.
constexpr int64_t kWholeWindow = 100;
// A whole-number domain this small is run value by value; a larger one is scanned and bisected.
constexpr int64_t kEnumerateLimit = 256;
// Local dips of |output - target| looked into for a pair of crossings between scan points.
constexpr int kDipsExamined = 8;
// A stretch of taken values the scan crosses in fewer points than this is filled in evenly,
// with this many steps between each two of its points.
constexpr size_t kShortRun = 40;
constexpr int kFill = 12;

const InputSpec* find_input_spec(const ProcedureSpec& spec, std::string_view name) {
  for (const InputSpec& in : spec.inputs)
    if (in.symbol == name) return &in;
  return nullptr;
}

std::string number_text(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.12g", x);
  return buffer;
}

// A value as the messages write it: four digits are enough to say where a range ends.
std::string short_text(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4g", x);
  return buffer;
}

// The unit a stated quantity was written in, for writing other values of it back.
struct ShownUnit {
  std::string text;  // empty for a pure number
  Unit unit;
  bool difference = false;
  double from_si(double si) const {
    return difference ? si / unit.factor : (si - unit.offset) / unit.factor;
  }
  std::string with(double si, bool full) const {
    const double x = from_si(si);
    std::string t = full ? number_text(x) : short_text(x);
    if (!text.empty()) t += " " + text;
    return t;
  }
};

// A value given in a kind's unit (or bare, in SI) read into SI.
struct ReadValue {
  double si = 0.0;
  ShownUnit shown;
};

std::optional<ReadValue> read_kind_value(const ModelData& data, std::string_view kind_name, const InputValue& value,
                                         std::string& why) {
  auto kind_it = kind_name == "number" ? data.kinds.end() : data.kinds.find(std::string(kind_name));
  if (kind_it == data.kinds.end()) {
    std::optional<double> x = solve_detail::read_unitless(value);
    if (!x) {
      why = input_value_text(value) + " is not a number";
      return std::nullopt;
    }
    return ReadValue{*x, ShownUnit{}};
  }
  const QuantityKind& kind = kind_it->second;
  std::optional<Quantity> q = read_quantity(value, kind.unit);
  MessageOr<Unit> unit = q ? parse_unit(q->unit) : MessageOr<Unit>(Unit{});
  if (!q || !unit.ok() || unit->dims != kind.dims) {
    why = "give " + input_value_text(value) + " as a number and a unit of " + relation_text::spaced(kind.name) +
          " (e.g. '3 " + kind.unit + "')";
    return std::nullopt;
  }
  ShownUnit shown{q->unit, *unit, kind.difference};
  if (shown.text == "1") shown.text.clear();
  return ReadValue{to_si(q->number, *unit, kind.difference), shown};
}

ShownUnit si_unit_of(const ModelData& data, std::string_view kind_name) {
  auto it = kind_name == "number" ? data.kinds.end() : data.kinds.find(std::string(kind_name));
  if (it == data.kinds.end() || it->second.unit == "1") return ShownUnit{};
  return ShownUnit{it->second.unit, Unit{it->second.dims, 1.0, 0.0}, it->second.difference};
}

// Doubles in their order as signed integers, so that a midpoint halves the doubles between
// two ends whatever their magnitudes: bisection over the whole range in 64 steps.
int64_t order_key(double x) {
  const int64_t bits = std::bit_cast<int64_t>(std::fabs(x));
  return std::signbit(x) ? -bits : bits;
}
// The key halfway between two keys, and whether two keys are next to each other, without
// the overflow a plain difference of two far keys would make.
int64_t middle_key(int64_t a, int64_t b) { return a / 2 + b / 2 + (a % 2 + b % 2) / 2; }
bool adjacent_keys(int64_t a, int64_t b) {
  const __int128 d = static_cast<__int128>(a) - static_cast<__int128>(b);
  return d <= 1 && d >= -1;
}
double from_order_key(int64_t k) {
  const double m = std::bit_cast<double>(k < 0 ? -k : k);
  return k < 0 ? -m : m;
}

bool reproduces(double y, double target) {
  if (!std::isfinite(y)) return false;
  const double scale = std::max(std::fabs(target), std::numeric_limits<double>::min());
  return std::fabs(y - target) <= kReproduce * scale;
}

struct Point {
  double x = 0.0;
  bool ok = false;
  double y = 0.0;
};

class Scanner {
 public:
  Scanner(const Model& model, const ProcedureSpec& spec, const std::string& key, GivenState& given,
          const InputSpec& unknown, size_t output, double target)
      : model_(model), spec_(spec), key_(key), given_(given), unknown_(unknown), output_(output), target_(target) {}

  Point at(double x) {
    ++runs;
    Point p{x, false, 0.0};
    if (unknown_.type == "integer") {
      if (!set_coerced_input(spec_, unknown_.symbol, input_int(static_cast<int64_t>(x)), given_)) return p;
    } else {
      given_.set_number(unknown_.symbol, x);
    }
    std::optional<std::vector<double>> out = run_output_numbers(model_, spec_, key_, given_);
    if (!out || !std::isfinite((*out)[output_])) return p;
    p.ok = true;
    p.y = (*out)[output_];
    return p;
  }
  Point at_choice(const std::string& choice) {
    ++runs;
    Point p{0.0, false, 0.0};
    if (!set_coerced_input(spec_, unknown_.symbol, input_str(choice), given_)) return p;
    std::optional<std::vector<double>> out = run_output_numbers(model_, spec_, key_, given_);
    if (!out || !std::isfinite((*out)[output_])) return p;
    p.ok = true;
    p.y = (*out)[output_];
    return p;
  }
  double g(const Point& p) const { return p.y - target_; }

  size_t runs = 0;

 private:
  const Model& model_;
  const ProcedureSpec& spec_;
  const std::string& key_;
  GivenState& given_;
  const InputSpec& unknown_;
  size_t output_;
  double target_;
};

// The points a number is scanned at: every decade of the doubles either side of 0 that the
// input's bounds admit, its bounds themselves and 0.
std::vector<double> number_points(const InputSpec& in, bool negative_side, const std::vector<double>& marks) {
  const double lo = in.min ? in.min->value : -std::numeric_limits<double>::max();
  const double hi = in.max ? in.max->value : std::numeric_limits<double>::max();
  std::vector<double> xs;
  auto add = [&](double x) {
    if (x >= lo && x <= hi) xs.push_back(x);
  };
  std::vector<double> magnitudes;
  magnitudes.push_back(std::numeric_limits<double>::denorm_min());
  for (int k = -323 * kPointsPerDecade; k <= 308 * kPointsPerDecade; ++k)
    magnitudes.push_back(std::pow(10.0, static_cast<double>(k) / kPointsPerDecade));
  magnitudes.push_back(std::numeric_limits<double>::max());
  if (negative_side)
    for (auto it = magnitudes.rbegin(); it != magnitudes.rend(); ++it) add(-*it);
  add(0.0);
  for (double m : magnitudes) add(m);
  if (in.min) xs.push_back(in.min->value);
  if (in.max) xs.push_back(in.max->value);
  // The given values of the input's own kind are where its rules change (a composition
  // between two others, a temperature below the melting point, a pole where two lengths
  // meet): each is scanned close on both sides, and the gaps between them evenly.
  std::vector<double> sorted_marks = marks;
  sorted_marks.push_back(0.0);
  std::sort(sorted_marks.begin(), sorted_marks.end());
  for (size_t i = 0; i < sorted_marks.size(); ++i) {
    const double v = sorted_marks[i];
    add(v);
    for (int k = 1; k <= 15; ++k) {
      const double e = std::pow(10.0, -k);
      add(v * (1.0 + e));
      add(v * (1.0 - e));
    }
    if (i + 1 < sorted_marks.size())
      for (int j = 1; j < 16; ++j) add(v + (sorted_marks[i + 1] - v) * j / 16.0);
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  return xs;
}

std::vector<double> whole_points(const InputSpec& in) {
  const int64_t lo = in.min ? static_cast<int64_t>(std::ceil(in.min->value)) : -kWholeWindow;
  const int64_t hi = in.max ? static_cast<int64_t>(std::floor(in.max->value)) : kWholeWindow;
  std::vector<double> xs;
  if (hi < lo) return xs;
  if (hi - lo < kEnumerateLimit) {
    for (int64_t n = lo; n <= hi; ++n) xs.push_back(static_cast<double>(n));
    return xs;
  }
  // A wide range: its ends, 0 and twenty steps a decade either side, whole numbers all.
  auto add = [&](double x) {
    x = std::round(x);
    if (x >= static_cast<double>(lo) && x <= static_cast<double>(hi)) xs.push_back(x);
  };
  add(static_cast<double>(lo));
  add(static_cast<double>(hi));
  add(0.0);
  for (int k = 0; k <= 20 * 19; ++k) {
    const double m = std::pow(10.0, k / 20.0);
    add(m);
    add(-m);
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  return xs;
}

// The last value taken between a point the procedure takes and one it refuses.
Point edge(Scanner& s, Point a, Point b) {
  Point good = a.ok ? a : b;
  Point bad = a.ok ? b : a;
  for (int step = 0; step < 70; ++step) {
    const int64_t kg = order_key(good.x), kb = order_key(bad.x);
    if (adjacent_keys(kg, kb)) break;
    Point m = s.at(from_order_key(middle_key(kg, kb)));
    if (m.ok)
      good = m;
    else
      bad = m;
  }
  return good;
}

// The crossing between two points of unlike sign, to adjacent doubles (or adjacent whole
// numbers); the end nearer the target.
Point refine(Scanner& s, Point a, Point b, bool whole) {
  double ga = s.g(a);
  for (int step = 0; step < 200; ++step) {
    double mid;
    if (whole) {
      if (b.x - a.x <= 1.0) break;
      mid = std::floor(a.x + (b.x - a.x) / 2.0);
    } else {
      const int64_t ka = order_key(a.x), kb = order_key(b.x);
      if (adjacent_keys(ka, kb)) break;
      mid = from_order_key(middle_key(ka, kb));
    }
    Point m = s.at(mid);
    if (!m.ok) break;  // a refused point inside: no crossing to trust here
    const double gm = s.g(m);
    if (gm == 0.0) return m;
    if ((gm < 0.0) == (ga < 0.0)) {
      a = m;
      ga = gm;
    } else {
      b = m;
    }
  }
  return std::fabs(s.g(a)) <= std::fabs(s.g(b)) ? a : b;
}

// The extreme of the output between two scan points around a dip of |output - target|,
// by golden section over the doubles' order: whether the dip crosses the target twice.
Point deepest(Scanner& s, Point a, Point b, double sign) {
  const double r = 0.3819660112501051;
  int64_t ka = order_key(a.x), kb = order_key(b.x);
  Point best = s.g(a) * sign < s.g(b) * sign ? a : b;
  for (int step = 0; step < 40; ++step) {
    const __int128 span = static_cast<__int128>(kb) - static_cast<__int128>(ka);
    if (span <= 2) break;
    const int64_t cut = static_cast<int64_t>(static_cast<double>(span) * r);
    const int64_t k1 = ka + cut;
    const int64_t k2 = kb - cut;
    Point p1 = s.at(from_order_key(k1)), p2 = s.at(from_order_key(k2));
    if (!p1.ok || !p2.ok) break;
    const double v1 = s.g(p1) * sign, v2 = s.g(p2) * sign;
    if (v1 < s.g(best) * sign) best = p1;
    if (v2 < s.g(best) * sign) best = p2;
    if (v1 <= 0.0 || v2 <= 0.0) break;
    if (v1 < v2)
      kb = k2;
    else
      ka = k1;
  }
  return best;
}

// A request's choice among roots: "first", "lower", "upper", "below 90°", "between 1 and
// 5 um", "positive". An empty pick keeps every root; nothing when the pick does not read.
struct Pick {
  enum class Way { All, Least, Greatest, Within } way = Way::All;
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  std::string text;
};

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<double> read_pick_value(const ModelData& data, const InputSpec& in, std::string text) {
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (in.kind == "number") {
    // A pure number may be written with the degree sign its input is counted in.
    for (std::string_view mark : {"degrees", "degree", "deg", "\xC2\xB0"}) {
      if (text.size() > mark.size() && text.compare(text.size() - mark.size(), mark.size(), mark) == 0) {
        text.erase(text.size() - mark.size());
        while (!text.empty() && text.back() == ' ') text.pop_back();
        break;
      }
    }
    return solve_detail::read_decimal(text);
  }
  std::string why;
  std::optional<ReadValue> v = read_kind_value(data, in.kind, input_str(text), why);
  if (!v) return std::nullopt;
  return v->si;
}

std::optional<Pick> read_pick(const ModelData& data, const InputSpec& in, const std::string& text) {
  Pick p;
  p.text = text;
  const std::string t = lowered(text);
  if (t.empty()) return p;
  for (std::string_view w : {"first", "lower", "lowest", "smaller", "smallest", "least", "minimum", "min"})
    if (t == w) {
      p.way = Pick::Way::Least;
      return p;
    }
  for (std::string_view w : {"last", "upper", "higher", "highest", "larger", "largest", "greatest", "maximum", "max"})
    if (t == w) {
      p.way = Pick::Way::Greatest;
      return p;
    }
  p.way = Pick::Way::Within;
  if (t == "positive") {
    p.lo = 0.0;
    return p;
  }
  if (t == "negative") {
    p.hi = 0.0;
    return p;
  }
  auto after = [&](std::string_view lead) -> std::optional<std::string> {
    if (t.rfind(lead, 0) == 0) return text.substr(lead.size());
    return std::nullopt;
  };
  if (auto rest = after("between ")) {
    const size_t and_at = lowered(*rest).find(" and ");
    if (and_at == std::string::npos) return std::nullopt;
    std::string first = rest->substr(0, and_at), second = rest->substr(and_at + 5);
    std::optional<double> b = read_pick_value(data, in, second);
    // "between 1 and 5 um": the first end takes the unit written after the second.
    std::optional<double> a = read_pick_value(data, in, first);
    if (!a && b) {
      const size_t unit_at = second.find_first_not_of("0123456789.eE+- ");
      if (unit_at != std::string::npos) a = read_pick_value(data, in, first + " " + second.substr(unit_at));
    }
    if (!a || !b) return std::nullopt;
    p.lo = std::min(*a, *b);
    p.hi = std::max(*a, *b);
    return p;
  }
  for (std::string_view lead : {"below ", "under ", "less than ", "at most ", "up to ", "<= ", "< "})
    if (auto rest = after(lead)) {
      std::optional<double> v = read_pick_value(data, in, *rest);
      if (!v) return std::nullopt;
      p.hi = *v;
      return p;
    }
  for (std::string_view lead : {"above ", "over ", "more than ", "at least ", "from ", ">= ", "> "})
    if (auto rest = after(lead)) {
      std::optional<double> v = read_pick_value(data, in, *rest);
      if (!v) return std::nullopt;
      p.lo = *v;
      return p;
    }
  return std::nullopt;
}

std::string listed(const std::vector<std::string>& items, std::string_view last_joint) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += i + 1 == items.size() ? std::string(last_joint) : std::string(", ");
    out += items[i];
  }
  return out;
}

std::string display_of(const std::string& symbol, const std::string& display) {
  return display.empty() ? symbol : display;
}

}  // namespace

SolvedFor solve_for(const Model& model, const SolveForRequest& request) {
  SolvedFor result;
  const ModelData& data = model.data;
  const ProcedureSpec* spec = find_procedure_spec(data.procedures, request.key);
  if (!spec) {
    // A formula is solved for any of its symbols in closed form: the stated output is one
    // more given value, and the unknown its target.
    for (const RelationSpec& relation : data.relations) {
      if (relation.key != request.key) continue;
      std::vector<GivenInput> inputs = request.inputs;
      inputs.emplace_back(request.output, request.target);
      result.answer = solve(model, request.key, inputs, request.unknown);
      if (result.answer.outcome == kSolved && result.answer.value)
        result.roots.push_back(FoundRoot{*result.answer.value, number_text(*result.answer.value)});
      return result;
    }
    result.answer = make_answer(kInvalidInput, "unknown capability '" + request.key + "'");
    return result;
  }

  const InputSpec* unknown = find_input_spec(*spec, request.unknown);
  if (!unknown) {
    result.answer = make_answer(kInvalidInput, "'" + request.unknown + "' is not an input of " + request.key + ".");
    return result;
  }
  const bool is_choice = unknown->type == "choice";
  const bool is_whole = unknown->type == "integer";
  if (!is_choice && !is_whole && !(unknown->type.empty() || unknown->type == "number")) {
    result.answer = make_answer(kOutOfScope, unknown->symbol + " is a " + unknown->type +
                                                  " input: only a number, a whole number or a choice is solved for.");
    return result;
  }
  size_t output = spec->outputs.size();
  for (size_t i = 0; i < spec->outputs.size(); ++i)
    if (spec->outputs[i].symbol == request.output) output = i;
  if (output == spec->outputs.size()) {
    result.answer = make_answer(kInvalidInput, "'" + request.output + "' is not an output of " + request.key + ".");
    return result;
  }
  const OutputSpec& out = spec->outputs[output];
  const std::string out_name = display_of(out.symbol, out.display);
  const std::string in_name = display_of(unknown->symbol, unknown->display);

  std::string why;
  std::optional<ReadValue> target = read_kind_value(data, out.kind, request.target, why);
  if (!target) {
    result.answer = make_answer(kInvalidInput, "cannot read " + out.symbol + ": " + why + ".");
    return result;
  }
  const ShownUnit in_unit = si_unit_of(data, unknown->kind);
  const ShownUnit& out_unit = target->shown;
  const std::string target_text = out_unit.with(target->si, true);

  for (const GivenInput& g : request.inputs)
    if (g.first == unknown->symbol) {
      result.answer = make_answer(kInvalidInput, unknown->symbol + " is the input to find: it takes no given value.");
      return result;
    }
  GivenState given;
  if (std::optional<Answer> refused = read_given_inputs(model, *spec, request.key, request.inputs, given)) {
    result.answer = std::move(*refused);
    return result;
  }
  std::vector<std::string> missing;
  for (const InputSpec& in : spec->inputs)
    if (in.required && &in != unknown && given.coerced.find(in.symbol) == given.coerced.end())
      missing.push_back(in.symbol + " (" + in.meaning + ")");
  if (!missing.empty()) {
    result.answer = make_answer(kNeedsInput, "to find " + unknown->symbol + ", " + request.key + " needs " +
                                                 listed(missing, " and ") + ".");
    return result;
  }
  std::optional<Pick> pick = read_pick(data, *unknown, request.pick);
  if (!pick) {
    result.answer = make_answer(kInvalidInput, "cannot read the choice '" + request.pick +
                                                   "': say \"lower\", \"upper\", \"below ...\", \"above ...\" or "
                                                   "\"between ... and ...\".");
    return result;
  }

  Scanner scanner(model, *spec, request.key, given, *unknown, output, target->si);
  std::vector<Point> roots;
  double low = std::numeric_limits<double>::infinity(), high = -low;
  size_t valid = 0;
  auto seen = [&](const Point& p) {
    if (!p.ok) return;
    ++valid;
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  };

  std::vector<std::string> choice_roots;
  std::vector<double> flat_at;
  if (is_choice) {
    for (const std::string& c : unknown->choices) {
      Point p = scanner.at_choice(c);
      seen(p);
      if (p.ok && reproduces(p.y, target->si)) choice_roots.push_back(c);
    }
  } else {
    std::vector<double> xs;
    if (is_whole) {
      xs = whole_points(*unknown);
    } else {
      // The negative half of the doubles is scanned only where the procedure takes a
      // negative value at all (a change, a sign-free ratio); an absolute temperature never.
      auto kind_it = data.kinds.find(unknown->kind);
      const bool absolute_temperature = kind_it != data.kinds.end() && !kind_it->second.difference &&
                                        kind_it->second.dims == Dimensions::of(0, 0, 0, 0, 1);
      bool negative = !absolute_temperature && !(unknown->min && unknown->min->value >= 0.0);
      if (negative) {
        negative = false;
        for (double probe : {-1.0, -1e-3, -1e3, -1e-9, -1e9})
          if (scanner.at(probe).ok) {
            negative = true;
            break;
          }
      }
      std::vector<double> marks;
      for (const InputSpec& other : spec->inputs) {
        if (&other == unknown || other.kind != unknown->kind) continue;
        auto it = given.numbers.find(other.symbol);
        if (it != given.numbers.end() && std::isfinite(it->second)) marks.push_back(it->second);
      }
      xs = number_points(*unknown, negative, marks);
    }
    std::vector<Point> pts;
    pts.reserve(xs.size());
    for (double x : xs) {
      pts.push_back(scanner.at(x));
      seen(pts.back());
    }
    if (!is_whole) {
      // Where the procedure starts or stops taking the input, its last value taken, and a
      // domain the scan crosses in a few points (an angle, a fraction) scanned evenly.
      std::vector<Point> more;
      for (size_t i = 0; i + 1 < pts.size(); ++i)
        if (pts[i].ok != pts[i + 1].ok) more.push_back(edge(scanner, pts[i], pts[i + 1]));
      for (const Point& p : more) seen(p);
      pts.insert(pts.end(), more.begin(), more.end());
      std::sort(pts.begin(), pts.end(), [](const Point& p, const Point& q) { return p.x < q.x; });
      more.clear();
      size_t run_start = 0;
      for (size_t i = 0; i <= pts.size(); ++i) {
        if (i < pts.size() && pts[i].ok) continue;
        if (i > run_start && i - run_start < kShortRun)
          for (size_t j = run_start; j + 1 < i; ++j)
            for (int k = 1; k < kFill; ++k) {
              Point p = scanner.at(pts[j].x + (pts[j + 1].x - pts[j].x) * k / kFill);
              seen(p);
              more.push_back(p);
            }
        run_start = i + 1;
      }
      pts.insert(pts.end(), more.begin(), more.end());
      std::sort(pts.begin(), pts.end(), [](const Point& p, const Point& q) { return p.x < q.x; });
    }
    auto add_root = [&](const Point& p) {
      if (!reproduces(p.y, target->si)) return;
      // An output that holds the target exactly a little either side of the root (a count,
      // a whole coordination number) is flat there: every value around it gives the target.
      if (!is_whole && p.x != 0.0 && scanner.g(p) == 0.0) {
        const Point left = scanner.at(p.x * (1.0 - 1e-6)), right = scanner.at(p.x * (1.0 + 1e-6));
        if (left.ok && right.ok && scanner.g(left) == 0.0 && scanner.g(right) == 0.0) flat_at.push_back(p.x);
      }
      for (const Point& r : roots)
        if (r.x == p.x) return;
      roots.push_back(p);
    };
    for (size_t i = 0; i < pts.size(); ++i) {
      if (!pts[i].ok) continue;
      if (scanner.g(pts[i]) == 0.0) add_root(pts[i]);
      if (i + 1 >= pts.size() || !pts[i + 1].ok) continue;
      const double ga = scanner.g(pts[i]), gb = scanner.g(pts[i + 1]);
      if (ga == 0.0 || gb == 0.0) continue;
      if ((ga < 0.0) != (gb < 0.0)) add_root(refine(scanner, pts[i], pts[i + 1], is_whole));
    }
    // A dip of |output - target| between two neighbours of the same sign may hide two
    // crossings between scan points; the deepest point of each dip says.
    int examined = 0;
    for (size_t i = 1; i + 1 < pts.size() && examined < kDipsExamined; ++i) {
      const Point &a = pts[i - 1], &m = pts[i], &b = pts[i + 1];
      if (!a.ok || !m.ok || !b.ok || is_whole) continue;
      const double ga = scanner.g(a), gm = scanner.g(m), gb = scanner.g(b);
      if (ga == 0.0 || gm == 0.0 || gb == 0.0) continue;
      if ((ga < 0.0) != (gm < 0.0) || (gb < 0.0) != (gm < 0.0)) continue;
      if (!(std::fabs(gm) < std::fabs(ga) && std::fabs(gm) < std::fabs(gb))) continue;
      ++examined;
      const double sign = gm < 0.0 ? -1.0 : 1.0;
      Point d = deepest(scanner, a, b, sign);
      seen(d);
      if (d.ok && scanner.g(d) * sign <= 0.0) {
        if (scanner.g(d) == 0.0) {
          add_root(d);
        } else {
          add_root(refine(scanner, a.x < d.x ? a : d, a.x < d.x ? d : a, false));
          add_root(refine(scanner, d.x < b.x ? d : b, d.x < b.x ? b : d, false));
        }
      }
    }
    std::sort(roots.begin(), roots.end(), [](const Point& p, const Point& q) { return p.x < q.x; });
  }
  result.runs = scanner.runs;
  if (valid) {
    result.reach_low = low;
    result.reach_high = high;
  }

  // The value found as the question would read it: in its unit, to its digits.
  ShownUnit root_unit = in_unit;
  if (!request.root_unit.empty() && !in_unit.text.empty())
    if (MessageOr<Unit> u = parse_unit(request.root_unit); u.ok() && u->dims == in_unit.unit.dims)
      root_unit = ShownUnit{request.root_unit, *u, in_unit.difference};
  auto root_text = [&](double x) {
    if (is_whole) return number_text(x);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", std::clamp(request.root_digits, 1, 17), root_unit.from_si(x));
    std::string t = buffer;
    if (!root_unit.text.empty()) t += " " + root_unit.text;
    return t;
  };
  std::vector<FoundRoot> found;
  for (const Point& r : roots) found.push_back(FoundRoot{r.x, number_text(r.x)});
  for (const std::string& c : choice_roots) found.push_back(FoundRoot{std::numeric_limits<double>::quiet_NaN(), c});

  // An output that does not change with the input cannot say which value it had.
  if (valid > 1 && low == high && (found.empty() || !(is_whole || is_choice))) {
    result.answer = make_answer(
        kOutOfScope, "with these inputs " + out_name + " is " + out_unit.with(low, false) + " whatever " + in_name +
                         " is: " + out_name + " does not depend on " + in_name + ", so it cannot give it.");
    result.answer.solved_for = unknown->symbol;
    return result;
  }
  // A flat stretch beside roots where the output moves is the procedure's rounding far out
  // in the input's range (a ratio of two subnormal numbers), not a value that gives the
  // target: the moving roots are the answer.
  if (!flat_at.empty() && flat_at.size() < roots.size()) {
    std::vector<Point> moving;
    for (const Point& r : roots)
      if (std::find(flat_at.begin(), flat_at.end(), r.x) == flat_at.end()) moving.push_back(r);
    roots = moving;
    found.clear();
    for (const Point& r : roots) found.push_back(FoundRoot{r.x, number_text(r.x)});
    flat_at.clear();
  }
  if (!flat_at.empty()) {
    result.answer = make_answer(kOutOfScope, "with these inputs " + out_name + " is " + target_text +
                                                 " over a whole range of " + in_name + " (around " +
                                                 root_text(flat_at.front()) + "): it does not fix " + in_name + ".");
    result.answer.solved_for = unknown->symbol;
    return result;
  }
  result.roots = found;

  if (found.empty()) {
    if (!valid) {
      Answer refusal = make_answer(kInvalidInput, "no value of " + in_name + " gives an answer with these inputs.");
      refusal.solved_for = unknown->symbol;
      result.answer = std::move(refusal);
      return result;
    }
    const std::string range = "with these inputs " + out_name + " stays between " + out_unit.with(low, false) +
                              " and " + out_unit.with(high, false);
    if (target->si < low || target->si > high) {
      result.answer = make_answer(kInvalidInput, range + ": " + target_text + " cannot be reached.");
    } else {
      result.answer = make_answer(kOutOfScope, range + ", but no value of " + in_name + " the capability takes gives " +
                                                   target_text + " exactly.");
    }
    result.answer.solved_for = unknown->symbol;
    return result;
  }

  // The request's choice among the roots.
  std::vector<FoundRoot> chosen;
  if (pick->way == Pick::Way::All) {
    chosen = found;
  } else if (is_choice) {
    chosen = found;  // choices have no order to pick by
  } else if (pick->way == Pick::Way::Least) {
    chosen.push_back(found.front());
  } else if (pick->way == Pick::Way::Greatest) {
    chosen.push_back(found.back());
  } else {
    for (const FoundRoot& r : found)
      if (r.value >= pick->lo && r.value <= pick->hi) chosen.push_back(r);
  }
  std::vector<std::string> texts;
  for (const FoundRoot& r : found) texts.push_back(is_choice ? r.text : root_text(r.value));
  if (chosen.empty()) {
    result.answer = make_answer(kInvalidInput, out_name + " = " + target_text + " is reached at " + in_name + " = " +
                                                   listed(texts, " and ") + ", none of them " + pick->text + ".");
    result.answer.solved_for = unknown->symbol;
    return result;
  }
  if (chosen.size() > 1) {
    std::vector<std::string> chosen_texts;
    for (const FoundRoot& r : chosen) chosen_texts.push_back(is_choice ? r.text : root_text(r.value));
    result.answer = make_answer(kAmbiguous, out_name + " = " + target_text + " is reached at more than one " + in_name +
                                                ": " + in_name + " = " + listed(chosen_texts, " or ") +
                                                (is_choice ? "." : ". Say which: \"lower\", \"upper\" or a range."));
    result.answer.solved_for = unknown->symbol;
    return result;
  }

  // The one root, run forward through solve: its finishing and checks decide.
  const FoundRoot& root = chosen.front();
  std::vector<GivenInput> inputs = request.inputs;
  if (is_choice)
    inputs.emplace_back(unknown->symbol, input_str(root.text));
  else if (is_whole)
    inputs.emplace_back(unknown->symbol, input_int(static_cast<int64_t>(root.value)));
  else
    inputs.emplace_back(unknown->symbol, input_float(root.value));
  Answer forward = solve(model, request.key, inputs, std::nullopt);
  std::optional<double> reproduced;
  for (const OutputValue& v : forward.values)
    if (v.name == out.symbol && v.value.is_number()) reproduced = v.value.as_double();
  if (forward.outcome != kSolved || !reproduced || !reproduces(*reproduced, target->si)) {
    if (forward.outcome == kSolved) {
      result.answer = make_answer(kInternalError,
                                  "I found a value but it did not pass the checks, so I am not showing it.");
    } else {
      result.answer = std::move(forward);
    }
    return result;
  }
  const std::string shown_root = is_choice ? root.text : root_text(root.value);
  forward.message = "Solved backwards: " + out_name + " = " + target_text + " is reached at " + in_name + " = " + shown_root + ".";
  if (!is_choice) {
    forward.value = root.value;
    forward.unit = in_unit.text;
  } else {
    forward.value.reset();
    forward.unit = std::string();
  }
  forward.solved_for = unknown->symbol;
  forward.target = unknown->symbol;
  forward.phrase = unknown->meaning;
  json::Value root_value = is_choice ? json::Value::string(root.text)
                                     : json::Value::number_text(py::json_float_text(root.value));
  forward.values.insert(forward.values.begin(), OutputValue{unknown->symbol, std::move(root_value), in_unit.text});
  result.answer = std::move(forward);
  return result;
}

}  // namespace zy::eng
