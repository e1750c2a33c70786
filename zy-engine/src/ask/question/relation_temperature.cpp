#include "ask/question/relation_temperature.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "units/unit.h"

namespace zy::ask::relations {

namespace {

// Within half a kelvin: "298 K" is 25 °C as a course writes it.
constexpr double kSameTemperature = 0.5;

const eng::Dimensions& temperature_dims() {
  static const eng::Dimensions dims = eng::parse_unit("K")->dims;
  return dims;
}

// A quantity written at `from` ("25 °C, where ...", "1 M solutions"), in SI with its
// dimensions; the unit ends at a space or a clause mark.
std::optional<std::pair<double, eng::Dimensions>> quantity_at(std::string_view text, size_t from) {
  if (from >= text.size() || !(text[from] >= '0' && text[from] <= '9')) return std::nullopt;
  const std::string number(text.substr(from, text.find(' ', from) - from));
  char* end = nullptr;
  const double x = std::strtod(number.c_str(), &end);
  if (end != number.c_str() + number.size()) return std::nullopt;
  size_t unit_at = from + number.size();
  while (unit_at < text.size() && text[unit_at] == ' ') ++unit_at;
  const size_t unit_end = std::min(text.size(), text.find_first_of(" ,;()", unit_at));
  const eng::MessageOr<eng::Unit> unit = eng::parse_unit(text.substr(unit_at, unit_end - unit_at));
  if (!unit.ok()) return std::nullopt;
  return std::make_pair(eng::to_si(x, *unit, false), unit->dims);
}

// Whether the temperature written at `from` is on a scale with its own zero (°C, °F).
bool on_offset_scale(std::string_view text, size_t from) {
  const size_t number_end = text.find(' ', from);
  if (number_end == std::string_view::npos) return false;
  size_t unit_at = number_end;
  while (unit_at < text.size() && text[unit_at] == ' ') ++unit_at;
  const size_t unit_end = std::min(text.size(), text.find_first_of(" ,;()", unit_at));
  const eng::MessageOr<eng::Unit> unit = eng::parse_unit(text.substr(unit_at, unit_end - unit_at));
  return unit.ok() && unit->dims == temperature_dims() && unit->offset != 0;
}

// A temperature written at `from`, in kelvin.
std::optional<double> temperature_at(std::string_view text, size_t from) {
  const auto q = quantity_at(text, from);
  if (!q || !(q->second == temperature_dims())) return std::nullopt;
  return q->first;
}

// The one temperature the formula holds at: an assumption that opens with it.
std::optional<double> pinned(const eng::RelationSpec& relation) {
  for (const std::string& a : relation.assumptions)
    if (std::optional<double> k = temperature_at(a, 0)) return k;
  return std::nullopt;
}

// The temperature the formula leaves to another: "other than 25 °C".
std::optional<double> excepted(const eng::RelationSpec& relation) {
  static constexpr std::string_view kOther = "other than ";
  for (const std::string& a : relation.assumptions)
    if (const size_t at = a.find(kOther); at != std::string::npos)
      if (std::optional<double> k = temperature_at(a, at + kOther.size())) return k;
  return std::nullopt;
}

// An assumption that says the formula's process runs at one temperature, which it takes no
// value of.
bool held_at_one_temperature(const eng::RelationSpec& relation) {
  static constexpr std::string_view kHeld = "held at one temperature";
  for (const std::string& a : relation.assumptions)
    if (a.starts_with(kHeld)) return true;
  return false;
}

// An assumption that the formula's constants count the temperature "from absolute zero": a
// linear law's intercept is its value at the zero of the scale, so a temperature stated in °C
// may mean the other zero, as many tables fit it. (An Arrhenius law has no such intercept: it
// only converts.)
bool counts_from_absolute_zero(const eng::RelationSpec& relation) {
  static constexpr std::string_view kAbsoluteZero = "counted from absolute zero";
  for (const std::string& a : relation.assumptions)
    if (a.find(kAbsoluteZero) != std::string::npos) return true;
  return false;
}

}  // namespace

TemperatureVerdict stated_temperature_verdict(const eng::RelationSpec& relation, std::span<const StatedQuantity> stated) {
  TemperatureVerdict verdict;
  if (counts_from_absolute_zero(relation))
    for (const StatedQuantity& sq : stated)
      if (!sq.change && sq.dims == temperature_dims() && on_offset_scale(sq.text, 0) && !verdict.doubt)
        verdict.doubt = "the question states " + sq.text +
                        ", where this formula's constants count the temperature from absolute zero; a law fitted "
                        "with the temperature from another zero gives other constants";
  const std::optional<double> pin = pinned(relation);
  const std::optional<double> except = excepted(relation);
  if (!pin && !except) return verdict;
  for (const StatedQuantity& sq : stated) {
    if (sq.change || !(sq.dims == temperature_dims())) continue;
    const std::optional<double> kelvin = temperature_at(sq.text, 0);
    if (!kelvin) continue;
    if (except && std::fabs(*kelvin - *except) <= kSameTemperature) verdict.gives_way = true;
    if (pin && std::fabs(*kelvin - *pin) > kSameTemperature && !verdict.doubt)
      verdict.doubt = "the question states " + sq.text + ", where this formula, which holds at one temperature, does not";
  }
  return verdict;
}

bool states_held_temperature(const eng::RelationSpec& relation, const StatedQuantity& sq) {
  if (sq.change || !(sq.dims == temperature_dims())) return false;
  const std::optional<double> pin = pinned(relation);
  const std::optional<double> kelvin = pin ? temperature_at(sq.text, 0) : std::nullopt;
  return kelvin && std::fabs(*kelvin - *pin) <= kSameTemperature;
}

bool states_process_temperature(const eng::RelationSpec& relation, std::span<const StatedQuantity> stated, size_t r) {
  if (!held_at_one_temperature(relation) || r >= stated.size()) return false;
  const auto absolute = [](const StatedQuantity& sq) -> std::optional<double> {
    if (sq.change || !(sq.dims == temperature_dims())) return std::nullopt;
    return temperature_at(sq.text, 0);
  };
  const std::optional<double> kelvin = absolute(stated[r]);
  if (!kelvin) return false;
  for (const StatedQuantity& other : stated) {
    if (other.change || !(other.dims == temperature_dims())) continue;
    const std::optional<double> k = absolute(other);
    if (!k || std::fabs(*k - *kelvin) > kSameTemperature) return false;
  }
  return true;
}

bool states_held_condition(const eng::RelationSpec& relation, const StatedQuantity& sq) {
  if (sq.change) return false;
  if (sq.dims == temperature_dims()) return states_held_temperature(relation, sq);
  const auto stated = quantity_at(sq.text, 0);
  if (!stated || !(stated->second == sq.dims)) return false;
  for (const std::string& a : relation.assumptions)
    if (const auto held = quantity_at(a, 0); held && held->second == sq.dims &&
                                             std::fabs(held->first - stated->first) <= 1e-9 * std::fabs(held->first))
      return true;
  return false;
}

}  // namespace zy::ask::relations
