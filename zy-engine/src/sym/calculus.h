// Rewriting operations on expressions: the derivative, expansion of products and integer
// powers of sums, substitution, and structural queries. Results come only from the
// canonical builders, so they are simplified by those builders' rules and nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sym/expr.h"

namespace zy::sym {

// d e / d name. Never fails.
Expr expr_diff(const Expr& e, std::string_view name);

// Products distributed over sums and integer powers (1 to 64) of sums multiplied out.
// Nothing when the expansion would take more than kMaxExpandProducts term products: a
// many-term sum to a high power has astronomically many terms.
std::optional<Expr> expr_expand(const Expr& e);
inline constexpr uint64_t kMaxExpandProducts = uint64_t(1) << 16;

// (symbol name, replacement) pairs; the first pair of a name wins and replacements are not
// substituted again, so all pairs apply at once.
using Substitution = std::pair<std::string, Expr>;
Expr expr_subs(const Expr& e, std::span<const Substitution> s);

// Whether t is e or a whole subexpression of e's canonical form.
bool expr_has(const Expr& e, const Expr& t);
// Whether a Symbol of that name occurs in e.
bool contains_symbol(const Expr& e, std::string_view name);
// Whether Zoo or Nan occurs anywhere in e.
bool contains_undefined(const Expr& e);
// The number of nodes of e's tree, counted up to cap (a shared node counts every time).
size_t expr_size(const Expr& e, size_t cap);

}  // namespace zy::sym
