/*
 * Checks a formula tree held as JSON, where a node is an array of a text tag followed by its
 * arguments, and gives lenient access to its parts. validate_node picks the rule by tag, tests the
 * arguments and recurses into child nodes, returning the first problem as text, or nothing when
 * the tree is valid. The accessors report a missing or mistyped part as null or empty instead of
 * failing.
 */
#include <cmath>
#include <string>

#include "math/layout.h"

namespace qd::math {
namespace {

using zy::json::Type;

std::string unknown(std::string_view tag, size_t n) {
  return "unknown node " + std::string(tag) + " with " + std::to_string(n) + " arguments";
}

std::string text_error(std::string_view tag) { return std::string(tag) + ": text"; }

}  // namespace

bool is_node(const Value& v) {
  return v.is_array() && v.size() > 0 && v.items()[0].is_string();
}

std::string_view node_tag(const Value& node) {
  return is_node(node) ? std::string_view(node.items()[0].text()) : std::string_view();
}

// Argument i sits at element i + 1, after the tag: ["n", "2"] has size 2, so argument 0 exists and
// argument 1 gives null. The pointer refers into `node` and must not outlive it.
const Value* node_arg(const Value& node, size_t i) {
  if (!node.is_array() || node.size() < i + 2) return nullptr;
  return &node.items()[i + 1];
}

// A missing argument, one that is not text and an empty text all look the same to the caller.
std::string_view text_arg(const Value& node, size_t i) {
  const Value* a = node_arg(node, i);
  if (a == nullptr || !a->is_string()) return {};
  return a->text();
}

std::optional<std::string> validate_node(const Value& node) {
  if (!is_node(node)) return "not a node: " + zy::json::write_compact(node);
  const std::string& tag = node.items()[0].text();
  // Cannot wrap below zero, since is_node has established at least one element.
  const size_t n = node.size() - 1;
  // Unchecked, so a branch must test n before calling it.
  const auto arg = [&](size_t i) -> const Value& { return node.items()[i + 1]; };
  const auto text_at = [&](size_t i) { return arg(i).is_string(); };

  // Arguments after the text are ignored: ["i", "x", 7] is valid.
  if (tag == "i" || tag == "k" || tag == "n" || tag == "o" || tag == "p" || tag == "r" || tag == "t") {
    if (n < 1 || !text_at(0)) return text_error(tag);
    return std::nullopt;
  }
  if (tag == "s") {
    // A number too large for a double, such as 1e400, is refused here as not finite.
    if (n < 1 || !arg(0).is_number() || !std::isfinite(arg(0).as_double())) return "s: em";
    return std::nullopt;
  }
  if (tag == "g") {
    // The children sit together in one array argument, which may be empty.
    if (n < 1 || !arg(0).is_array()) return "g: row";
    for (const Value& child : arg(0).items()) {
      if (auto e = validate_node(child)) return e;
    }
    return std::nullopt;
  }
  if (tag == "f") {
    // A minimum, not an exact count: arguments after the second are neither refused nor validated.
    if (n < 2) return unknown(tag, n);
    for (size_t i = 0; i < 2; ++i) {
      if (auto e = validate_node(arg(i))) return e;
    }
    return std::nullopt;
  }
  if (tag == "^" || tag == "_" || tag == "^_") {
    const size_t want = tag == "^_" ? 3 : 2;
    if (n != want) return unknown(tag, n);
    for (size_t i = 0; i < n; ++i) {
      if (auto e = validate_node(arg(i))) return e;
    }
    return std::nullopt;
  }
  if (tag == "a") {
    if (n != 2) return unknown(tag, n);
    if (!text_at(0)) return text_error(tag);
    return validate_node(arg(1));
  }
  if (tag == "d") {
    if (n != 3) return unknown(tag, n);
    if (!text_at(0) || !text_at(1)) return text_error(tag);
    return validate_node(arg(2));
  }
  if (tag == "L") {
    if (n != 3) return unknown(tag, n);
    if (!text_at(0)) return text_error(tag);
    for (size_t i = 1; i < 3; ++i) {
      // Null stands for an absent part and is accepted in these two places.
      if (arg(i).is_null()) continue;
      if (auto e = validate_node(arg(i))) return e;
    }
    return std::nullopt;
  }
  if (tag == "q") {
    if (n < 1) return unknown(tag, n);
    if (auto e = validate_node(arg(0))) return e;
    if (n >= 2) return validate_node(arg(1));
    return std::nullopt;
  }
  if (tag == "m") {
    if (n < 3) return unknown(tag, n);
    if (!arg(0).is_array()) return "m: rows";
    // Cells are checked before the two texts, so a bad cell is reported first. Rows may be empty
    // or differ in length.
    for (const Value& row : arg(0).items()) {
      if (!row.is_array()) return "m: row";
      for (const Value& cell : row.items()) {
        if (auto e = validate_node(cell)) return e;
      }
    }
    if (!text_at(1) || !text_at(2)) return text_error(tag);
    return std::nullopt;
  }
  return unknown(tag, n);
}

}  // namespace qd::math
