// Writes PNG pictures of typeset formulas, drawn with the real fonts through the formula
// widgets and rasterised without a window, into formula-pictures/ of the build folder: a
// handful of samples, and every formula and condition of the built-in catalog. They are
// for a reader to look at; the test checks only that each picture was written and inked.
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <functional>

#include "fonts/fonts.h"
#include "lib/documents.h"
#include "math/paint.h"
#include "math/text_formula.h"
#include "math/testing/raster.h"

namespace qd::math {
namespace {

constexpr float kScale = 2.0f;  // pixels per point, as on a high-density display
constexpr ImU32 kPaper = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kText = IM_COL32(20, 20, 24, 255);
constexpr ImU32 kAccent = IM_COL32(200, 60, 110, 255);

Value parse(std::string_view text) {
  auto r = zy::json::parse(text);
  EXPECT_TRUE(r.ok()) << text;
  return r.ok() ? *r.value : Value();
}

std::filesystem::path picture_dir() {
  return std::filesystem::path(QUORLEN_DESKTOP_BINARY_DIR) / "formula-pictures";
}

class FormulaPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1400, 1400);
    io.DeltaTime = 1.0f / 60.0f;
    fonts_ = new fonts::FontSet(fonts::install_fonts(*io.Fonts, kScale));
    io.FontDefault = fonts_->font(fonts::Family::Proportional, 14.5f);
    io.FontGlobalScale = 1.0f / kScale;
    ImGui::StyleColorsLight();
    std::error_code ignored;  // another test process may be creating it too
    std::filesystem::create_directories(picture_dir() / "catalog", ignored);
  }
  static void TearDownTestSuite() {
    delete fonts_;
    ImGui::DestroyContext(context_);
  }

  // Draws `content` in a window `width` points wide and writes the picture; the number of
  // inked pixels.
  static size_t picture(const std::string& name, float width, const std::function<void()>& content) {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(width, 1400));
    ImGui::Begin("picture", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
    ImGui::GetWindowDrawList()->_FringeScale = 1.0f / kScale;
    content();
    const float bottom = ImGui::GetCursorPosY() + ImGui::GetStyle().WindowPadding.y;
    ImGui::End();
    ImGui::Render();
    const testing::Image image = testing::rasterise(*ImGui::GetDrawData(), static_cast<int>(width * kScale),
                                                    static_cast<int>(bottom * kScale), kScale, kPaper);
    EXPECT_TRUE(testing::write_png(image, (picture_dir() / (name + ".png")).string())) << name;
    size_t inked = 0;
    for (uint32_t p : image.rgba) inked += p != kPaper;
    return inked;
  }

  static void formula(const char* tree) {
    const Value node = parse(tree);
    EXPECT_FALSE(validate_node(node).has_value()) << tree;
    formula_block(*fonts_, &node, {}, kText);
  }

  static ImGuiContext* context_;
  static fonts::FontSet* fonts_;
};
ImGuiContext* FormulaPictures::context_ = nullptr;
fonts::FontSet* FormulaPictures::fonts_ = nullptr;

TEST_F(FormulaPictures, Samples) {
  const struct {
    const char* name;
    float width;
    std::vector<const char*> trees;
  } samples[] = {
      {"fraction", 500,
       {R"J(["g", [["i", "ρ"], ["o", "="], ["f", ["g", [["i", "n"], ["i", "A"]]], ["g", [["_", ["i", "V"], ["r", "cell"]], ["_", ["i", "N"], ["r", "A"]]]]]]])J",
        R"J(["g", [["f", ["g", [["r", "Δ"], ["i", "V"]]], ["i", "V"]], ["o", "="], ["f", ["g", [["f", ["^_", ["i", "a"], ["r", "F"], ["n", "3"]], ["n", "4"]], ["o", "−"], ["f", ["^_", ["i", "a"], ["r", "B"], ["n", "3"]], ["n", "2"]]]], ["f", ["^_", ["i", "a"], ["r", "B"], ["n", "3"]], ["n", "2"]]]]])J"}},
      {"root", 700,
       {R"J(["g", [["i", "V"], ["o", "="], ["i", "a"], ["i", "b"], ["i", "c"], ["q", ["g", [["n", "1"], ["o", "−"], ["^", ["r", "cos"], ["n", "2"]], ["i", "α"], ["o", "−"], ["^", ["r", "cos"], ["n", "2"]], ["i", "β"], ["o", "+"], ["n", "2"], ["r", "cos"], ["i", "α"], ["r", "cos"], ["i", "β"]]]]]])J",
        R"J(["g", [["i", "x"], ["o", "="], ["f", ["g", [["o", "−"], ["i", "b"], ["o", "±"], ["q", ["g", [["^", ["i", "b"], ["n", "2"]], ["o", "−"], ["n", "4"], ["i", "a"], ["i", "c"]]]]]], ["g", [["n", "2"], ["i", "a"]]]], ["p", ","], ["s", 1.0], ["q", ["i", "x"], ["n", "3"]]]])J"}},
      {"scripts", 760,
       {R"J(["g", [["^_", ["i", "x"], ["n", "1"], ["n", "2"]], ["o", "+"], ["^", ["i", "e"], ["g", [["o", "−"], ["f", ["_", ["i", "Q"], ["r", "c"]], ["g", [["i", "R"], ["i", "T"]]]]]]], ["o", "+"], ["^", ["i", "f"], ["g", [["r", "′"], ["n", "2"]]]], ["o", "+"], ["^", ["i", "n"], ["r", "′"]], ["o", "+"], ["_", ["i", "σ"], ["r", "max"]]]])J",
        R"J(["g", [["i", "S"], ["o", "="], ["^_", ["L", "∑", null, null], ["g", [["i", "i"], ["o", "="], ["n", "1"]]], ["i", "n"]], ["_", ["i", "a"], ["i", "i"]], ["o", "+"], ["L", "∫", ["n", "0"], ["i", "L"]], ["i", "f"], ["d", "(", ")", ["i", "x"]], ["s", 0.17], ["r", "d"], ["i", "x"], ["o", "+"], ["L", "max", ["i", "x"], null], ["i", "g"]]])J"}},
      {"accents-and-fences", 760,
       {R"J(["g", [["a", "bar", ["i", "x"]], ["o", "+"], ["a", "hat", ["i", "n"]], ["o", "+"], ["a", "vec", ["i", "v"]], ["o", "+"], ["a", "dot", ["i", "ε"]], ["o", "+"], ["a", "ddot", ["i", "x"]], ["o", "+"], ["a", "tilde", ["i", "u"]], ["o", "+"], ["a", "ring", ["r", "A"]], ["p", ","], ["s", 1.0], ["i", "F"], ["i", "m"], ["a", "bar", ["n", "3"]], ["i", "m"]]])J",
        R"J(["g", [["d", "[", "]", ["g", [["f", ["i", "a"], ["i", "b"]], ["o", "+"], ["n", "1"]]]], ["o", "·"], ["d", "{", "}", ["f", ["n", "1"], ["^", ["i", "x"], ["n", "2"]]]], ["o", "="], ["d", "|", "|", ["f", ["i", "p"], ["i", "q"]]], ["o", "+"], ["d", "⟨", "⟩", ["f", ["i", "u"], ["i", "v"]]], ["o", "+"], ["d", "(", ")", ["g", [["i", "u"], ["o", "+"], ["i", "v"]]]]]])J"}},
      {"matrix", 700,
       {R"J(["g", [["k", "d"], ["o", "="], ["m", [[["i", "a"], ["n", "0"], ["n", "0"]], [["n", "0"], ["i", "b"], ["n", "0"]], [["n", "0"], ["n", "0"], ["f", ["i", "c"], ["n", "2"]]]], "(", ")"], ["m", [[["i", "u"]], [["i", "v"]], [["i", "w"]]], "[", "]"], ["p", ","], ["s", 1.0], ["d", "|", "|", ["m", [[["i", "a"], ["i", "b"]], [["i", "c"], ["i", "d"]]], "", ""]], ["o", "="], ["i", "a"], ["i", "d"], ["o", "−"], ["i", "b"], ["i", "c"]]])J",
        R"J(["g", [["i", "f"], ["d", "(", ")", ["i", "x"]], ["o", "="], ["m", [[["g", [["o", "−"], ["i", "x"]]], ["g", [["r", "if"], ["s", 0.25], ["i", "x"], ["o", "<"], ["n", "0"]]]], [["i", "x"], ["r", "otherwise"]]], "{", "", "l"], ["p", ","], ["s", 1.0], ["m", [[["i", "x"], ["g", [["o", "="], ["n", "2"], ["i", "a"]]]], [["g", [["i", "y"], ["o", "+"], ["i", "x"]]], ["g", [["o", "="], ["i", "b"], ["o", "+"], ["n", "1"]]]]], "", "", "rl"]]])J"}},
      // At 320 points the three-part formula breaks at its wide spaces.
      {"two-lines", 320,
       {R"J(["g", [["_", ["i", "a"], ["r", "SC"]], ["o", "="], ["n", "2"], ["i", "R"], ["p", ","], ["s", 1.0], ["_", ["i", "a"], ["r", "BCC"]], ["o", "="], ["f", ["g", [["n", "4"], ["i", "R"]]], ["q", ["n", "3"]]], ["p", ","], ["s", 1.0], ["_", ["i", "a"], ["r", "FCC"]], ["o", "="], ["n", "2"], ["q", ["n", "2"]], ["i", "R"], ["p", ","], ["s", 1.0], ["_", ["i", "a"], ["r", "dia"]], ["o", "="], ["f", ["g", [["n", "8"], ["i", "R"]]], ["q", ["n", "3"]]]]])J"}},
  };
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.name);
    EXPECT_GT(picture(sample.name, sample.width, [&] {
                for (const char* tree : sample.trees) formula(tree);
              }),
              1000u);
  }
  // Conditions beside their bullets, a condition without a tree, and the text form of an
  // equation without a tree.
  const Value cond1 = parse(R"J(["g", [["n", "0"], ["o", "<"], ["_", ["i", "r"], ["i", "c"]], ["o", "<"], ["_", ["i", "r"], ["i", "a"]]]])J");
  const Value cond2 = parse(R"J(["g", [["i", "T"], ["o", "≥"], ["n", "0.4"], ["s", 0.17], ["_", ["i", "T"], ["r", "m"]], ["t", " when given"]]])J");
  const std::vector<EquationPiece> eq = {{"cosφ = (h", 0}, {"1", 2}, {"T", 1}, {"G", 0}, {"-1", 1}, {"h", 0}, {"2", 2}, {") / (|h", 0}, {"1", 2}, {"| |h", 0}, {"2", 2}, {"|)", 0}};
  EXPECT_GT(picture("conditions-and-text", 420, [&] {
              condition_formula_row(*fonts_, &cond1, "0 < rc < ra", kText, kAccent);
              condition_formula_row(*fonts_, &cond2, "T >= 0.4 Tm", kText, kAccent);
              condition_formula_row(*fonts_, nullptr, "a valid cell", kText, kAccent);
              formula_block(*fonts_, nullptr, eq, kText);
            }),
            1000u);
}

TEST_F(FormulaPictures, EveryCatalogFormula) {
  const Value catalog = parse(ms::builtin_catalog_text());
  const Value* caps = catalog.find("caps");
  ASSERT_NE(caps, nullptr);
  for (const auto& [key, cap] : caps->members()) {
    SCOPED_TRACE(key);
    const Value* math = cap.find("math");
    // A formula whose equation is written as plain text is typeset from that text, as its
    // page shows it.
    Value from_text;
    if (const Value* eq = cap.find("eq"); (math == nullptr || math->is_null()) && eq != nullptr && eq->is_array()) {
      std::string text;
      for (const Value& piece : eq->items())
        if (piece.is_array() && piece.size() > 0 && piece.items()[0].is_string()) text += piece.items()[0].text();
      if (!text.empty()) {
        from_text = text_formula(text);
        math = &from_text;
      }
    }
    const Value* cond_math = cap.find("cond_math");
    const Value* conditions = cap.find("conditions");
    EXPECT_GT(picture("catalog/" + key, 640, [&] {
                if (math != nullptr && !math->is_null()) formula_block(*fonts_, math, {}, kText);
                for (size_t i = 0; conditions != nullptr && i < conditions->size(); ++i) {
                  const Value* tree = cond_math != nullptr && i < cond_math->size() ? &cond_math->items()[i] : nullptr;
                  if (tree != nullptr && (tree->is_null() || validate_node(*tree))) tree = nullptr;
                  const Value& c = conditions->items()[i];
                  condition_formula_row(*fonts_, tree, c.is_string() ? c.text() : zy::json::write_compact(c), kText,
                                        kAccent);
                }
              }),
              100u);
  }
}

}  // namespace
}  // namespace qd::math
