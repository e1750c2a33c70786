#include "relation/rules.h"

#include <cmath>
#include <limits>
#include <optional>

#include "num/number_text.h"
#include "units/unit.h"

namespace zy::eng {

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();

std::optional<Unit> range_unit(const SymbolRange& range) {
  MessageOr<Unit> unit = parse_unit(range.unit);
  if (!unit.ok()) return std::nullopt;
  return *unit;
}

std::string number_words(double x) { return num::format_sig(x, 12); }

// The range's unit as a suffix, none for a pure number.
std::string unit_suffix(const SymbolRange& range) {
  return range.unit.empty() || range.unit == "1" ? std::string() : " " + range.unit;
}

bool near(double value, double end) { return std::fabs(value - end) <= 4.0 * kEps * std::fabs(end); }

}  // namespace

SymbolRule rule_of(const RelationSymbol& symbol) {
  SymbolRule rule;
  rule.sign = symbol.sign;
  if (!symbol.range) return rule;
  const std::optional<Unit> unit = range_unit(*symbol.range);
  if (!unit) return rule;
  const auto si = [&](double x) { return x * unit->factor + unit->offset; };
  const SymbolRange& r = *symbol.range;
  if (r.at_least) rule.low = si(*r.at_least), rule.low_open = false;
  if (r.above) rule.low = si(*r.above), rule.low_open = true;
  if (r.at_most) rule.high = si(*r.at_most), rule.high_open = false;
  if (r.below) rule.high = si(*r.below), rule.high_open = true;
  return rule;
}

bool breaks_rule(const SymbolRule& rule, double v) {
  if (std::isnan(v)) return false;
  if (rule.sign == "nonnegative" && v < 0.0) return true;
  if (rule.sign == "positive" && v <= 0.0) return true;
  if (rule.low_open ? v <= rule.low : v < rule.low && !near(v, rule.low)) return true;
  if (rule.high_open ? v >= rule.high : v > rule.high && !near(v, rule.high)) return true;
  return false;
}

std::string rule_words(const RelationSymbol& symbol) {
  const std::string sign_words = symbol.sign == "nonnegative" ? "zero or more"
                                 : symbol.sign == "positive"  ? "greater than zero"
                                                              : "valid";
  if (!symbol.range) return sign_words;
  const SymbolRange& r = *symbol.range;
  const std::string unit = unit_suffix(r);
  std::string low;
  if (r.at_least) low = "at least " + number_words(*r.at_least) + unit;
  else if (r.above) low = "greater than " + number_words(*r.above) + unit;
  else if (symbol.sign == "nonnegative") low = "at least 0" + unit;
  else if (symbol.sign == "positive") low = "greater than 0" + unit;
  std::string high;
  if (r.at_most) high = "at most " + number_words(*r.at_most) + unit;
  else if (r.below) high = "less than " + number_words(*r.below) + unit;
  if (low.empty()) return high.empty() ? sign_words : high;
  return high.empty() ? low : low + " and " + high;
}

std::string ruled_value_text(const RelationSymbol& symbol, double value, const std::string& si_unit_suffix) {
  if (symbol.range) {
    const std::optional<Unit> unit = range_unit(*symbol.range);
    const std::string suffix = unit_suffix(*symbol.range);
    if (unit && suffix != si_unit_suffix && unit->factor != 0.0)
      return num::format_sig((value - unit->offset) / unit->factor, 4) + suffix;
  }
  return num::format_sig(value, 4) + si_unit_suffix;
}

}  // namespace zy::eng
