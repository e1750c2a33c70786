// Formulas written as text, as the model's data and the engine's answers write them
// ("rho = n A/(V_cell N_A)", "Nc = 2(2 pi me* k T/h^2)^3/2", "all inputs > 0"), turned into
// formula trees, so they are typeset like the capability's own formula: symbols in
// italics with their subscripts, Greek letters, powers raised, roots drawn, words of prose
// kept as prose.
#pragma once

#include <string_view>
#include <vector>

#include "math/formula.h"
#include "math/layout.h"

namespace qd::math {

// The Greek letter a name spells ("theta" θ, "Delta" Δ, and the short "lam" λ and "eps" ε
// that the model's symbols use); nothing for any other name.
const char* greek_letter(std::string_view name);

// One stretch of a text formula between two of its spaces: a line may break before it.
// `depth` is 0 where a line breaks first (after a comma, beside prose), else the brackets
// open at that space, at least 1: inside a product or a bracket a line breaks only where
// the stretch is wider than a line.
struct FormulaPiece {
  Value node;
  int depth = 0;
  bool operator_start = false;  // opens with an operator, which brings its own space
  bool operator_end = false;    // ends with one
  bool prose_start = false;     // opens with a word of prose
  bool prose_end = false;       // ends with one
};

// The text as pieces to be set on lines, inline style: a quotient written with a slash
// keeps it.
std::vector<FormulaPiece> text_formula_pieces(std::string_view text);

// The text as one tree for a formula on its own line: a quotient of two factors is set as
// a fraction.
Value text_formula(std::string_view text);

// Every piece's tree joined into one row: a thin space where the text had a space, none
// beside an operator, which spaces itself.
Value join_pieces(const std::vector<FormulaPiece>& pieces, std::size_t first, std::size_t last);

// Lead words of prose ("Theoretical density of a metal:") and the pieces after them, set
// inline at `size` on lines `available_width` wide: broken at the spaces outside brackets
// first, inside them only where a bracket is wider than a line; a piece still too wide is
// shrunk to at most 70 %.
std::vector<FormulaLine> flow_lines(const TextMeasurer& fonts, std::string_view lead,
                                    const std::vector<FormulaPiece>& pieces, float available_width, float size,
                                    uint32_t ink, uint32_t prose_ink);

}  // namespace qd::math
