// Geometry of the layout routines, measured with a fake whose characters all advance half
// their size and whose baseline lies 0.8 × size below the line's top.
#include <gtest/gtest.h>

#include <cmath>

#include "math/formula.h"
#include "math/layout.h"
#include "math/testing/fake_measurer.h"

namespace qd::math {
namespace {

constexpr uint32_t kInk = 0x11223344u;
constexpr uint32_t kProse = 0x55667788u;

Value parse(std::string_view text) {
  auto r = zy::json::parse(text);
  EXPECT_TRUE(r.ok()) << text;
  return r.ok() ? *r.value : Value();
}

struct Laid {
  MathBox box;
};

MathBox lay(std::string_view tree, float size, float base, bool display,
            const TextMeasurer& fonts = testing::FakeMeasurer()) {
  const Value node = parse(tree);
  EXPECT_FALSE(validate_node(node).has_value()) << tree;
  const MathContext cx{fonts, kInk, kProse};
  return layout_node(cx, node, MathStyle{size, base, display});
}

// Copies of the items of one kind, in drawing order.
template <class T>
std::vector<T> items_of(const MathBox& box) {
  std::vector<T> out;
  for (const MathItem& item : box.items) {
    if (const auto* t = std::get_if<T>(&item)) out.push_back(*t);
  }
  return out;
}
std::vector<TextItem> texts(const MathBox& box) { return items_of<TextItem>(box); }

// For positions that subtract nearly equal lengths, where the last bits depend on order.
#define EXPECT_POS(a, b) EXPECT_NEAR(a, b, 1e-4f)

// x of a text item's left end and y of its baseline.
Point origin_of(const TextItem& t) { return {t.pos.x, t.pos.y + 0.8f * t.line->size}; }

TEST(FormulaLayout, TextAtomsTakeMetricsFromCharacterClasses) {
  struct Case {
    const char* tree;
    const char* family;
    float size;  // of the run, for a node at 20
    float height, depth;
    bool single_italic;
  };
  const Case cases[] = {
      {R"(["i", "x"])", "math-it", 20, 0.54f * 20, 0.02f * 20, true},
      {R"(["i", "xy"])", "math-it", 20, 0.54f * 20, 0.22f * 20, false},
      {R"(["i", "σ"])", "math-it", 20, 0.54f * 20, 0.02f * 20, true},
      {R"(["i", "a"])", "math-it", 20, 0.54f * 20, 0.02f * 20, true},
      {R"(["i", ""])", "math-it", 20, 0.54f * 20, 0.02f * 20, false},
      {R"(["n", "2"])", "math", 20, 0.74f * 20, 0.02f * 20, false},
      {R"(["r", "("])", "math", 20, 0.74f * 20, 0.22f * 20, false},
      {R"(["r", "Δ"])", "math", 20, 0.74f * 20, 0.02f * 20, false},
      {R"(["r", "ℓ"])", "math", 20, 0.74f * 20, 0.02f * 20, false},
      {R"(["i", "ρ"])", "math-it", 20, 0.54f * 20, 0.22f * 20, true},
      {R"(["k", "h"])", "math-bf", 20, 0.74f * 20, 0.02f * 20, false},
      {R"(["t", " when given"])", "prose", 0.94f * 20, 0.74f * (0.94f * 20), 0.22f * (0.94f * 20), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tree);
    const MathBox box = lay(c.tree, 20, 20, true);
    ASSERT_EQ(box.items.size(), 1u);
    const TextItem t = texts(box)[0];
    EXPECT_EQ(t.line->family, c.family);
    EXPECT_EQ(t.line->size, c.size);
    EXPECT_EQ(t.line->colour, std::string_view(c.family) == "prose" ? kProse : kInk);
    EXPECT_EQ(box.width, t.line->width);
    EXPECT_EQ(box.height, c.height);
    EXPECT_EQ(box.depth, c.depth);
    EXPECT_EQ(box.single_italic, c.single_italic);
    // The run's baseline lies on the box's baseline.
    EXPECT_EQ(t.pos.x, 0.0f);
    // An empty run has no glyph to take the baseline from.
    EXPECT_EQ(t.pos.y, t.line->text.empty() ? -0.93f * 20 : -0.8f * c.size);
  }
}

TEST(FormulaLayout, GroupSpacesOperatorsWordsAndPunctuation) {
  // Left ends of the text runs of a group at size 20 (each character 10 wide at 20).
  struct Case {
    const char* tree;
    float size, base;
    bool display;
    std::vector<float> xs;
    float width;
  };
  const float s = 20;
  const float sup = 0.71f * 20;  // a script size inside a formula of 20
  const Case cases[] = {
      {R"(["g", [["i", "a"], ["o", "="], ["i", "b"]]])", s, s, true,
       {0, 10 + 0.28f * s, 10 + 0.28f * s + 10 + 0.28f * s}, 30 + 2 * 0.28f * s},
      {R"(["g", [["o", "−"], ["i", "x"]]])", s, s, true, {0, 10}, 20},
      {R"(["g", [["i", "a"], ["o", "−"], ["i", "b"]]])", s, s, true,
       {0, 10 + 0.22f * s, 10 + 0.22f * s + 10 + 0.22f * s}, 30 + 2 * 0.22f * s},
      // In a script the same minus gets 0.6 of its side space.
      {R"(["g", [["i", "a"], ["o", "−"], ["i", "b"]]])", sup, s, false,
       {0, sup / 2 + 0.22f * sup * 0.6f, sup / 2 + 2 * 0.22f * sup * 0.6f + sup / 2}, 0},
      // After "(" the minus is unary; a unary "=" still gets its side space.
      {R"J(["g", [["r", "("], ["o", "−"], ["i", "x"], ["r", ")"]]])J", s, s, true, {0, 10, 20, 30}, 40},
      {R"(["g", [["o", "="], ["i", "x"]]])", s, s, true, {0.28f * s, 10 + 2 * 0.28f * s}, 20 + 2 * 0.28f * s},
      {R"(["g", [["i", "x"], ["o", "≤"], ["o", "−"], ["i", "y"]]])", s, s, true,
       {0, 10 + 0.28f * s, 20 + 2 * 0.28f * s, 30 + 2 * 0.28f * s}, 40 + 2 * 0.28f * s},
      {R"(["g", [["i", "x"], ["r", "ln"], ["i", "y"]]])", s, s, true, {0, 10 + 0.2f * s, 30 + 0.4f * s},
       40 + 0.4f * s},
      {R"(["g", [["o", "="], ["r", "ln"]]])", s, s, true, {0.28f * s, 10 + 2 * 0.28f * s}, 30 + 2 * 0.28f * s},
      // A word before a prose run or punctuation gets no space after it.
      {R"(["g", [["r", "ln"], ["p", ","]]])", s, s, true, {0, 20}, 30 + 0.17f * s},
      {R"(["g", [["i", "x"], ["p", ","], ["i", "y"]]])", s, s, true, {0, 10, 20 + 0.17f * s}, 30 + 0.17f * s},
      // A single upright letter and "Δ" are not words.
      {R"(["g", [["i", "x"], ["r", "Δ"], ["i", "y"]]])", s, s, true, {0, 10, 20}, 30},
      // A space before a binary operator makes it unary.
      {R"(["g", [["i", "x"], ["s", 1], ["o", "+"], ["i", "y"]]])", s, s, true, {0, 30, 40}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tree);
    const MathBox box = lay(c.tree, c.size, c.base, c.display);
    const auto runs = texts(box);
    ASSERT_EQ(runs.size(), c.xs.size());
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_FLOAT_EQ(runs[i].pos.x, c.xs[i]) << i;
    if (c.width > 0) {
      EXPECT_FLOAT_EQ(box.width, c.width);
    }
  }
}

TEST(FormulaLayout, FractionsInDisplayAndInScripts) {
  const float s = 20;
  {
    const MathBox box = lay(R"(["f", ["n", "1"], ["n", "22"]])", s, s, true);
    const auto runs = texts(box);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].line->size, s);
    EXPECT_EQ(runs[1].line->size, s);
    const float t = std::fmax(0.055f * s, 1.0f), g = 0.16f * s, p = 0.12f * s, a = 0.3f * s;
    const float W = 2 * p + 20;
    EXPECT_FLOAT_EQ(box.width, W);
    EXPECT_FLOAT_EQ(origin_of(runs[0]).x, (W - 10) / 2);
    EXPECT_FLOAT_EQ(origin_of(runs[0]).y, -(a + t / 2 + g + 0.02f * s));
    EXPECT_FLOAT_EQ(origin_of(runs[1]).x, p);
    EXPECT_FLOAT_EQ(origin_of(runs[1]).y, g + t / 2 - a + 0.74f * s);
    const auto bars = items_of<BarItem>(box);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_FLOAT_EQ(bars[0].min.x, p / 2);
    EXPECT_FLOAT_EQ(bars[0].min.y, -a - t / 2);
    EXPECT_FLOAT_EQ(bars[0].max.x, W - p / 2);
    EXPECT_FLOAT_EQ(bars[0].max.y, t / 2 - a);
    EXPECT_FLOAT_EQ(box.height, a + t / 2 + g + 0.02f * s + 0.74f * s);
    EXPECT_FLOAT_EQ(box.depth, g + t / 2 - a + 0.74f * s + 0.02f * s);
  }
  {
    // Inside a superscript's group: script size and the narrow gap.
    const MathBox box = lay(R"(["^", ["i", "e"], ["g", [["f", ["n", "1"], ["n", "2"]]]]])", s, s, true);
    const auto runs = texts(box);
    ASSERT_EQ(runs.size(), 3u);
    const float k = 0.71f * s;       // the exponent's size
    const float c = 0.5f * s;        // its fraction's parts: the script size, floored at half
    EXPECT_FLOAT_EQ(runs[1].line->size, std::fmax(0.71f * k, c));
    const float t = std::fmax(0.055f * k, 1.0f), g = 0.10f * k, a = 0.3f * k;
    EXPECT_FLOAT_EQ(origin_of(runs[2]).y - origin_of(runs[1]).y,
                    (g + t / 2 - a + 0.74f * runs[2].line->size) + (a + t / 2 + g + 0.02f * runs[1].line->size));
  }
  const char* bars[][2] = {{R"(["f", ["n", "1"], ["n", "2"], 0])", "0"},
                           {R"(["f", ["n", "1"], ["n", "2"], 1])", "1"},
                           {R"(["f", ["n", "1"], ["n", "2"], 0.0])", "1"},
                           {R"(["f", ["n", "1"], ["n", "2"], "x"])", "1"},
                           {R"(["f", ["n", "1"], ["n", "2"]])", "1"}};
  for (const auto& [tree, count] : bars) {
    SCOPED_TRACE(tree);
    EXPECT_EQ(items_of<BarItem>(lay(tree, s, s, true)).size(), static_cast<size_t>(count[0] - '0'));
  }
}

TEST(FormulaLayout, SpacesAndSquareRoots) {
  EXPECT_EQ(lay(R"(["s", 1])", 21, 21, true).width, 21.0f);
  EXPECT_EQ(lay(R"(["s", 0.25])", 20, 20, true).width, 5.0f);
  const float s = 20;
  {
    const MathBox box = lay(R"(["q", ["n", "2"]])", s, s, true);
    const float u = 0.62f * s, D = 0.74f * s + 0.16f * s, v = 0.02f * s + 0.04f * s;
    const auto strokes = items_of<StrokeItem>(box);
    ASSERT_EQ(strokes.size(), 1u);
    const std::vector<Point> want = {
        {0, -0.3f * D}, {0.18f * u, -0.4f * D}, {0.48f * u, v}, {u, -D}, {u + 10 + 0.1f * s, -D}};
    ASSERT_EQ(strokes[0].points.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_FLOAT_EQ(strokes[0].points[i].x, want[i].x) << i;
      EXPECT_FLOAT_EQ(strokes[0].points[i].y, want[i].y) << i;
    }
    EXPECT_EQ(strokes[0].width, std::fmax(0.06f * s, 1.0f));
    EXPECT_FLOAT_EQ(texts(box)[0].pos.x, u + 0.05f * s);
    EXPECT_FLOAT_EQ(box.width, u + 10 + 0.16f * s);
    EXPECT_FLOAT_EQ(box.height, D + 0.06f * s);
    EXPECT_FLOAT_EQ(box.depth, v);
  }
  {
    // A wide index shifts the sign right by its width less 0.35 of the sign.
    const MathBox box = lay(R"(["q", ["n", "2"], ["n", "345"]])", s, s, true);
    const float k = std::fmax(0.71f * (0.71f * s), 0.5f * s);
    const float G = 3 * k / 2 - 0.35f * 0.62f * s;
    const auto runs = texts(box);
    EXPECT_EQ(runs[0].line->size, k);
    EXPECT_FLOAT_EQ(items_of<StrokeItem>(box)[0].points[0].x, G);
    EXPECT_FLOAT_EQ(box.width, G + 0.62f * s + 10 + 0.16f * s);
    // A narrow one never shifts it left.
    const MathBox narrow = lay(R"(["q", ["n", "2"], ["s", 0.2]])", s, s, true);
    EXPECT_EQ(items_of<StrokeItem>(narrow)[0].points[0].x, 0.0f);
  }
}

TEST(FormulaLayout, ScriptSizesShrinkByLevelDownToHalfTheFormula) {
  const char* tree = R"(["^", ["i", "a"], ["^", ["i", "b"], ["^", ["i", "c"], ["^", ["i", "d"], ["i", "e"]]]]])";
  struct Case {
    float size;
    std::vector<float> sizes;
  };
  const Case cases[] = {{21.0f, {21.0f, 14.91f, 10.5861f, 10.5f, 10.5f}},
                        {15.5f, {15.5f, 11.005f, 7.81355f, 7.75f, 7.75f}}};
  for (const Case& c : cases) {
    const auto runs = texts(lay(tree, c.size, c.size, true));
    ASSERT_EQ(runs.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(runs[i].line->size, c.sizes[i]) << c.size << " level " << i;
  }
}

TEST(FormulaLayout, ScriptsRaiseAndDropBesideTheBase) {
  const float s = 21;
  {
    const MathBox box = lay(R"(["^", ["i", "x"], ["n", "2"]])", s, s, true);
    const auto runs = texts(box);
    const float k = 14.91f;
    const float m = std::fmax(std::fmax(0.42f * s, 0.54f * s - 0.3f * s), 0.02f * k + 0.25f * s);
    EXPECT_FLOAT_EQ(origin_of(runs[1]).y, -m);
    EXPECT_FLOAT_EQ(origin_of(runs[1]).x, 10.5f + 0.06f * s);  // italic base
    EXPECT_FLOAT_EQ(box.width, 10.5f + 0.06f * s + k / 2 + 0.04f * s);
  }
  {
    const MathBox box = lay(R"(["^", ["n", "2"], ["n", "2"]])", s, s, true);
    EXPECT_FLOAT_EQ(origin_of(texts(box)[1]).x, 10.5f + 0.02f * s);
  }
  {
    // Both scripts: the lowered one drops until 0.12 s separates them.
    const MathBox box = lay(R"(["^_", ["i", "x"], ["n", "1"], ["n", "2"]])", s, s, true);
    const auto runs = texts(box);
    ASSERT_EQ(runs.size(), 3u);  // base, raised, lowered
    const float k = 14.91f;
    const float m = 0.42f * s;
    const float R0 = std::fmax(std::fmax(0.18f * s, 0.02f * s + 0.06f * s), 0.74f * k - 0.55f * s);
    const float v = std::fmax(R0, 0.25f * s);
    const float gap = (m - 0.02f * k) - (0.74f * k - v);
    const float R = gap < 0.12f * s ? v + (0.12f * s - gap) : v;
    EXPECT_FLOAT_EQ(origin_of(runs[1]).y, -m);
    EXPECT_FLOAT_EQ(origin_of(runs[2]).y, R);
    EXPECT_FLOAT_EQ(origin_of(runs[2]).x, 10.5f + 0.02f * s);
  }
}

TEST(FormulaLayout, PrimesHangOnTheBase) {
  const float s = 20;
  {
    const MathBox box = lay(R"(["^", ["i", "n"], ["r", "′"]])", s, s, true);
    const auto runs = texts(box);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].line->size, 0.92f * s);
    EXPECT_FLOAT_EQ(origin_of(runs[1]).x, 10 + 0.17f * s);
    EXPECT_FLOAT_EQ(origin_of(runs[1]).y, -0.06f * s);
    EXPECT_FLOAT_EQ(box.width, 10 + 0.17f * s + 0.46f * s);  // no trailing space
  }
  {
    const MathBox box = lay(R"(["^", ["i", "f"], ["g", [["r", "′"], ["n", "2"]]]])", s, s, true);
    const auto runs = texts(box);
    ASSERT_EQ(runs.size(), 3u);
    const float after_prime = 10 + 0.17f * s + 0.46f * s;
    EXPECT_FLOAT_EQ(origin_of(runs[2]).x, after_prime + 0.02f * s);
    EXPECT_EQ(runs[2].line->size, 0.71f * s);
    EXPECT_FLOAT_EQ(box.width, after_prime + 0.02f * s + 0.71f * s / 2 + 0.04f * s);
  }
  {
    // Two primes in one text are an ordinary superscript.
    const auto runs = texts(lay(R"(["^", ["i", "x"], ["r", "′′"]])", s, s, true));
    EXPECT_EQ(runs[1].line->size, 0.71f * s);
  }
  {
    // A prime with a subscript: the subscript follows the prime.
    const auto runs = texts(lay(R"(["^_", ["i", "x"], ["n", "0"], ["r", "″"]])", s, s, true));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FLOAT_EQ(origin_of(runs[2]).x, 10 + 0.17f * s + 0.46f * s + 0.02f * s);
  }
}

TEST(FormulaLayout, BigOperatorsTakeLimitsAboveOrBeside) {
  const float s = 20;
  const char* sum = R"(["^_", ["L", "∑", null, null], ["i", "i"], ["i", "n"]])";
  {
    const MathBox box = lay(sum, s, s, true);
    const auto runs = texts(box);
    ASSERT_EQ(runs.size(), 3u);  // operator, upper, lower
    const float l = 1.45f;
    EXPECT_EQ(runs[0].line->size, l * s);
    const float d = 0.77f * l * s, c = 0.25f * l * s, b = (d - c) / 2 - 0.3f * s;
    EXPECT_POS(origin_of(runs[0]).y, b);
    const float W = l * s / 2;  // the operator is the widest
    const float k = 0.71f * s;
    EXPECT_FLOAT_EQ(origin_of(runs[1]).x, (W - k / 2) / 2);
    EXPECT_FLOAT_EQ(origin_of(runs[1]).y, -((d - b) + 0.12f * s + 0.02f * k));
    EXPECT_FLOAT_EQ(origin_of(runs[2]).y, (c + b) + 0.12f * s + 0.54f * k);
    EXPECT_FLOAT_EQ(box.width, W + 0.1f * s);
  }
  {
    const MathBox box = lay(sum, s, s, false);
    const auto runs = texts(box);
    const float l = 1.1f;
    EXPECT_EQ(runs[0].line->size, l * s);
    const float opw = l * s / 2;
    EXPECT_FLOAT_EQ(origin_of(runs[1]).x, opw + 0.04f * s);
    EXPECT_FLOAT_EQ(origin_of(runs[2]).x, opw);
  }
  {
    const MathBox box = lay(R"(["L", "∫", ["n", "0"], ["n", "1"]])", s, s, true);
    const auto runs = texts(box);
    const float l = 1.75f, opw = l * s / 2, k = 0.71f * s;
    const float d = 0.93f * l * s, c = 0.26f * l * s, b = (d - c) / 2 - 0.3f * s;
    EXPECT_FLOAT_EQ(origin_of(runs[1]).x, opw);
    EXPECT_FLOAT_EQ(origin_of(runs[1]).y, -((d - b) - 0.35f * s + 0.02f * k));
    EXPECT_FLOAT_EQ(origin_of(runs[2]).x, opw - 0.18f * s);
    EXPECT_FLOAT_EQ(origin_of(runs[2]).y, 0.5f * 0.74f * k + (c + b) - 0.1f * s);
    EXPECT_FLOAT_EQ(box.width, opw + k / 2 + 0.12f * s);
  }
  {
    const MathBox box = lay(R"(["L", "max", ["i", "x"], null])", s, s, false);
    const auto runs = texts(box);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].line->size, s);
    const float k = 0.71f * s;
    EXPECT_FLOAT_EQ(origin_of(runs[1]).x, (30 - k / 2) / 2);
    EXPECT_FLOAT_EQ(origin_of(runs[1]).y, 0.02f * s + 0.12f * s + 0.54f * k);
    EXPECT_FLOAT_EQ(box.width, 30 + 0.1f * s);
  }
}

TEST(FormulaLayout, Accents) {
  {
    // A digit 4.2 wide: the bar keeps its minimum width of 0.36 s.
    const MathBox box = lay(R"(["a", "bar", ["n", "3"]])", 21, 21, true, testing::FakeMeasurer(1, 5));
    const auto bars = items_of<BarItem>(box);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_POS(bars[0].max.y - bars[0].min.y, 1.05f);
    EXPECT_POS(bars[0].max.x - bars[0].min.x, 7.56f);
    EXPECT_POS((bars[0].max.x + bars[0].min.x) / 2, 4.2f / 2);  // centred over the digit
    EXPECT_FLOAT_EQ(bars[0].max.y, -(0.74f * 21 + 0.1f * 21));
    EXPECT_POS(box.height - 0.74f * 21, 6.72f);
    EXPECT_EQ(box.width, 4.2f);
    EXPECT_EQ(box.depth, 0.02f * 21);
    // A wide body: the bar covers 0.9 of it.
    const auto wide = items_of<BarItem>(lay(R"(["a", "bar", ["n", "12345"]])", 21, 21, true));
    EXPECT_FLOAT_EQ(wide[0].max.x - wide[0].min.x, 0.9f * 52.5f);
  }
  const float s = 20;
  for (const char* tree : {R"(["a", "tilde", ["i", "x"]])", R"(["a", "", ["i", "x"]])"}) {
    const auto strokes = items_of<StrokeItem>(lay(tree, s, s, true));
    ASSERT_EQ(strokes.size(), 1u) << tree;
    ASSERT_EQ(strokes[0].points.size(), 13u);
    const float u = 5 + 0.08f * s, hw = 0.45f * 10, o = 0.54f * s + 0.1f * s;
    EXPECT_FLOAT_EQ(strokes[0].points[0].x, u - hw);
    EXPECT_FLOAT_EQ(strokes[0].points[12].x, u + hw);
    EXPECT_FLOAT_EQ(strokes[0].points[3].y, -o - 0.08f * s - 0.06f * s);
  }
  {
    const MathBox box = lay(R"(["a", "ddot", ["i", "x"]])", s, s, true);
    const auto dots = items_of<DotItem>(box);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_FLOAT_EQ(dots[0].centre.x, 5 + 0.08f * s - 0.12f * s);
    EXPECT_FLOAT_EQ(dots[1].radius, 0.055f * s);
    EXPECT_FALSE(box.single_italic);
  }
  {
    const auto rings = items_of<RingItem>(lay(R"(["a", "ring", ["r", "A"]])", s, s, true));
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_FLOAT_EQ(rings[0].centre.y, -(0.74f * s + 0.1f * s) - 0.09f * s);
    EXPECT_FLOAT_EQ(rings[0].width, 0.8f * std::fmax(0.05f * s, 1.0f));
  }
  {
    const auto strokes = items_of<StrokeItem>(lay(R"(["a", "vec", ["i", "v"]])", s, s, true));
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[1].points.size(), 3u);
    const auto hat = items_of<StrokeItem>(lay(R"(["a", "hat", ["i", "v"]])", s, s, true));
    ASSERT_EQ(hat.size(), 1u);
    EXPECT_FLOAT_EQ(hat[0].points[1].y, -(0.54f * s + 0.1f * s) - 0.16f * s);
  }
}

TEST(FormulaLayout, FencesKeepGlyphsOrStretchDrawnDelimiters) {
  const float s = 20;
  {
    const MathBox box = lay(R"J(["d", "(", ")", ["i", "x"]])J", s, s, true);
    const auto runs = texts(box);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].line->text, "(");
    EXPECT_FLOAT_EQ(runs[1].pos.x, 10 + 0.04f * s);
    EXPECT_FLOAT_EQ(runs[2].pos.x, 20 + 0.08f * s);
    EXPECT_FLOAT_EQ(box.width, 30 + 0.08f * s);
    EXPECT_TRUE(items_of<StrokeItem>(box).empty());
  }
  {
    const MathBox box = lay(R"J(["d", "(", ")", ["f", ["i", "a"], ["i", "b"]]])J", s, s, true);
    const auto strokes = items_of<StrokeItem>(box);
    ASSERT_EQ(strokes.size(), 2u);
    ASSERT_EQ(strokes[0].points.size(), 17u);
    const float w = 0.45f * s;
    EXPECT_FLOAT_EQ(strokes[0].points[0].x, 0.7f * w);
    EXPECT_FLOAT_EQ(strokes[0].points[8].x, 0.7f * w - 0.45f * w);
    EXPECT_EQ(strokes[0].width, std::fmax(0.075f * s, 1.3f));
    const auto runs = texts(box);
    const float frac_w = 2 * 0.12f * s + 10;
    EXPECT_FLOAT_EQ(box.width, w + 0.1f * s + frac_w + 0.1f * s + w);
    EXPECT_FLOAT_EQ(runs[0].pos.x, w + 0.1f * s + 0.12f * s);
  }
  {
    // An empty opening text leaves a 0.05 s box.
    const auto runs = texts(lay(R"J(["d", "", ")", ["i", "x"]])J", s, s, true));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[0].pos.x, 0.05f * s + 0.04f * s);
  }
  {
    // "<" is not drawn: its glyph at size s even around a tall body.
    const MathBox box = lay(R"(["d", "<", ">", ["f", ["i", "a"], ["i", "b"]]])", s, s, true);
    const auto runs = texts(box);
    EXPECT_EQ(runs.front().line->text, "<");
    EXPECT_EQ(runs.front().line->size, s);
    EXPECT_TRUE(items_of<StrokeItem>(box).empty());
  }
}

TEST(FormulaLayout, DrawnDelimiters) {
  testing::FakeMeasurer fake;
  const float z = 20, b = 30, c = 10, w = 0.45f * z;
  const MathBox brace = stretched_delimiter(fake, kInk, "{", b, c, z);
  EXPECT_EQ(brace.width, w);
  EXPECT_EQ(brace.height, b);
  EXPECT_EQ(brace.depth, c);
  const auto pts = items_of<StrokeItem>(brace)[0].points;
  ASSERT_EQ(pts.size(), 49u);
  EXPECT_FLOAT_EQ(pts[0].x, 0.82f * w);   // curls out at the ends
  EXPECT_FLOAT_EQ(pts[48].x, 0.82f * w);
  EXPECT_FLOAT_EQ(pts[24].x, 0.08f * w);  // pinches in at the middle
  EXPECT_FLOAT_EQ(pts[24].y, (c - b) / 2);
  EXPECT_FLOAT_EQ(pts[12].x, 0.45f * w);
  const auto close = items_of<StrokeItem>(stretched_delimiter(fake, kInk, "}", b, c, z))[0].points;
  EXPECT_FLOAT_EQ(close[24].x, 0.92f * w);
  const struct {
    const char* text;
    size_t strokes, points;
  } shapes[] = {{"[", 1, 4}, {"]", 1, 4}, {"⌈", 1, 3}, {"⌋", 1, 3}, {"|", 1, 2}, {"‖", 2, 2}, {"⟨", 1, 3}, {"⟩", 1, 3}};
  for (const auto& shape : shapes) {
    const auto strokes = items_of<StrokeItem>(stretched_delimiter(fake, kInk, shape.text, b, c, z));
    ASSERT_EQ(strokes.size(), shape.strokes) << shape.text;
    EXPECT_EQ(strokes[0].points.size(), shape.points) << shape.text;
  }
  const auto angle = items_of<StrokeItem>(stretched_delimiter(fake, kInk, "⟨", b, c, z))[0].points;
  EXPECT_FLOAT_EQ(angle[1].x, 0.25f * w);
  EXPECT_FLOAT_EQ(angle[1].y, (c - b) / 2);
}

TEST(FormulaLayout, Matrices) {
  const float s = 20;
  {
    const MathBox box = lay(R"J(["m", [], "(", ")"])J", s, s, true);
    EXPECT_FLOAT_EQ(box.width, 1.26f * s);
    EXPECT_FLOAT_EQ(box.height, 0.36f * s);
    EXPECT_FLOAT_EQ(box.depth, 0.06f * s);
    const auto strokes = items_of<StrokeItem>(box);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_FLOAT_EQ(strokes[0].points.front().y, -0.36f * s);
    EXPECT_FLOAT_EQ(strokes[0].points.back().y, 0.06f * s);
    EXPECT_FLOAT_EQ(strokes[1].points.front().x, 0.45f * s + 0.36f * s + 0.3f * 0.45f * s);
    const MathBox grid = lay(R"(["m", [], "", ""])", s, s, true);
    EXPECT_EQ(grid.width, 0.0f);
    EXPECT_FLOAT_EQ(grid.height, 0.3f * s);
    EXPECT_EQ(grid.depth, 0.0f);
  }
  {
    // Column 0 right-aligned with a gap of s, column 1 left-aligned; the second row has one cell.
    const MathBox box = lay(R"(["m", [[["i", "a"], ["i", "bb"]], [["i", "ccc"]]], "", "", "rl"])", s, s, true);
    const auto runs = texts(box);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FLOAT_EQ(runs[0].pos.x, 20);   // "a" right-aligned under "ccc"'s 30
    EXPECT_FLOAT_EQ(runs[1].pos.x, 30 + s);
    EXPECT_FLOAT_EQ(runs[2].pos.x, 0);
    EXPECT_FLOAT_EQ(box.width, 30 + s + 20);
    const float h0 = 0.74f * s, d0 = 0.2f * s, h1 = 0.7f * s, d1 = 0.2f * s;  // "b" is tall
    const float T = h0 + d0 + h1 + d1 + 0.28f * s, top = 0.3f * s + T / 2;
    EXPECT_FLOAT_EQ(origin_of(runs[0]).y, -top + h0);
    EXPECT_FLOAT_EQ(origin_of(runs[2]).y, -top + h0 + d0 + 0.28f * s + h1);
    EXPECT_FLOAT_EQ(box.height, top);
    EXPECT_FLOAT_EQ(box.depth, T - top);
  }
  {
    const auto centred = texts(lay(R"(["m", [[["i", "a"], ["i", "b"]], [["i", "ccc"], ["i", "d"]]], "[", "]"])", s, s, true));
    const float x0 = 0.45f * s + 0.18f * s;
    EXPECT_FLOAT_EQ(centred[0].pos.x, x0 + 10);
    EXPECT_FLOAT_EQ(centred[1].pos.x, x0 + 30 + 0.8f * s);
  }
}

TEST(FormulaLines, BreakAtWideSpacesAndShrinkToFit) {
  // Every character advances 20/21 of its size: 20 points at 21.
  const testing::FakeMeasurer fake(20.0f, 21.0f);
  const auto text_of = [](int chars) { return std::string(static_cast<size_t>(chars), 'x'); };
  const auto root = [&](int left, int right) {
    return parse(R"(["g", [["r", ")" + text_of(left) + R"("], ["s", 1], ["r", ")" + text_of(right) + R"("]]])");
  };
  {
    // 380 + 21 + 500 = 901 does not fit 600; 21 + 380 + 500 > 600 puts the halves on two lines.
    const auto lines = formula_lines(fake, root(19, 25), 600, kInk);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size, 21.0f);
    EXPECT_EQ(lines[1].size, 21.0f);
    EXPECT_EQ(lines[0].box.width, 380.0f);
    EXPECT_EQ(lines[1].box.width, 500.0f);
  }
  {
    const auto lines = formula_lines(fake, root(19, 40), 600, kInk);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].size, 15.75f);
    EXPECT_EQ(lines[1].box.width, 600.0f);
  }
  {
    // Both halves fit one line together.
    const auto lines = formula_lines(fake, root(10, 10), 600, kInk);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].box.width, 200.0f + 21.0f + 200.0f);
  }
  {
    // Three segments: the first two share a line, with a space of one em between them.
    const Value three = parse(R"(["g", [["r", "xxxxx"], ["s", 2], ["r", "xxxxx"], ["p", ","], ["s", 1.0], ["r", ")" +
                              text_of(25) + R"("]]])");
    const auto lines = formula_lines(fake, three, 300, kInk);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].box.width, 100 + 21 + 100 + 20 + 0.17f * 21);
    EXPECT_EQ(lines[1].size, std::fmax(300.0f / 500.0f, 0.7f) * 21.0f);
  }
  {
    // Without wide spaces: one line shrunk to 70 %, no further.
    const auto lines = formula_lines(fake, parse(R"(["g", [["r", ")" + text_of(50) + R"("]]])"), 600, kInk);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size, 0.7f * 21.0f);
    EXPECT_EQ(lines[0].size, 14.7f);
  }
  {
    // A wide space that opens the formula stays in its segment.
    const auto lines = formula_lines(fake, parse(R"(["g", [["s", 1], ["r", ")" + text_of(30) + R"("], ["s", 1], ["r", ")" +
                                                 text_of(30) + R"("]]])"), 700, kInk);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].box.width, 21.0f + 600.0f);
  }
  {
    // Below 80 points, 80 is used.
    const auto lines = formula_lines(fake, parse(R"(["r", "xxxx"])"), 30, kInk);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size, 21.0f);
  }
}

TEST(FormulaLines, ConditionsShrinkToThreeQuarters) {
  // At 15.5 points a character of this fake is 2 points wide... per point of size 2/15.5.
  const testing::FakeMeasurer fake(2.0f, 15.5f);
  {
    const FormulaLine line = condition_line(fake, parse(R"(["r", ")" + std::string(30, 'x') + R"("])"), 30, kInk);
    EXPECT_EQ(line.box.width, 60.0f);
    EXPECT_EQ(line.size, 15.5f);
  }
  {
    const FormulaLine line = condition_line(fake, parse(R"(["r", ")" + std::string(62, 'x') + R"("])"), 30, kInk);
    EXPECT_EQ(line.size, 11.625f);
  }
  {
    const FormulaLine line = condition_line(fake, parse(R"(["r", ")" + std::string(50, 'x') + R"("])"), 90, kInk);
    EXPECT_EQ(line.size, 15.5f * 90.0f / 100.0f);
  }
  {
    // Conditions are not display style: a fraction in one uses the script size.
    const FormulaLine line = condition_line(fake, parse(R"(["f", ["n", "1"], ["n", "2"]])"), 300, kInk);
    EXPECT_EQ(texts(line.box)[0].line->size, std::fmax(0.71f * 15.5f, 0.5f * 15.5f));
  }
}

}  // namespace
}  // namespace qd::math
