#include "lib/testing/stated_quantities.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/input_value.h"
#include "engine/solve.h"

namespace ms::testing {

// The spellings people write that the unit reader leaves to a form's unit box: "g/cm3",
// "MPa·m", "MPa√m", "Pa s", "Å".
std::string student_unit_spelling(const std::string& unit, double& scale) {
  scale = 1.0;
  for (const char* angstrom : {"\u00C5", "\u212B", "angstroms", "angstrom", "Angstrom"})
    if (unit == angstrom) {
      scale = 1e-10;
      return "m";
    }
  std::string out = unit.starts_with("/") ? "1" : "";  // "/K" is 1/K
  for (size_t i = 0; i < unit.size(); ++i) {
    const char c = unit[i];
    if (unit.compare(i, 2, "\u00B7") == 0 || unit.compare(i, 3, "\u22C5") == 0) {  // a product dot
      out += '*';
      i += unit.compare(i, 2, "\u00B7") == 0 ? 1 : 2;
      continue;
    }
    if (unit.compare(i, 3, "\u221A") == 0) {  // "MPa√m": the root of the one name after it
      size_t end = i + 3;
      while (end < unit.size() && std::isalpha(static_cast<unsigned char>(unit[end]))) ++end;
      // "psi√in.": the abbreviation's period stays with its name, which the unit reader reads.
      if (end < unit.size() && unit[end] == '.') ++end;
      if (!out.empty() && out.back() != '*' && out.back() != '/') out += '*';
      out += unit.substr(i + 3, end - i - 3) + "^0.5";
      i = end - 1;
      continue;
    }
    // "Pa s", "MPa m^0.5": unit names apart by a space are a product.
    if (c == ' ') {
      if (!out.empty() && i + 1 < unit.size() && std::isalpha(static_cast<unsigned char>(unit[i + 1]))) out += '*';
      continue;
    }
    const bool after_letter = i > 0 && std::isalpha(static_cast<unsigned char>(unit[i - 1]));
    if ((c == '2' || c == '3') && after_letter) out += '^';
    out += c;
  }
  return out;
}

std::optional<double> quantity_in_si(const zy::json::Value& v, zy::eng::Dimensions& dims, bool difference) {
  dims = zy::eng::Dimensions{};
  if (v.is_number()) return v.as_double();
  if (!v.is_string()) return std::nullopt;
  // An intercept at infinity is written "∞" as often as "inf".
  for (const char* infinity : {"inf", "\u221E"}) {
    if (v.text() == infinity) return HUGE_VAL;
    if (v.text() == std::string("-") + infinity) return -HUGE_VAL;
  }
  const std::optional<zy::eng::Quantity> q = zy::eng::read_quantity(zy::eng::input_str(v.text()), "");
  if (!q) return std::nullopt;
  if (q->unit.empty()) return q->number;
  double scale = 1.0;
  const zy::eng::MessageOr<zy::eng::Unit> unit = zy::eng::parse_unit(student_unit_spelling(q->unit, scale));
  if (!unit.ok()) return std::nullopt;
  dims = unit->dims;
  return zy::eng::to_si(q->number * scale, *unit, difference);
}

}  // namespace ms::testing
