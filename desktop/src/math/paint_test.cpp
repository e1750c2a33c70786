#include "math/paint.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>

#include "fonts/fonts.h"

namespace qd::math {
namespace {

constexpr ImU32 kColour = IM_COL32(10, 20, 30, 255);

class PaintFormula : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().DisplaySize = ImVec2(800, 600);
    fonts_ = fonts::install_fonts(*ImGui::GetIO().Fonts);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(400, 300));
    ImGui::Begin("paint");
    list_ = ImGui::GetWindowDrawList();
    origin_ = ImVec2(ImGui::GetCursorScreenPos().x + 10, ImGui::GetCursorScreenPos().y + 40);
  }
  void TearDown() override {
    ImGui::End();
    ImGui::EndFrame();
    ImGui::DestroyContext(context_);
  }
  // Vertices and indices that painting `items` adds.
  std::pair<int, int> added(const std::vector<MathItem>& items, ImU32 colour = kColour) {
    const int v = list_->VtxBuffer.Size;
    const int i = list_->IdxBuffer.Size;
    paint_formula(*list_, origin_, items, colour);
    return {list_->VtxBuffer.Size - v, list_->IdxBuffer.Size - i};
  }

  ImGuiContext* context_ = nullptr;
  fonts::FontSet fonts_;
  ImDrawList* list_ = nullptr;
  ImVec2 origin_;  // inside the window, where text is not culled
};

TEST_F(PaintFormula, OneShapePerItemAtTheOrigin) {
  // A bar is one rectangle of square corners, offset by the origin.
  const int before = list_->VtxBuffer.Size;
  EXPECT_EQ(added({BarItem{{1, -3}, {5, -2}}}).second, 6);
  EXPECT_EQ(list_->VtxBuffer[before].pos.x, origin_.x + 1);
  EXPECT_EQ(list_->VtxBuffer[before].pos.y, origin_.y - 3);
  EXPECT_EQ(list_->VtxBuffer[before].col, kColour);

  const FontSetMeasurer measurer(fonts_);
  MathItem text = TextItem{measurer.lay_out("ab", "math-it", 21, IM_COL32(1, 2, 3, 255)), {0, -18}};
  EXPECT_EQ(added({text}).second, 12);  // two glyph quads
  EXPECT_EQ(list_->VtxBuffer.back().col, IM_COL32(1, 2, 3, 255));  // the colour it was laid out with
  EXPECT_EQ(added({TextItem{measurer.lay_out("", "math", 21, kColour), {0, 0}}}).second, 0);

  EXPECT_GT(added({StrokeItem{{{0, 0}, {5, 5}, {10, 0}}, 1.5f}}).second, 0);
  EXPECT_EQ(added({StrokeItem{{{0, 0}, {5, 5}}, 0.0f}}).second, 0);             // no width
  EXPECT_EQ(added({StrokeItem{{{0, 0}, {5, 5}}, 1.0f}}, 0).second, 0);          // no colour
  EXPECT_GT(added({DotItem{{3, 3}, 1.2f}}).second, 0);
  EXPECT_GT(added({RingItem{{3, 3}, 1.6f, 0.8f}}).second, 0);
}

TEST_F(PaintFormula, MeasuredTextSitsOnTheBaseline) {
  const FontSetMeasurer measurer(fonts_);
  const TextLineRef line = measurer.lay_out("x", "math-it", 21, kColour);
  ASSERT_NE(line->font, nullptr);
  // DejaVu's ascent is 1901 of 2048 units per em; the toolkit rounds it up to whole pixels
  // of its rasterisation, so the baseline lies within a pixel of 0.928 em.
  EXPECT_NEAR(line->baseline, 21.0f * 1901 / 2048, 1.0f);
  EXPECT_NEAR(line->width, 21.0f * 1155 / 2048, 1e-3f);
  EXPECT_EQ(line->size, 21.0f);
  EXPECT_EQ(line->family, "math-it");
  // An empty text has no glyph, and the layout puts its baseline at 0.93 em.
  const MathBox empty = layout_text(measurer, "", "math", 21, kColour);
  EXPECT_EQ(std::get<TextItem>(empty.items[0]).pos.y, -0.93f * 21);
  EXPECT_EQ(empty.width, 0.0f);
}

// Indices the widgets add: six per visible glyph, shapes aside.
TEST_F(PaintFormula, FormulaBlockFallsBackToTheEquationText) {
  const auto indices = [&](const std::function<void()>& draw) {
    const int before = list_->IdxBuffer.Size;
    draw();
    return list_->IdxBuffer.Size - before;
  };
  const std::vector<EquationPiece> eq = {{"E = mc", 0}, {"2", 1}};
  const Value tree = *zy::json::parse(R"(["g", [["i", "E"]]])").value;
  const Value invalid = *zy::json::parse(R"(["g", [["i"]]])").value;
  EXPECT_EQ(indices([&] { formula_block(fonts_, &tree, eq, kColour); }), 6);
  // No tree, or one that fails validation: the pieces' five glyphs, and no message.
  EXPECT_EQ(indices([&] { formula_block(fonts_, nullptr, eq, kColour); }), 30);
  EXPECT_EQ(indices([&] { formula_block(fonts_, &invalid, eq, kColour); }), 30);
}

TEST_F(PaintFormula, ConditionRowsShowTheirTreeOrTheirText) {
  const auto indices = [&](const std::function<void()>& draw) {
    const int before = list_->IdxBuffer.Size;
    draw();
    return list_->IdxBuffer.Size - before;
  };
  const Value tree = *zy::json::parse(R"(["g", [["i", "R"], ["o", ">"], ["n", "0"]]])").value;
  const ImU32 accent = IM_COL32(200, 0, 100, 255);
  // The bullet, then three glyphs of the formula, or of the text "R > 0" typeset, or of
  // the compact JSON of another value that the page passes as text.
  EXPECT_EQ(indices([&] { condition_formula_row(fonts_, &tree, "R > 0", kColour, accent); }), 24);
  EXPECT_EQ(indices([&] { condition_formula_row(fonts_, nullptr, "R > 0", kColour, accent); }), 24);
  EXPECT_EQ(indices([&] { condition_formula_row(fonts_, nullptr, "3", kColour, accent); }), 12);
  EXPECT_EQ(indices([&] { condition_formula_row(fonts_, nullptr, "[1]", kColour, accent); }), 24);
}

}  // namespace
}  // namespace qd::math
