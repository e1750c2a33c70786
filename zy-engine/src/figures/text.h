// The small text rules every figure shares: number texts inside SVG elements, escaping,
// shortening by characters, and the case changes titles and sentences need.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zy::fig {

// A varying coordinate: fixed point with one decimal, the nearest tenth of the exact
// binary value with a tie to the even digit, a minus sign kept ("-0.0").
std::string f1(double v);
// Opacities: two decimals, same rounding.
std::string f2(double v);
// Font sizes: no decimals, same rounding.
std::string f0(double v);

// Appends `tmpl` with each "{}" replaced by the next argument, in order.
void put(std::string& out, std::string_view tmpl, std::initializer_list<std::string_view> args);

// "&", "<", ">" and the double quote, in that order; the apostrophe stays.
std::string xml_escape(std::string_view text);

// At most n characters: a longer text keeps its first n - 3 characters, loses the white
// space at their end and gains "...".
std::string shorten_text(std::string_view text, size_t n);
// At most n characters keeping the end: ".." and the last n - 2 characters.
std::string shorten_text_start(std::string_view text, size_t n);

// The faces figure text is drawn with (the style sheet asks for sans-serif, its bold, and
// monospace; the program draws them with DejaVu Sans, Sans Bold and Sans Mono).
enum class Face { Sans, SansBold, Mono };
// The width of a text drawn at `size` units: the sum of the face's advances, without
// kerning (which only narrows). A character beyond ASCII counts as 0.8 em in the
// proportional faces, wider than most letters, so the estimate errs on the wide side.
double text_width(std::string_view text, Face face, double size);
// shorten_text to the most characters whose width stays within `width` (at least "...").
std::string shorten_to_width(std::string_view text, Face face, double size, double width);

// The first character replaced by its full upper-case mapping.
std::string capitalize_first(std::string_view text);
// `first` lower-cased by the full mapping, followed by `rest` unchanged.
std::string with_lower_first_char(char32_t first, std::string_view rest);
// Lower-cases the first letter when the first word is capitalised (one capital, then
// lower-case letters only); acronyms, single capitals and words with digits or
// punctuation keep their case.
std::string lower_first_letter(std::string_view text);
// "Energy (J)" gives "Energy"; a text that does not end in a parenthesised part after
// " (" is returned unchanged.
std::string strip_parenthetical(std::string_view text);
// The percent a pure number's meaning says it is in, in brackets at its end: "wt%" of
// "overall composition (wt%)", "%" of "strain (%)"; empty for any other meaning.
std::string bracketed_percent(std::string_view meaning);

std::string join(const std::vector<std::string>& parts, std::string_view separator);

// A number as a textbook prints it, to `digits` significant figures: "4.8 × 10⁸" and
// "10⁴" for what format_sig writes 4.8e+08 and 1e+04, and a minus sign for "-".
std::string textbook_number(double v, int digits = 4);
// Units as textbooks spell them, token by token: µm, °C, °F, °, g/cm³, m²/s, MPa·√m.
// Words are left alone ("maximum" keeps its "um").
std::string display_units(std::string_view text);
// A unit after its number: " MPa", " µm", and an angle's "°" with no space; nothing for
// no unit or "1".
std::string unit_suffix(std::string_view unit);
// capitalize_first, except for a leading one-letter symbol ("k in MPa", "n of the fit").
std::string capitalize_label(std::string_view text);

// Nearest whole number, halves away from zero, saturating at the ends of int64; NaN gives 0.
int64_t round_half_away(double v);

}  // namespace zy::fig
