// The printed text of expressions, and the expression of a polynomial's coefficients.
#pragma once

#include <gmpxx.h>

#include <span>
#include <string>
#include <vector>

#include "sym/expr.h"

namespace zy::sym {

// The text the runtime shows for an expression (repr and str): "pi", "E", "zoo", "nan",
// calls by function name, "**" powers with "sqrt" for square roots, products with a
// leading "-" and a "/" part for negative powers, sums in descending degree joined by
// " + " and " - ". Never fails.
std::string expr_text(const Expr& e);

// The printing degree of a term of a sum: a Symbol 1, a Symbol to a rational power that
// power, a product the sum over its factors, anything else 0.
mpq_class term_degree(const Expr& term);
// The terms of a sum in printing order: greater degree first, at equal degree a
// non-rational before a rational, otherwise the given order (a stable sort).
void sort_terms_for_print(std::vector<const Expr*>& terms);
// Appends each factor's text, a sum in parentheses.
void exprs_to_strings(std::span<const Expr> factors, std::vector<std::string>& out);

// The sum over the non-zero coefficients c_k (ascending powers) of c_k * generator**k,
// built with the canonical builders; no coefficients give 0. The first form serves exact
// polynomials, the second those whose coefficients are not all rational.
Expr poly_coeffs_as_expr(std::span<const mpq_class> ascending, const Expr& generator);
Expr poly_expr_coeffs_as_expr(std::span<const Expr> ascending, const Expr& generator);

}  // namespace zy::sym
