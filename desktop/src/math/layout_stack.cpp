// The node kinds that stack or surround other nodes: scripts with primes, big operators
// with limits, accents, fences with drawn delimiters, and matrices.
#include <cmath>
#include <numbers>

#include "math/layout.h"

namespace qd::math {
namespace {

// Builds boxes for nodes that place parts above, below, beside or around others. Parts are laid
// out first, their measured extents then decide the shifts, and place_box merges them into the
// result, whose width is set separately. layout_scripts hands a base tagged "L" to
// layout_big_operator, so its scripts become limits. layout_fenced and layout_matrix measure their
// contents before asking stretched_delimiter for strokes of matching reach. All positions use the
// baseline as y = 0, with y growing downwards.
constexpr float kPi = std::numbers::pi_v<float>;

bool prime_text(std::string_view text) { return text == "′" || text == "″" || text == "‴"; }

// Only an "r" node counts; the same character under another tag is raised like any other script.
bool prime_atom(const Value& node) { return node_tag(node) == "r" && prime_text(text_arg(node, 0)); }

// These operators are drawn larger than other symbols and keep their limits at the side even in
// display style.
bool integral_like(std::string_view op) {
  return op == "∫" || op == "∬" || op == "∭" || op == "∮" || op == "∯";
}

// Profile of a drawn brace across its width: straight at 0.45, curling out to 0.82 at the
// ends and pinching in to 0.08 at the middle, with smoothstep transitions.
float brace_profile(float q) {
  if (q > 0.82f) {
    // e runs from 0 to 1 over the curled part, and the smoothstep is flat at both ends, so the
    // curl joins the straight part without a kink. At q = 0.91, e is 0.5 and the result is 0.635.
    const float e = (q - 0.82f) / 0.18f;
    return 0.45f + 0.37f * e * e * (3 - 2 * e);
  }
  if (q < 0.18f) {
    const float e = (0.18f - q) / 0.18f;
    return 0.45f - 0.37f * e * e * (3 - 2 * e);
  }
  return 0.45f;
}

}  // namespace

// Lays out the base, hangs a leading prime on it, then places what is left of the scripts. Either
// pointer may be null, meaning that script is absent.
MathBox layout_scripts(const MathContext& cx, const Value& base, const Value* lowered,
                       const Value* raised, const MathStyle& style) {
  const Value null_value;
  if (node_tag(base) == "L") {
    return layout_big_operator(cx, text_arg(base, 0), lowered != nullptr ? *lowered : null_value,
                               raised != nullptr ? *raised : null_value, style);
  }
  const float s = style.size;
  MathBox out = layout_node(cx, base, style);
  // The flag is read before it is cleared: the slant still matters for placing scripts here, but
  // the combined box is no longer a single letter.
  bool italic = out.single_italic;
  out.single_italic = false;
  float W0 = out.width;

  // A prime hangs on the base at nearly full size; what follows it in a group is raised as usual.
  Value rest;
  if (raised != nullptr) {
    const Value* prime = nullptr;
    if (prime_atom(*raised)) {
      prime = raised;
    } else if (node_tag(*raised) == "g") {
      const Value* row = node_arg(*raised, 0);
      // Only the first child of a raised group is examined, so a prime later in the row stays an
      // ordinary script.
      if (row != nullptr && row->size() > 0 && prime_atom(row->items()[0])) prime = &row->items()[0];
    }
    if (prime != nullptr) {
      MathBox run = layout_text(cx.fonts, text_arg(*prime, 0), "math", 0.92f * s, cx.ink);
      const float x = W0 + (italic ? 0.17f * s : 0.04f * s);
      const float w = run.width;
      place_box(out, std::move(run), x, -0.06f * s);
      // The scripts now start after the prime, the lowered one included.
      W0 = x + w;
      // When prime differs from raised it was found inside the group's row, so argument 0 is known
      // to exist. A raised row of prime and 2 leaves a group holding only 2.
      if (prime != raised && node_arg(*raised, 0)->size() > 1) {
        const zy::json::Array& row = node_arg(*raised, 0)->items();
        rest = group_node(zy::json::Array(row.begin() + 1, row.end()));
        raised = &rest;
      } else {
        raised = nullptr;
      }
      // The prime now stands between the base and the scripts, so the slant allowance no longer
      // applies.
      italic = false;
      if (raised == nullptr && lowered == nullptr) {
        out.width = W0;
        return out;
      }
    }
  }

  const MathStyle sst = style.script();
  MathBox low;
  MathBox high;
  if (lowered != nullptr) low = layout_node(cx, *lowered, sst);
  if (raised != nullptr) high = layout_node(cx, *raised, sst);

  float m = 0;
  // Raises by at least 0.42s, more for a tall base, and enough to keep the script's lowest edge
  // 0.25s above the baseline. At s = 20, a base of height 10.8 with a script of depth 0.28 gives
  // 8.4.
  if (raised != nullptr) m = fmax3(0.42f * s, out.height - 0.3f * s, high.depth + 0.25f * s);
  float R = 0;
  if (lowered != nullptr) {
    // The last term keeps the top of a tall lowered script no more than 0.55s above the baseline.
    const float R0 = fmax3(0.18f * s, out.depth + 0.06f * s, low.height - 0.55f * s);
    R = R0;
    if (raised != nullptr) {
      const float v = std::fmax(R0, 0.25f * s);
      // The clear space between the raised script's bottom and the lowered script's top. If it is
      // under 0.12s, only the lowered script moves, down by the shortfall. At s = 20, a gap of 1.4
      // adds 1 to v.
      const float gap = (m - high.depth) - (low.height - v);
      R = gap < 0.12f * s ? v + (0.12f * s - gap) : v;
    }
  }

  float extent = 0;
  if (raised != nullptr) {
    // A slanted letter leans right at its top, so only the raised script gets the larger offset.
    const float off = italic ? 0.06f * s : 0.02f * s;
    extent = std::fmax(extent, off + high.width);
    place_box(out, std::move(high), W0 + off, -m);
  }
  if (lowered != nullptr) {
    extent = std::fmax(extent, 0.02f * s + low.width);
    place_box(out, std::move(low), W0 + 0.02f * s, R);
  }
  // Both scripts start beside the base, so the wider one sets the width, not their sum.
  out.width = W0 + extent + 0.04f * s;
  return out;
}

MathBox layout_big_operator(const MathContext& cx, std::string_view op, const Value& lower,
                            const Value& upper, const MathStyle& style) {
  const float s = style.size;
  const MathStyle sst = style.script();
  // A null limit means no limit, and it then takes no part in widths or placement.
  const bool has_lower = !lower.is_null();
  const bool has_upper = !upper.is_null();
  MathBox low;
  MathBox up;
  if (has_lower) low = layout_node(cx, lower, sst);
  if (has_upper) up = layout_node(cx, upper, sst);

  const bool integral = integral_like(op);
  const size_t n = char_count(op);
  MathBox opbox;
  bool above_below;
  // A named operator of two or more characters stays at text size and takes its limits above and
  // below even outside display style.
  if (n >= 2) {
    opbox = layout_text(cx.fonts, op, "math", s, cx.ink);
    above_below = true;
  } else {
    const float l = integral ? (style.display ? 1.75f : 1.25f) : (style.display ? 1.45f : 1.1f);
    MathBox run = layout_text(cx.fonts, op, "math", l * s, cx.ink);
    const float d = (integral ? 0.93f : 0.77f) * l * s;
    const float c = (integral ? 0.26f : 0.25f) * l * s;
    // Shifts the glyph so that its nominal extent is centred 0.3s above the baseline. For a
    // non-integral in display style at s = 20, d is 22.33, c is 7.25 and b is 1.54, giving height
    // 20.79 and depth 8.79.
    const float b = (d - c) / 2 - 0.3f * s;
    const float w = run.width;
    place_box(opbox, std::move(run), 0, b);
    opbox.width = w;
    // Replaces the extents that place_box took from character classes, which do not describe an
    // enlarged symbol.
    opbox.height = d - b;
    opbox.depth = c + b;
    above_below = !integral && style.display;
  }

  MathBox out;
  const float opw = opbox.width;
  const float oph = opbox.height;
  const float opd = opbox.depth;
  if (above_below) {
    // The widest of operator and limits sets the column, and the others are centred in it.
    float M = opw;
    if (has_upper) M = std::fmax(M, up.width);
    if (has_lower) M = std::fmax(M, low.width);
    place_box(out, std::move(opbox), (M - opw) / 2, 0);
    if (has_upper) {
      const float dx = (M - up.width) / 2;
      // Leaves 0.12s between the operator's top and the limit's lowest edge; the lower limit gets
      // the same clearance below.
      const float dy = -(oph + 0.12f * s + up.depth);
      place_box(out, std::move(up), dx, dy);
    }
    if (has_lower) {
      const float dx = (M - low.width) / 2;
      const float dy = opd + 0.12f * s + low.height;
      place_box(out, std::move(low), dx, dy);
    }
    out.width = M + 0.1f * s;
  } else {
    float extent = 0;
    place_box(out, std::move(opbox), 0, 0);
    if (has_upper) {
      extent = std::fmax(extent, up.width);
      const float dy = -(oph - 0.35f * s + std::fmin(up.depth, 0.1f * s));
      place_box(out, std::move(up), opw + (integral ? 0.0f : 0.04f * s), dy);
    }
    if (has_lower) {
      extent = std::fmax(extent, low.width);
      const float dy = 0.5f * low.height + opd - 0.1f * s;
      // The lower limit of an integral is tucked 0.18s back towards the foot of the slanted sign.
      place_box(out, std::move(low), opw - (integral ? 0.18f * s : 0.0f), dy);
    }
    out.width = opw + extent + 0.12f * s;
  }
  return out;
}

MathBox layout_accent(const MathContext& cx, std::string_view name, const Value& body_node,
                      const MathStyle& style) {
  const float s = style.size;
  MathBox out = layout_node(cx, body_node, style);
  // Half the accent's width follows the body but stays between 0.18s and 2s. At s = 20, widths of
  // 4, 10 and 200 give 3.6, 4.5 and 40, so an accent does not span a long body.
  const float hw = std::fmin(std::fmax(0.45f * out.width, 0.18f * s), 2 * s);
  const float o = out.height + 0.1f * s;
  const float r = std::fmax(0.05f * s, 1.0f);
  const float t = 0.08f * s;
  // The centre moves right over a lone italic letter, whose top leans that way.
  const float u = out.width / 2 + (out.single_italic ? 0.08f * s : 0.0f);
  if (name == "hat") {
    out.items.push_back(StrokeItem{{{u - hw, -o}, {u, -o - 0.16f * s}, {u + hw, -o}}, r});
  } else if (name == "bar") {
    out.items.push_back(BarItem{{u - hw, -o - r}, {u + hw, -o}});
  } else if (name == "vec") {
    out.items.push_back(StrokeItem{{{u - hw, -o - t}, {u + hw, -o - t}}, r});
    out.items.push_back(
        StrokeItem{{{u + hw - 0.12f * s, -o - 2 * t}, {u + hw, -o - t}, {u + hw - 0.12f * s, -o}}, r});
  } else if (name == "dot") {
    out.items.push_back(DotItem{{u, -o - 0.06f * s}, 0.055f * s});
  } else if (name == "ddot") {
    out.items.push_back(DotItem{{u - 0.12f * s, -o - 0.06f * s}, 0.055f * s});
    out.items.push_back(DotItem{{u + 0.12f * s, -o - 0.06f * s}, 0.055f * s});
  } else if (name == "ring") {
    out.items.push_back(RingItem{{u, -o - 0.09f * s}, t, 0.8f * r});
  } else {
    // Any name not matched above gets the wave: one full sine period in 12 segments, rising first
    // because y grows downwards.
    StrokeItem wave{{}, r};
    for (int i = 0; i <= 12; ++i) {
      const float x = u - hw + 2 * hw * static_cast<float>(i) / 12;
      const float y = -o - t - 0.06f * s * std::sin(2 * kPi * static_cast<float>(i) / 12);
      wave.points.push_back({x, y});
    }
    out.items.push_back(std::move(wave));
  }
  // The marks were pushed directly, so room for them is added here, the same for every accent. The
  // width stays that of the body.
  out.height = out.height + 0.32f * s;
  out.single_italic = false;
  return out;
}

MathBox layout_fenced(const TextMeasurer& fonts, uint32_t ink, std::string_view open,
                      std::string_view close, MathBox body, float size) {
  const float s = size;
  // At s = 20 the limit is 23, so a line of text with tall and deep letters, 19.2 in all, keeps
  // ordinary glyphs.
  const bool stretch = body.height + body.depth > 1.15f * s;
  const auto delimiter = [&](std::string_view text) {
    // An absent delimiter still leaves a sliver of space, so one-sided fences work.
    if (text.empty()) {
      MathBox empty;
      empty.width = 0.05f * s;
      return empty;
    }
    if (stretch) {
      // The floors equal the height and depth of tall and deep text, so a delimiter never gets
      // shorter than that on either side; 0.08s more lets it overshoot the body.
      return stretched_delimiter(fonts, ink, text, std::fmax(body.height, 0.74f * s) + 0.08f * s,
                                 std::fmax(body.depth, 0.22f * s) + 0.08f * s, s);
    }
    return layout_text(fonts, text, "math", s, ink);
  };
  MathBox left = delimiter(open);
  MathBox right = delimiter(close);
  const float gap = (stretch ? 0.10f : 0.04f) * s;
  MathBox out;
  float x = 0;
  const float lw = left.width;
  place_box(out, std::move(left), x, 0);
  x += lw + gap;
  const float bw = body.width;
  place_box(out, std::move(body), x, 0);
  x += bw + gap;
  const float rw = right.width;
  place_box(out, std::move(right), x, 0);
  out.width = x + rw;
  return out;
}

// Draws a delimiter from top above the baseline to bottom below it. Width and pen thickness depend
// on size alone, so a tall delimiter does not get wider or heavier. The two reaches must add up to
// more than zero, since the brace divides by half their sum.
MathBox stretched_delimiter(const TextMeasurer& fonts, uint32_t ink, std::string_view delimiter,
                            float top, float bottom, float size) {
  const float z = size;
  const float w = 0.45f * z;
  const float k = std::fmax(0.075f * z, 1.3f);
  const float b = top;
  const float c = bottom;
  const float H = b + c;
  // The vertical middle as a y coordinate: top 30 and bottom 10 give -10, which is above the
  // baseline.
  const float mid = (c - b) / 2;
  MathBox out;
  out.width = w;
  out.height = b;
  out.depth = c;
  const auto stroke = [&](std::vector<Point> points) { out.items.push_back(StrokeItem{std::move(points), k}); };
  const auto arc = [&](float x0, float sign) {
    std::vector<Point> pts;
    for (int i = 0; i <= 16; ++i) {
      const float fi = static_cast<float>(i);
      // Half a sine wave, so both ends sit at x0 and the bulge is greatest halfway down. The sign
      // picks the side: -1 bulges left for "(".
      pts.push_back({x0 + sign * 0.45f * w * std::sin(kPi * fi / 16), -b + H * fi / 16});
    }
    stroke(std::move(pts));
  };
  const auto brace = [&](bool left) {
    std::vector<Point> pts;
    for (int i = 0; i <= 48; ++i) {
      const float y = -b + H * static_cast<float>(i) / 48;
      // Distance from the middle, 0 there and 1 at either end; the cap absorbs rounding at the
      // tips.
      const float q = std::fmin(std::fabs(y - mid) / (H / 2), 1.0f);
      const float f = brace_profile(q);
      // The right brace is the left one mirrored across the width.
      pts.push_back({(left ? f : 1 - f) * w, y});
    }
    stroke(std::move(pts));
  };
  if (delimiter == "(") {
    arc(0.7f * w, -1);
  } else if (delimiter == ")") {
    arc(0.3f * w, 1);
  } else if (delimiter == "[") {
    stroke({{0.8f * w, -b}, {0.35f * w, -b}, {0.35f * w, c}, {0.8f * w, c}});
  } else if (delimiter == "]") {
    stroke({{0.2f * w, -b}, {0.65f * w, -b}, {0.65f * w, c}, {0.2f * w, c}});
  } else if (delimiter == "⌈") {
    stroke({{0.8f * w, -b}, {0.35f * w, -b}, {0.35f * w, c}});
  } else if (delimiter == "⌉") {
    stroke({{0.2f * w, -b}, {0.65f * w, -b}, {0.65f * w, c}});
  } else if (delimiter == "⌊") {
    stroke({{0.35f * w, -b}, {0.35f * w, c}, {0.8f * w, c}});
  } else if (delimiter == "⌋") {
    stroke({{0.65f * w, -b}, {0.65f * w, c}, {0.2f * w, c}});
  } else if (delimiter == "|") {
    stroke({{0.5f * w, -b}, {0.5f * w, c}});
  } else if (delimiter == "‖") {
    stroke({{0.35f * w, -b}, {0.35f * w, c}});
    stroke({{0.65f * w, -b}, {0.65f * w, c}});
  } else if (delimiter == "⟨") {
    stroke({{0.8f * w, -b}, {0.25f * w, mid}, {0.8f * w, c}});
  } else if (delimiter == "⟩") {
    stroke({{0.2f * w, -b}, {0.75f * w, mid}, {0.2f * w, c}});
  } else if (delimiter == "{") {
    brace(true);
  } else if (delimiter == "}") {
    brace(false);
  } else {
    // A delimiter without a drawn shape falls back to its glyph at normal size, with the glyph's
    // own extents instead of top and bottom.
    return layout_text(fonts, delimiter, "math", z, ink);
  }
  return out;
}

// Works in two passes: all cells are laid out and measured first, because column widths and row
// heights depend on every cell, and only then placed.
MathBox layout_matrix(const MathContext& cx, const Value& rows, std::string_view open,
                      std::string_view close, std::string_view align, float size, float base) {
  const float s = size;
  const MathStyle cell_style{s, base, false};
  std::vector<std::vector<MathBox>> cells;
  for (const Value& row : rows.items()) {
    std::vector<MathBox>& out_row = cells.emplace_back();
    for (const Value& cell : row.items()) out_row.push_back(layout_node(cx, cell, cell_style));
  }
  // Rows may differ in length. The longest sets the column count, and shorter rows leave their
  // last columns blank.
  size_t columns = 0;
  for (const auto& row : cells) columns = std::max(columns, row.size());
  std::vector<float> colw(columns, 0.0f);
  std::vector<float> h(cells.size());
  std::vector<float> d(cells.size());
  float T = 0;
  for (size_t r = 0; r < cells.size(); ++r) {
    // Minimum row extents, so an empty row still takes up a line.
    h[r] = 0.7f * s;
    d[r] = 0.2f * s;
    for (size_t j = 0; j < cells[r].size(); ++j) {
      colw[j] = std::fmax(colw[j], cells[r][j].width);
      h[r] = std::fmax(h[r], cells[r][j].height);
      d[r] = std::fmax(d[r], cells[r][j].depth);
    }
    T += h[r] + d[r];
  }
  // The size check also keeps the unsigned subtraction from wrapping when there are no rows.
  if (cells.size() >= 2) T += 0.28f * s * static_cast<float>(cells.size() - 1);
  // Centres the block 0.3s above the baseline, level with a fraction bar. Two minimum rows at s =
  // 20 give T = 41.6 and top = 26.8, leaving 14.8 below.
  const float top = 0.3f * s + T / 2;

  const auto gap_after = [&](size_t j) {
    if (align == "l") return s;
    if (align == "rl") return j % 2 == 0 ? s : 0.0f;
    return 0.8f * s;
  };
  std::vector<float> xs(columns, 0.0f);
  float width = 0;
  for (size_t j = 0; j < columns; ++j) {
    xs[j] = width;
    width += colw[j];
    if (j + 1 < columns) width += gap_after(j);
  }

  MathBox grid;
  float y = -top;
  for (size_t r = 0; r < cells.size(); ++r) {
    // y is the row's top edge, so adding the row's height gives the baseline shared by its cells.
    const float baseline = y + h[r];
    for (size_t j = 0; j < cells[r].size(); ++j) {
      MathBox& cell = cells[r][j];
      float offset;
      if (align == "l") {
        offset = 0;
      } else if (align == "rl") {
        // Even columns are set flush right and odd ones flush left: a cell 12 wide in an even
        // column 30 wide moves right by 18.
        offset = j % 2 == 0 ? colw[j] - cell.width : 0.0f;
      } else {
        offset = (colw[j] - cell.width) / 2;
      }
      place_box(grid, std::move(cell), xs[j] + offset, baseline);
    }
    y += h[r] + d[r] + 0.28f * s;
  }
  grid.width = width;
  // place_box recorded only what the cells reach. The planned block can be larger when rows were
  // padded to their minimum, and the delimiters must cover it.
  grid.height = std::fmax(top, grid.height);
  grid.depth = std::fmax(T - top, grid.depth);
  // Without delimiters the grid is returned bare, with no side padding.
  if (open.empty() && close.empty()) return grid;

  const float dtop = grid.height + 0.06f * s;
  const float dbottom = grid.depth + 0.06f * s;
  MathBox out;
  float x = 0;
  if (!open.empty()) {
    MathBox left = stretched_delimiter(cx.fonts, cx.ink, open, dtop, dbottom, s);
    x = left.width;
    place_box(out, std::move(left), 0, 0);
  }
  // With at least one delimiter, the padding goes on both sides, even where the other delimiter is
  // absent.
  x += 0.18f * s;
  const float gw = grid.width;
  place_box(out, std::move(grid), x, 0);
  x += gw + 0.18f * s;
  if (!close.empty()) {
    MathBox right = stretched_delimiter(cx.fonts, cx.ink, close, dtop, dbottom, s);
    const float rw = right.width;
    place_box(out, std::move(right), x, 0);
    x += rw;
  }
  out.width = x;
  return out;
}

}  // namespace qd::math
