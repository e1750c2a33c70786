// The dispatcher and the flat node kinds: text atoms, groups with operator spacing,
// fractions, spaces and square roots.
#include "math/layout.h"

#include <cmath>

#include "platform/unicode.h"

namespace qd::math {
namespace {

// Turns a node tree into one MathBox by recursion. layout_node reads a node's tag and passes its
// arguments to the routine for that kind, which lays out the children through layout_node again
// and merges them with place_box. Coordinates are relative to the box's left edge and baseline
// with y growing downwards, so a negative dy raises a child, while height and depth are distances
// above and below the baseline. place_box extends height and depth but leaves width alone, so each
// routine sets its own width.
bool contains_char(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

// Vertical metrics come from character classes, not from the font, so that a formula's
// geometry does not move with the font's own ascent and descent.
bool tall_char(char32_t c) {
  return zy::uni::is_uppercase(c) || zy::uni::is_ascii_digit(c) ||
         contains_char(U"bdfhklt()[]{}|/∑∏∫√‖⌊⌋⌈⌉ℓ∂", c);
}
bool deep_char(char32_t c) { return contains_char(U"gjpqyβγζημξρφχψ()[]{}|/,;∫⌊⌋", c); }

// At least two characters, all of them letters, count as a function name: "sin" does, while "x",
// "10" and "(" do not. Unicode lookup is reached only for non-ASCII characters from 0xAA up.
bool word_text(std::string_view text) {
  if (char_count(text) < 2) return false;
  for (char32_t c : zy::uni::decode_all(text)) {
    const bool ascii = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    if (!ascii && !(c >= 0xAA && zy::uni::is_alphabetic(c))) return false;
  }
  return true;
}

bool tag_in(std::string_view tag, std::initializer_list<std::string_view> set) {
  for (std::string_view t : set) {
    if (tag == t) return true;
  }
  return false;
}

// Classes after which, and tags before which, a function name gets its word space.
bool word_neighbour(std::string_view tag) {
  // "o" is absent because layout_group already gives operators their own spacing; "close" is not a
  // tag but a class that layout_group assigns.
  return tag_in(tag, {"^_", "^", "_", "a", "d", "f", "g", "i", "k", "n", "q"});
}

// Exactly one code point from the set qualifies. Anything else under tag "o", such as "=", gets
// the wider spacing in layout_group.
bool operator_binary_symbol(std::string_view text) {
  const std::u32string cps = zy::uni::decode_all(text);
  return cps.size() == 1 && contains_char(U"+−·×÷±∓∩∪∖∧∨⊕⊗⊙∘∗∙⊔", cps[0]);
}

MathBox layout_square_root(const MathContext& cx, const Value& node, const MathStyle& style) {
  const float s = style.size;
  const Value* body_node = node_arg(node, 0);
  MathBox body = body_node != nullptr ? layout_node(cx, *body_node, style) : MathBox{};
  const float u = 0.62f * s;
  // D is how far the rule lies above the baseline and v how far the hook reaches below it. With s
  // = 20 and a body of height 14.8 and depth 4.4, D is 18 and v is 5.2.
  const float D = body.height + 0.16f * s;
  const float v = body.depth + 0.04f * s;
  const float t = std::fmax(0.06f * s, 1.0f);
  MathBox out;
  float G = 0;
  if (const Value* index = node_arg(node, 1)) {
    // The script reduction is applied twice, with the same floor as script_size: at size and base
    // 20, m is 14.2 and k about 10.08.
    const float m = std::fmax(0.71f * s, 0.5f * style.base);
    const float k = std::fmax(0.71f * m, 0.5f * style.base);
    MathBox ix = layout_node(cx, *index, MathStyle{k, style.base, false});
    const float ix_width = ix.width;
    // Puts the index's lowest edge 0.1s + 0.15D above the baseline, whatever its own depth.
    const float dy = -(0.1f * s + 0.15f * D + ix.depth);
    place_box(out, std::move(ix), 0, dy);
    // The index may overlap the first 0.35u of the sign. Only the excess pushes the sign right, so
    // a narrow index leaves G at 0.
    G = std::fmax(ix_width - 0.35f * u, 0.0f);
  }
  out.items.push_back(StrokeItem{{{G, -0.3f * D},
                                  {G + 0.18f * u, -0.4f * D},
                                  {G + 0.48f * u, v},
                                  {G + u, -D},
                                  {G + u + body.width + 0.1f * s, -D}},
                                 t});
  const float body_width = body.width;
  place_box(out, std::move(body), G + u + 0.05f * s, 0);
  // The stroke was pushed directly, not through place_box, so its extent has to be added here. The
  // index may already reach higher.
  out.height = std::fmax(out.height, D + t);
  out.depth = std::fmax(out.depth, v);
  out.width = G + u + body_width + 0.16f * s;
  out.single_italic = false;
  return out;
}

}  // namespace

// Shrinks by 0.71 a level but stops at half the base size: from base 20 the sizes run 20, 14.2,
// 10.08, 10, 10.
float MathStyle::script_size() const { return std::fmax(0.71f * size, 0.5f * base); }

// Moves the child's items into the parent, shifted by (dx, dy). The parent's width is left
// unchanged for the caller to set.
void place_box(MathBox& parent, MathBox&& child, float dx, float dy) {
  for (MathItem& item : child.items) {
    std::visit(
        [&](auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, TextItem>) {
            it.pos.x += dx, it.pos.y += dy;
          } else if constexpr (std::is_same_v<T, BarItem>) {
            it.min.x += dx, it.min.y += dy, it.max.x += dx, it.max.y += dy;
          } else if constexpr (std::is_same_v<T, StrokeItem>) {
            for (Point& p : it.points) p.x += dx, p.y += dy;
          } else {
            // The remaining kinds are positioned by a centre. A new item kind without one needs
            // its own branch, or this will not compile.
            it.centre.x += dx, it.centre.y += dy;
          }
        },
        item);
    parent.items.push_back(std::move(item));
  }
  // A child of height 10 placed at dy = -5 reaches 15 above the parent's baseline. Extents only
  // grow, so placing order does not affect them.
  parent.height = std::fmax(parent.height, child.height - dy);
  parent.depth = std::fmax(parent.depth, child.depth + dy);
}

float fmax3(float a, float b, float c) { return std::fmax(std::fmax(a, b), c); }

size_t char_count(std::string_view text) { return zy::uni::char_count(text); }

Value group_node(zy::json::Array nodes) {
  return Value::array({Value::string("g"), Value::array(std::move(nodes))});
}

MathBox layout_text(const TextMeasurer& fonts, std::string_view text, std::string_view family,
                    float size, uint32_t colour) {
  TextLineRef line = fonts.lay_out(text, family, size, colour);
  MathBox box;
  box.width = line->width;
  // Empty text has no characters to measure, so a nominal baseline is used in place of the line's
  // own.
  const float b = text.empty() ? 0.93f * size : line->baseline;
  bool tall = false;
  bool deep = false;
  for (char32_t c : zy::uni::decode_all(text)) {
    tall = tall || tall_char(c);
    deep = deep || deep_char(c);
  }
  // One tall or deep character decides for the whole run. At size 20, "x" gets 10.8 and 0.4, "b"
  // 14.8 and 0.4, "g" 10.8 and 4.4.
  box.height = (tall ? 0.74f : 0.54f) * size;
  box.depth = (deep ? 0.22f : 0.02f) * size;
  // The line is positioned by its top, so -b brings its baseline to y = 0.
  box.items.push_back(TextItem{std::move(line), Point{0, -b}});
  return box;
}

MathBox layout_node(const MathContext& cx, const Value& node, const MathStyle& style) {
  if (!is_node(node)) return {};
  const std::string_view tag = node_tag(node);
  const float s = style.size;
  const Value null_value;
  // Returns a reference, which is why null_value lives in the enclosing function and not in the
  // lambda.
  const auto arg_or_null = [&](size_t i) -> const Value& {
    const Value* a = node_arg(node, i);
    return a != nullptr ? *a : null_value;
  };

  if (tag == "i") {
    MathBox box = layout_text(cx.fonts, text_arg(node, 0), "math-it", s, cx.ink);
    // Scripts and accents read this flag to allow for the slant of a lone italic letter.
    box.single_italic = char_count(text_arg(node, 0)) == 1;
    return box;
  }
  if (tag == "n" || tag == "o" || tag == "p" || tag == "r") {
    return layout_text(cx.fonts, text_arg(node, 0), "math", s, cx.ink);
  }
  if (tag == "k") return layout_text(cx.fonts, text_arg(node, 0), "math-bf", s, cx.ink);
  if (tag == "t") return layout_text(cx.fonts, text_arg(node, 0), "prose", 0.94f * s, cx.prose_ink);
  if (tag == "s") {
    MathBox box;
    const Value& em = arg_or_null(0);
    const double e = em.is_number() ? em.as_double() : 0.0;
    // The argument is in ems: 0.5 at size 20 is 10 wide. A non-number or non-finite value gives no
    // width.
    box.width = std::isfinite(e) ? static_cast<float>(e) * s : 0.0f;
    return box;
  }
  if (tag == "g") {
    const Value& row = arg_or_null(0);
    return layout_group(cx, row.items(), style);
  }
  if (tag == "f") {
    const Value* third = node_arg(node, 2);
    // Only a numeric 0 as third argument drops the bar; a missing one keeps it.
    const bool no_bar = third != nullptr && third->is_number() && third->as_i64() == 0;
    return layout_fraction(cx, arg_or_null(0), arg_or_null(1), !no_bar, style);
  }
  if (tag == "q") return layout_square_root(cx, node, style);
  if (tag == "^") return layout_scripts(cx, arg_or_null(0), nullptr, node_arg(node, 1), style);
  if (tag == "_") return layout_scripts(cx, arg_or_null(0), node_arg(node, 1), nullptr, style);
  // Despite the tag's spelling, the lowered script comes first and the raised one second.
  if (tag == "^_") return layout_scripts(cx, arg_or_null(0), node_arg(node, 1), node_arg(node, 2), style);
  if (tag == "L") return layout_big_operator(cx, text_arg(node, 0), arg_or_null(1), arg_or_null(2), style);
  if (tag == "a") return layout_accent(cx, text_arg(node, 0), arg_or_null(1), style);
  if (tag == "d") {
    // The contents are argument 2, after both delimiters, and are laid out first because their
    // size decides whether the fence stretches.
    MathBox body = layout_node(cx, arg_or_null(2), style);
    return layout_fenced(cx.fonts, cx.ink, text_arg(node, 0), text_arg(node, 1), std::move(body), s);
  }
  if (tag == "m") {
    const Value* align = node_arg(node, 3);
    const std::string_view a = align != nullptr && align->is_string() ? std::string_view(align->text()) : "c";
    return layout_matrix(cx, arg_or_null(0), text_arg(node, 1), text_arg(node, 2), a, s, style.base);
  }
  return {};
}

MathBox layout_group(const MathContext& cx, const zy::json::Array& children, const MathStyle& style) {
  const float s = style.size;
  // The 0.99 leaves room for float rounding. Script-sized rows outside display style get 0.6 of
  // the operator spacing.
  const bool full_spacing = s >= 0.99f * style.base || style.display;
  MathBox box;
  float x = 0;
  std::string_view prev;  // class of the previous child; empty before the first
  for (size_t i = 0; i < children.size(); ++i) {
    const Value& child = children[i];
    // A skipped child changes neither x nor prev.
    if (!is_node(child)) continue;
    const std::string_view tag = node_tag(child);
    const std::string_view text = text_arg(child, 0);

    if (tag == "o") {
      // A binary symbol with no operand before it is a sign and gets no space: "−x" is tight,
      // while "a−b" at size 20 has 4.4 on each side.
      const bool unary = prev.empty() || prev == "open" || prev == "o" || prev == "p" || prev == "s";
      float f = operator_binary_symbol(text) ? (unary ? 0.0f : 0.22f) : 0.28f;
      f = f * s;
      if (!full_spacing) f = f * 0.6f;
      x += f;
      MathBox run = layout_text(cx.fonts, text, "math", s, cx.ink);
      const float w = run.width;
      place_box(box, std::move(run), x, 0);
      x += w;
      x += f;
      prev = "o";
      continue;
    }

    const bool word = tag == "r" && word_text(text);
    if (word && (prev == "close" || word_neighbour(prev))) x += 0.2f * s;
    MathBox b = layout_node(cx, child, style);
    const float w = b.width;
    place_box(box, std::move(b), x, 0);
    x += w;
    // This looks at the next child's raw tag, so "sin" before an "i" node gets a space but "sin"
    // before an "r" bracket does not.
    if (word && i + 1 < children.size() && word_neighbour(node_tag(children[i + 1]))) x += 0.2f * s;
    if (tag == "p") x += 0.17f * s;

    // Brackets arrive as plain "r" nodes. Reclassing them lets a sign after "(" be unary and a
    // word after ")" be spaced.
    if (tag == "r" && char_count(text) == 1) {
      if (text == "(" || text == "[" || text == "{") {
        prev = "open";
      } else if (text == ")" || text == "]" || text == "}") {
        prev = "close";
      } else {
        prev = "r";
      }
    } else {
      prev = tag;
    }
  }
  box.width = x;
  return box;
}

MathBox layout_fraction(const MathContext& cx, const Value& numerator, const Value& denominator,
                        bool with_bar, const MathStyle& style) {
  const float s = style.size;
  // Display style keeps the parts at full size, but they are laid out with display off, so a
  // fraction nested in them shrinks.
  const float child_size = style.display ? s : style.script_size();
  const MathStyle child_style{child_size, style.base, false};
  MathBox num = layout_node(cx, numerator, child_style);
  MathBox den = layout_node(cx, denominator, child_style);
  const float t = std::fmax(0.055f * s, 1.0f);
  const float g = (style.display ? 0.16f : 0.10f) * s;
  const float p = 0.12f * s;
  const float a = 0.3f * s;
  const float W = 2 * p + std::fmax(num.width, den.width);
  MathBox out;
  const float num_dx = (W - num.width) / 2;
  // The bar is centred a above the baseline, and each part stays g clear of its edge. Outside
  // display at s = 20, a numerator of depth 0.4 goes to -8.95 and a denominator of height 14.8 to
  // 11.35.
  const float num_dy = -(a + t / 2 + g + num.depth);
  const float den_dx = (W - den.width) / 2;
  const float den_dy = g + t / 2 - a + den.height;
  place_box(out, std::move(num), num_dx, num_dy);
  place_box(out, std::move(den), den_dx, den_dy);
  // The bar stops p / 2 short of each side, so the bars of adjacent fractions stay apart.
  if (with_bar) out.items.push_back(BarItem{{p / 2, -a - t / 2}, {W - p / 2, t / 2 - a}});
  out.width = W;
  return out;
}

}  // namespace qd::math
