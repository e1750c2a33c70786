// Formula trees (tagged JSON arrays such as ["f", ["n", "1"], ["i", "x"]]) and their layout.
// Every caller validates a tree before laying it out; layout assumes a validated tree and
// reports nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "math/box.h"
#include "platform/json.h"

namespace qd::math {

using zy::json::Value;

// Nothing when the whole tree is well formed, else the first problem found depth first:
// "not a node: {}", "unknown node {} with {} arguments", "{}: text", "g: row", "m: rows",
// "m: row" or "s: em".
std::optional<std::string> validate_node(const Value& node);

// Lays out any node by its tag; a value that is not a node, or an unknown tag, gives an
// empty box.
MathBox layout_node(const MathContext& cx, const Value& node, const MathStyle& style);

MathBox layout_text(const TextMeasurer& fonts, std::string_view text, std::string_view family,
                    float size, uint32_t colour);
MathBox layout_group(const MathContext& cx, const zy::json::Array& children, const MathStyle& style);
MathBox layout_fraction(const MathContext& cx, const Value& numerator, const Value& denominator,
                        bool with_bar, const MathStyle& style);

// ["g", nodes]
Value group_node(zy::json::Array nodes);

// Scripts, big operators, accents, fences and matrices.
MathBox layout_scripts(const MathContext& cx, const Value& base, const Value* lowered,
                       const Value* raised, const MathStyle& style);
MathBox layout_big_operator(const MathContext& cx, std::string_view op, const Value& lower,
                            const Value& upper, const MathStyle& style);
MathBox layout_accent(const MathContext& cx, std::string_view name, const Value& body,
                      const MathStyle& style);
MathBox layout_fenced(const TextMeasurer& fonts, uint32_t ink, std::string_view open,
                      std::string_view close, MathBox body, float size);
MathBox stretched_delimiter(const TextMeasurer& fonts, uint32_t ink, std::string_view delimiter,
                            float top, float bottom, float size);
MathBox layout_matrix(const MathContext& cx, const Value& rows, std::string_view open,
                      std::string_view close, std::string_view align, float size, float base);

// Shared reading of a node's parts.
bool is_node(const Value& v);
std::string_view node_tag(const Value& node);  // "" for a non-node
// Argument i (counted after the tag), or nullptr.
const Value* node_arg(const Value& node, size_t i);
// Argument i as text; a missing or non-text argument is the empty text.
std::string_view text_arg(const Value& node, size_t i);
size_t char_count(std::string_view text);

}  // namespace qd::math
