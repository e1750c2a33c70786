#include "math/formula.h"

#include <charconv>
#include <cmath>

namespace qd::math {

std::string shortest_float_text(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // The shortest digits come in scientific form ("d.ddde±x"); written out without exponent.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  if (ec != std::errc()) return "NaN";
  const std::string_view sci(buf, static_cast<size_t>(end - buf));
  const size_t e = sci.find('e');
  std::string out;
  std::string digits;
  for (char c : sci.substr(0, e)) {
    if (c == '-') out += '-';
    if (c >= '0' && c <= '9') digits += c;
  }
  const int exponent = std::stoi(std::string(sci.substr(e + 1)));
  const int point = exponent + 1;  // digits before the decimal point
  if (point <= 0) {
    out += "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (static_cast<size_t>(point) >= digits.size()) {
    out += digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    out += digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
  }
  return out;
}

MathBox layout_formula(const TextMeasurer& fonts, const Value& node, float size, uint32_t colour) {
  const MathContext cx{fonts, colour, colour};
  return layout_node(cx, node, MathStyle{size, size, true});
}

std::variant<FormulaSize, std::string> typeset_formula(const TextMeasurer& fonts, const Value& node,
                                                       float size) {
  if (auto error = validate_node(node)) return *error;
  const MathBox box = layout_formula(fonts, node, size, kMeasureColour);
  if (!std::isfinite(box.width) || !std::isfinite(box.height) || !std::isfinite(box.depth) ||
      !(box.width > 0)) {
    return "empty or not finite: " + shortest_float_text(box.width) + " x " +
           shortest_float_text(box.height) + "+" + shortest_float_text(box.depth);
  }
  return FormulaSize{box.width, box.height, box.depth};
}

std::vector<FormulaLine> formula_lines(const TextMeasurer& fonts, const Value& node,
                                       float available_width, uint32_t colour) {
  const float avail = std::fmax(available_width, kMinAvailableWidth);
  std::vector<FormulaLine> lines;
  MathBox whole = layout_formula(fonts, node, kFormulaSize, colour);
  if (whole.width <= avail) {
    lines.push_back({std::move(whole), kFormulaSize});
    return lines;
  }

  // Segments between the root group's wide spaces (1 em or more); a wide space that opens
  // a segment is part of it.
  std::vector<Value> segments;
  if (node_tag(node) == "g") {
    zy::json::Array current;
    const Value* row = node_arg(node, 0);
    for (const Value& child : row != nullptr ? row->items() : zy::json::Array{}) {
      const Value* em = node_arg(child, 0);
      const bool wide = node_tag(child) == "s" && em != nullptr && em->is_number() && em->as_double() >= 0.99;
      if (wide && !current.empty()) {
        segments.push_back(group_node(std::move(current)));
        current.clear();
        continue;
      }
      current.push_back(child);
    }
    if (!current.empty()) segments.push_back(group_node(std::move(current)));
  } else {
    segments.push_back(node);
  }

  std::vector<zy::json::Array> line_items;
  float sum = 0;
  for (const Value& segment : segments) {
    const float w = layout_formula(fonts, segment, kFormulaSize, colour).width;
    if (line_items.empty() || !(kFormulaSize + sum + w <= avail)) {
      line_items.emplace_back();
      line_items.back().push_back(segment);
      sum = w;
    } else {
      line_items.back().push_back(Value::array({Value::string("s"), Value::number_text("1.0")}));
      line_items.back().push_back(segment);
      sum += kFormulaSize + w;
    }
  }
  for (zy::json::Array& items : line_items) {
    const Value line = group_node(std::move(items));
    MathBox box = layout_formula(fonts, line, kFormulaSize, colour);
    float size = kFormulaSize;
    if (box.width > avail) {
      size = std::fmax(avail / box.width, 0.7f) * kFormulaSize;
      box = layout_formula(fonts, line, size, colour);
    }
    lines.push_back({std::move(box), size});
  }
  return lines;
}

FormulaLine condition_line(const TextMeasurer& fonts, const Value& node, float available_width,
                           uint32_t colour) {
  const float avail = std::fmax(available_width, kMinAvailableWidth);
  const MathContext cx{fonts, colour, colour};
  float size = kConditionSize;
  MathBox box = layout_node(cx, node, MathStyle{size, size, false});
  if (box.width > avail) {
    size = std::fmax(kConditionSize * avail / box.width, kConditionMinSize);
    box = layout_node(cx, node, MathStyle{size, size, false});
  }
  return {std::move(box), size};
}

}  // namespace qd::math
