// Units of measure read from the texts users write ("0.128 nm", "J/(mol*K)").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "units/dimensions.h"
#include "units/message_or.h"

namespace zy::eng {

// A quantity x in this unit is x * factor + offset in SI.
struct Unit {
  Dimensions dims;
  double factor = 1.0;
  double offset = 0.0;  // 273.15 for degrees Celsius, 0 otherwise
  bool operator==(const Unit&) const = default;
};

struct UnitSymbol {
  double factor = 1.0;
  Dimensions dims;
  bool takes_prefix = false;
};

// Exact, case-sensitive lookup in the table of named units (not the special symbols).
std::optional<UnitSymbol> lookup_unit_symbol(std::string_view symbol);

// The one entry point for unit texts. Messages quote what the caller wrote.
MessageOr<Unit> parse_unit(std::string_view text);

// Tokens after normalisation; exposed for the two recursive readers below.
using UnitTokens = std::vector<std::string>;
MessageOr<Unit> parse_unit_expression(const UnitTokens& tokens, size_t& position, std::string_view text);
MessageOr<Unit> parse_unit_factor(const UnitTokens& tokens, size_t& position, std::string_view text);

// SI value of x given in unit u. A difference (of temperatures, say) carries no offset.
inline double to_si(double x, const Unit& u, bool difference) {
  return difference ? x * u.factor : x * u.factor + u.offset;
}

}  // namespace zy::eng
