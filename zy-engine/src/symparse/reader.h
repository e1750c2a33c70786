// Reading a short typed expression such as "2x^2 + 3x - 1", "sin^2(t)" or "e^(-t/2)"
// into one canonical expression: calculator notation is rewritten into Python syntax,
// read by the grammar, weighed, built through the canonical builders and checked.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "sym/expr.h"
#include "symparse/syntax.h"

namespace zy::symparse {

// The names the module's S() lets a text use, in the order its message lists them.
inline constexpr std::string_view kModuleNamesArray[] = {"x", "y", "z", "t"};
inline constexpr std::span<const std::string_view> kModuleNames{kModuleNamesArray};

// The expression, or a message for the user.
using ReadResult = std::variant<sym::Expr, std::string>;
ReadResult parse_expression_text(std::string_view text, std::span<const std::string_view> names);

// The tree as an expression through the canonical builders; text serves the messages.
ReadResult build_expr_from_syntax(const SyntaxNode& node, std::string_view text,
                                  std::span<const std::string_view> names);

// The rewritten Python text of a typed expression (steps before reading); exposed for tests.
std::string rewrite_expression_text(std::string_view trimmed, std::span<const std::string_view> names);

}  // namespace zy::symparse
