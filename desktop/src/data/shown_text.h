// The one rule for every text the window shows of a capability or formula: its answer
// rows, explanation, conditions, assumptions, captions and messages. Symbols are written
// as the form rows write them (the model's "theta_deg" as θ, "nu" as ν, "d0" as d₀), units
// as a textbook prints them (µm, °C, m⁻³, MPa·√m), numbers with a power of ten in place of
// an exponent and a true minus sign. The model's data keeps its own spelling; only what
// reaches the screen is rewritten here.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

// The symbols of one capability or formula: each raw name of the model beside the form
// the page writes it in, as plain Unicode ("σ₀") and as a formula text for the typesetter
// ("σ_0"). Only names the page writes otherwise are listed, longest first.
struct SymbolForm {
  std::string raw;
  std::string plain;
  std::string formula;
};
struct SymbolForms {
  std::vector<SymbolForm> forms;
  std::vector<std::string> names;  // every symbol's raw name, rewritten or not
};

// The symbol forms of `key` in the built-in model; empty for a key it lacks. Read once
// per key and kept.
std::shared_ptr<const SymbolForms> symbol_forms(std::string_view key);

// Prose as the window shows it: the capability's raw symbols and any Greek letter's name
// written as a word as their letters, symbols' subscripts lowered, units and powers as a
// textbook prints them, exponents as powers of ten, hyphens that are signs as minus signs.
std::string shown_text(std::string_view text, const SymbolForms& forms);
// The same rule for a text of no particular capability.
std::string shown_text(std::string_view text);

// A formula written as text (an equation, a condition, an assumption) made ready for the
// typesetter: the capability's raw symbols in their formula form, and a unit after a
// number ("8.314 J/(mol K)", "6.022e23 1/mol") marked to be set upright as a unit between
// kUnitOpen and kUnitClose, spelt as a textbook prints it. A one-letter unit is marked only
// where no symbol of the capability has that name ("2 d" stays a product).
std::string shown_formula_text(std::string_view text, const SymbolForms& forms);
inline constexpr std::string_view kUnitOpen = "\uE000";
inline constexpr std::string_view kUnitClose = "\uE001";

// The capability's raw symbols written as whole names in `text` in their shown form: the
// plain one for prose, the formula text for the typesetter.
std::string shown_symbols(std::string_view text, const SymbolForms& forms, bool formula = false);

// A sentence as the window shows it: shown_text with its first letter a capital.
std::string shown_sentence(std::string_view text, const SymbolForms& forms);

// A unit as the answer rows, unit boxes and Copy write it ("°", "m⁻³", "MPa·√m").
std::string shown_unit(std::string_view unit);

}  // namespace qd
