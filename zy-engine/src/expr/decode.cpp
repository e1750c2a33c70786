/*
 * Turns parsed JSON into expression trees. decode_expression_node picks the node kind from the
 * keys of an object and recurses through decode_node_list and decode_node_array for operands. The
 * first failure at any depth ends the decoding, and its message is returned unchanged. Keys are
 * tested in a fixed order, so an object with several of them becomes the kind tested first.
 */
#include <charconv>
#include <cmath>
#include <utility>

#include "expr/node.h"
#include "py/error.h"

namespace zy::eng {

namespace {

// Names are matched exactly, including case: "Abs" is known, "abs" is not. The lower branch of
// LambertW has no name here, as it is chosen by a second argument.
constexpr std::pair<const char*, FunctionCode> kFunctions[] = {
    {"sin", FunctionCode::Sin},     {"cos", FunctionCode::Cos},     {"tan", FunctionCode::Tan},
    {"asin", FunctionCode::Asin},   {"acos", FunctionCode::Acos},   {"atan", FunctionCode::Atan},
    {"exp", FunctionCode::Exp},     {"expm1", FunctionCode::Expm1}, {"log", FunctionCode::Log},
    {"log1p", FunctionCode::Log1p}, {"Abs", FunctionCode::Abs},     {"sinh", FunctionCode::Sinh},
    {"cosh", FunctionCode::Cosh},   {"tanh", FunctionCode::Tanh},   {"LambertW", FunctionCode::LambertW},
};

// A pair element of "q" or "c": a finite JSON number, else the fallback.
double pair_element(const json::Value& v, double fallback) {
  if (!v.is_number()) return fallback;
  double d = v.as_double();
  return std::isfinite(d) ? d : fallback;
}

// Plain decimal text with the fewest digits that read back, never an exponent.
std::string plain_decimal(double x) {
  // Large enough for any finite double in fixed form: at most 309 digits before the point, or
  // about 324 after it, plus sign and point. The conversion therefore cannot run out of room.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

MessageOr<std::vector<ExpressionNode>> decode_node_array(const json::Array& items) {
  std::vector<ExpressionNode> out;
  out.reserve(items.size());
  for (const json::Value& item : items) out.push_back(TRY(decode_expression_node(item)));
  return out;
}

}  // namespace

MessageOr<std::vector<ExpressionNode>> decode_node_list(const json::Value& v) {
  if (!v.is_array()) return Message{"bad list"};
  return decode_node_array(v.items());
}

MessageOr<std::vector<ExpressionNode>> node_list_field(const json::Value& object, std::string_view key) {
  const json::Value* v = object.is_object() ? object.find(key) : nullptr;
  if (!v || !v->is_array()) return Message{"expected a list"};
  return decode_node_array(v->items());
}

MessageOr<ExpressionNode> decode_expression_node(const json::Value& v) {
  if (!v.is_object()) return Message{"an expression node must be an object"};
  if (const json::Value* n = v.find("n")) {
    if (!n->is_number()) return Message{"bad number"};
    double d = n->as_double();
    if (!std::isfinite(d)) return Message{"bad number"};
    return ExpressionNode::number(d);
  }
  // A "k" that is not a string, like a "q" that is not an array, is passed over and the later keys
  // are tried. The other single-key kinds reject a value of the wrong type.
  if (const json::Value* k = v.find("k"); k && k->is_string()) {
    if (k->text() == "e") return ExpressionNode::number(2.718281828459045);
    if (k->text() == "pi") return ExpressionNode::number(3.141592653589793);
    return Message{"unknown constant " + k->text()};
  }
  if (const json::Value* q = v.find("q"); q && q->is_array()) {
    if (q->items().size() < 2) return Message{"bad rational"};
    // Elements that are not numbers fall back to 0 for the numerator and 1 for the denominator. A
    // zero denominator is kept, and the division waits until evaluation.
    return ExpressionNode::rational(pair_element(q->items()[0], 0.0), pair_element(q->items()[1], 1.0));
  }
  if (const json::Value* c = v.find("c")) {
    if (!c->is_array() || c->items().size() < 2) return Message{"bad complex"};
    return ExpressionNode::complex(pair_element(c->items()[0], 0.0), pair_element(c->items()[1], 0.0));
  }
  if (const json::Value* s = v.find("s")) {
    if (!s->is_string()) return Message{"bad symbol"};
    return ExpressionNode::symbol(s->text());
  }
  if (const json::Value* sum = v.find("+")) {
    if (!sum->is_array()) return Message{"bad list"};
    return ExpressionNode::sum(TRY(decode_node_array(sum->items())));
  }
  if (const json::Value* prod = v.find("*")) return ExpressionNode::product(TRY(decode_node_list(*prod)));
  if (const json::Value* pw = v.find("^")) {
    std::vector<ExpressionNode> parts = TRY(decode_node_list(*pw));
    if (parts.size() < 2) return Message{"bad power"};
    size_t n = parts.size();
    // Only the last two elements count, so [a, b, c] becomes b^c; the earlier ones must still
    // decode without error.
    return ExpressionNode::power(std::move(parts[n - 2]), std::move(parts[n - 1]));
  }
  const json::Value* f = v.find("f");
  const json::Value* a = v.find("a");
  if (f && a) {
    if (!f->is_string()) return Message{"unsupported function "};
    const std::string& fname = f->text();
    const std::pair<const char*, FunctionCode>* entry = nullptr;
    for (const auto& e : kFunctions)
      if (fname == e.first) entry = &e;
    if (!entry) return Message{"unsupported function " + fname};
    FunctionCode code = entry->second;
    if (code == FunctionCode::LambertW) {
      if (!a->is_array() || a->items().empty() || a->items().size() > 2) return Message{"bad LambertW arguments"};
      // The optional second argument selects the branch and must be a plain {"n": ...} node. 0
      // keeps the principal branch, -1 switches to the lower one, and other numbers are refused.
      if (a->items().size() == 2) {
        const json::Value& branch = a->items()[1];
        const json::Value* bn = branch.is_object() ? branch.find("n") : nullptr;
        if (!bn || !bn->is_number()) return Message{"bad LambertW branch"};
        double b = bn->as_double();
        if (b == 0.0) code = FunctionCode::LambertW;
        else if (b == -1.0) code = FunctionCode::LambertWLower;
        else return Message{"unsupported LambertW branch " + plain_decimal(b)};
      }
    }
    // A branch argument stays among the children, so a LambertW call may have two; evaluation
    // reads the first.
    return ExpressionNode::call(code, TRY(decode_node_list(*a)));
  }
  return Message{"unknown expression node"};
}

}  // namespace zy::eng
