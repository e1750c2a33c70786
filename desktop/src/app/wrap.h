// Where wrapped text may end a line. Every wrapped text of the window follows this one
// rule, so that a reader never meets half a number at a line's end: lines break only
// at white space and after a hyphen between two letters, never inside a number, between
// a number and its unit ("8895.28 kg/m^3") or inside a bracketed group of numbers
// ("(1 1 1)"), nor inside an equation set in prose ("nλ = 2d sin θ"), which moves to the
// next line as a whole. A piece wider than the whole line is broken anyway: an equation
// between its terms first, then at the spaces that bind it, then between characters.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace qd::ui {

// One line of wrapped text: the bytes [begin, end) of the text, blanks at its end left
// out, and their width.
struct WrappedLine {
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0;
  bool operator==(const WrappedLine&) const = default;
};

// The width of one character, given the character and its byte offset in the text.
using CharAdvance = std::function<float(char32_t c, std::size_t at)>;

// The lines of `text` laid out greedily in `width`; a line break in the text always
// ends a line. Blanks where a line was wrapped are dropped from both lines. Always at
// least one line (an empty one for an empty text).
std::vector<WrappedLine> wrap_lines(std::string_view text, float width, const CharAdvance& advance);

// Whether `word` (with trailing punctuation) reads as a unit of measure that a number
// before it is bound to.
bool unit_word(std::string_view word);

}  // namespace qd::ui
