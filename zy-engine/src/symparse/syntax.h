// The tokenizer and the grammar of expression text: Python's expression syntax on one
// logical line. The forms an expression can be built from get nodes of their own; every
// other valid construct is read in full and kept as an Opaque node with its weight, so
// that valid but unsupported syntax is told apart from unreadable text.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zy::symparse {

enum class ExprTokenKind : uint8_t { Number, Name, String, Op, End };

struct ExprToken {
  ExprTokenKind kind;
  std::string text;  // Number, Name and Op as written; empty for String and End
};

struct SyntaxNode;
using SyntaxPtr = std::unique_ptr<SyntaxNode>;

struct SyntaxNode {
  enum class Kind : uint8_t { Int, Float, Constant, Name, BinOp, Unary, Call, Opaque };
  Kind kind;
  char op = 0;               // BinOp: + - * / and ^ for the power; Unary: + -
  mpz_class integer;         // Int
  double value = 0;          // Float
  std::string text;          // Name, and the called name of a Call
  std::vector<SyntaxPtr> children;  // BinOp (left, right), Unary (operand), Call (positional arguments)
  uint64_t weight = 0;       // Opaque: its weight; Call: the keyword arguments' weight
};

// The tokens of the text, ending with one End; nothing when the text cannot be tokenized.
std::optional<std::vector<ExprToken>> tokens_of(std::string_view text);
// Tokenizes and parses; nothing when either fails.
SyntaxPtr tokenize_expression(std::string_view text);
// The measure of a tree's complexity that the reader limits.
uint64_t syntax_weight(const SyntaxNode& node);

// A number literal's node, or nothing when the text is not a valid literal.
SyntaxPtr parse_number_literal(std::string_view text);

}  // namespace zy::symparse
