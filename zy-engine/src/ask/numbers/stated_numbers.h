// Stated numbers and units: the unit written after a number, lists of numbers written
// in brackets, and the tolerance by which two such values agree.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/words/tokens.h"
#include "platform/json.h"
#include "units/unit.h"

namespace zy::ask {

struct UnitReading {
  std::string unit_text;  // the raw texts of the unit tokens, joined: "m/s^2", "°C"
  size_t tokens_used = 0;  // 1 to 7
  eng::Unit unit;
};

// Marks that may stand inside a unit; only "%" and "°" may open one.
inline constexpr std::string_view kUnitStopSymbols = "/^*()°%-";

// What the word "in" after the number at tokens[at] is: an inch where it cannot be the
// preposition ("2 in long", "2in", "2 in." at the end), the preposition where it begins a
// phrase ("2 in the sample"), either where a missing unit reads as well ("2 in diameter").
enum class InchOrWord { Inch, Word, Either };
InchOrWord inch_or_word(const std::vector<Token>& tokens, size_t at);

// Whether a number's text and the double read from it agree: the double is not infinite,
// and zero only when every digit of the text is. "1e999" and "2.3e-400" are past the range
// of a double: read as one they are a value nobody wrote.
bool number_in_range(std::string_view raw, double value);

// The same for every number of a list value.
bool list_in_range(const json::Value& list);

// One token's text as a piece of a unit: a length with its power written after it ("cm3",
// "m2") as that power ("cm^3", "m^2"); any other token its raw text.
std::string unit_piece(const Token& t);

// The longest run of glued tokens after tokens[at] (at most seven) that the unit parser
// accepts, read from the raw texts because units are case-sensitive. An "in" standing
// alone is an inch only where inch_or_word says so.
std::optional<UnitReading> unit_after_number(const std::vector<Token>& tokens, size_t at);

// The numbers a question states, with the dimensions of the unit written after each where it
// has one. A value of a list ("concentrations of 1e21 and 1e16 m^-3", "0.14, 0.05 and 0.02
// m²/V·s") takes the unit written after its last value, as the reader places them; a unit's
// own numbers ("m^2") are no values. `in_unit` marks the tokens of a unit written after a value.
struct StatedUnits {
  size_t count = 0;
  std::vector<eng::Dimensions> dims;  // one for each value with a unit, in the question's order
  std::vector<char> in_unit;
};
StatedUnits stated_units(const std::vector<Token>& tokens);

// The unit of a value the reader places: as unit_after_number, and also a reciprocal unit
// written "1/h" or, glued, "/s" (the unit text is then "1/h", "1/s"); a reciprocal that
// reads dimensionless ("3 1/2") is none.
std::optional<UnitReading> unit_after_value(const std::vector<Token>& tokens, size_t at);

inline constexpr size_t kMaxListItems = 2000;

// A list of numbers, nested at most three levels, from "[1, 0, 0]", "(1, 0, 0)" or a
// lenient "[+1, .5, 2,]"; nothing for anything else.
std::optional<json::Value> read_list_value(std::string_view text);

// The lenient reader behind read_list_value: a "[" list at `position` of `chars`, which it
// moves past the list.
std::optional<json::Value> parse_bracket_list(const std::u32string& chars, size_t& position, size_t depth);

// Whether `value` may stand as an item of a list at `depth` (0 for the outer list's items).
bool is_list_item(size_t depth, const json::Value& value);

// x in unit `from` written in unit `to`, as the shortest decimal within 1e-15 of the
// arithmetic's result: a conversion's rounding ("50000.00000000001" for 50 mm in
// micrometres) is no digit the question wrote.
double converted_number(double x, const eng::Unit& from, const eng::Unit& to);

// Numbers within a relative 1e-9, arrays item by item; anything else disagrees.
bool values_agree(const json::Value& a, const json::Value& b);

// |x - y| <= max(|x|, |y|, 1e-300) * tolerance, both finite.
bool numbers_agree(double x, double y, double tolerance);

}  // namespace zy::ask
