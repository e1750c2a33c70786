// The shared nodes behind composite expressions. Private to the expression core.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sym/expr.h"

namespace zy::sym {

// Plain count: expressions stay on the thread that built them.
struct Node {
  uint64_t refs = 1;
  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node() = default;
};

struct SymbolNode final : Node {
  explicit SymbolNode(std::string n) : name(std::move(n)) {}
  std::string name;
};

struct ListNode final : Node {
  explicit ListNode(std::vector<Expr> xs) : items(std::move(xs)) {}
  std::vector<Expr> items;
};

struct PowNode final : Node {
  PowNode(Expr b, Expr e) : base(std::move(b)), exponent(std::move(e)) {}
  Expr base;
  Expr exponent;
};

struct FuncNode final : Node {
  explicit FuncNode(Expr a) : arg(std::move(a)) {}
  Expr arg;
};

}  // namespace zy::sym
