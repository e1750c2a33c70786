// How a unit and a number are written for a person to read, as a textbook prints them:
// "g/cm^3" as g/cm³, "degC" as °C, "um" as µm, "MPa*um^0.5" as MPa·√µm, "4.8e+08" as
// 4.8 × 10⁸. Every place that shows a value (the answer rows, the explanation, figure
// labels) spells it here, so one value never reads two ways. What is copied for other
// programs keeps the plain form (plain_number).
#pragma once

#include <string>
#include <string_view>

namespace zy::eng {

// A unit text as the unit reader reads it, spelt for reading: powers as superscripts
// (m^2 → m², K^-1 → K⁻¹, m^(3/2) → m³ᐟ², um^-0.5 → µm⁻¹ᐟ²), a square root before its unit
// (m^(1/2) and m^0.5 → √m), "*" as "·", degrees as °, °C and °F, "u" before a unit as µ,
// ohm as Ω. The unit reader reads every such spelling back; a text it does not recognise
// is kept as written.
std::string display_unit(std::string_view unit);

// Every number written with an exponent in `text` as a power of ten: "4.8e+08" → "4.8 ×
// 10⁸", "-1e-10" → "-1 × 10⁻¹⁰", also inside a list ("[1e-10, 2.5e-9]"). Other texts,
// and numbers that are part of a name ("x1e5"), are kept.
std::string display_number(std::string_view text);

// Digits and minus signs as superscripts: "-10" → ⁻¹⁰; other characters are left out.
std::string superscript(std::string_view digits);

// A value and its unit as one text: "8.9 g/cm³", "−25 °C", an angle "30°" without a space.
std::string display_value(std::string_view number, std::string_view unit);

// A value from built-in data or a request as a person reads it: its number, when written
// with more digits than anyone types (a derived "1.2763277400417183 Å"), to six
// significant digits ("1.27633 Å"); any other text as written. Only the text is shorter:
// what is computed with keeps every digit.
std::string data_number_text(std::string_view value);

// The plain form other programs read: every exponent without "+" or leading zeros
// ("4.8e+08" → "4.8e8", "1e-05" → "1e-5"); the rest as written.
std::string plain_number(std::string_view text);

// Every power "^p" in prose or a formula's text as a textbook prints it without a
// typesetter: "a^3" → a³, "d^(-1/2)" → d⁻¹ᐟ², "d^0.5" → √d, "t^n" → tⁿ, "t^2.851" → t²·⁸⁵¹.
// A power written otherwise ("exp^(x+1)", "e^x") stays as written.
std::string display_powers(std::string_view text);

// Marks of program text in a sentence as a reader writes them: "!=" → "≠", "<=" → "≤",
// ">=" → "≥", "Lame" → "Lamé", "log10" → log₁₀, "2-theta" → 2θ, an angle's "70.5 °" →
// "70.5°" (°C and °F keep their space),
// a unit named after "in" as display_unit writes it ("k in MPa um^0.5" → k in MPa·√µm).
// An angle's "21.68 degrees" → 21.68° ("2 degrees of freedom" and "25 degrees Celsius" keep
// the word).
std::string display_text(std::string_view text);

// Every hyphen that stands for a minus sign in prose as the minus sign −: a sign before a
// number or a symbol ("-116.4 MPa", "(-Q/RT)", "[-1, 1, 1]", "to -n") and one between two
// terms ("C - P"). A hyphen inside a word ("X-rays", "Fe-C") stays.
std::string display_minus(std::string_view text);

}  // namespace zy::eng
