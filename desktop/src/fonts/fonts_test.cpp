#include "fonts/fonts.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cfloat>
#include <fstream>
#include <iterator>
#include <string>

namespace qd::fonts {
namespace {

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BuiltinFonts, SixDejaVuFacesBuiltIntoTheProgram) {
  const struct {
    const char* name;
    const char* file;
  } faces[] = {{"sans", "DejaVuSans"},   {"bold", "DejaVuSans-Bold"},        {"mono", "DejaVuSansMono"},
               {"serif", "DejaVuSerif"}, {"serif-it", "DejaVuSerif-Italic"}, {"serif-bf", "DejaVuSerif-Bold"}};
  ASSERT_EQ(builtin_fonts().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(faces[i].name);
    const FontData& f = builtin_fonts()[i];
    EXPECT_EQ(f.name, faces[i].name);
    EXPECT_EQ(builtin_font(faces[i].name), &f);
    const std::string want = file_bytes(std::string("/usr/share/fonts/truetype/dejavu/") + faces[i].file + ".ttf");
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size()), want);
  }
  EXPECT_EQ(builtin_fonts()[0].bytes.size(), 759720u);
  EXPECT_EQ(builtin_fonts()[1].bytes.size(), 708920u);
  EXPECT_EQ(builtin_fonts()[2].bytes.size(), 343140u);
  EXPECT_EQ(builtin_font("serif-sc"), nullptr);
  // DejaVu's ascent and descent span 2384 of its 2048 units per em (Serif Bold 2406).
  EXPECT_EQ(ascent_descent_per_em(builtin_font("serif")->bytes), 2384.0f / 2048.0f);
  EXPECT_EQ(ascent_descent_per_em(builtin_font("serif-bf")->bytes), 2406.0f / 2048.0f);
  EXPECT_EQ(ascent_descent_per_em({}), 0.0f);
}

class InstalledFonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    context_ = ImGui::CreateContext();
    set_ = new FontSet(install_fonts(*ImGui::GetIO().Fonts));
  }
  static void TearDownTestSuite() {
    delete set_;
    ImGui::DestroyContext(context_);
  }
  // Width of `text` at `em` points in a family.
  static float width(Family family, const char* text, float em) {
    return set_->font(family, em)->CalcTextSizeA(set_->draw_size(family, em), FLT_MAX, 0, text).x;
  }
  static ImGuiContext* context_;
  static FontSet* set_;
};
ImGuiContext* InstalledFonts::context_ = nullptr;
FontSet* InstalledFonts::set_ = nullptr;

TEST_F(InstalledFonts, AtlasIsBuiltWithoutAWindow) {
  EXPECT_TRUE(ImGui::GetIO().Fonts->IsBuilt());
  EXPECT_LE(ImGui::GetIO().Fonts->TexWidth * ImGui::GetIO().Fonts->TexHeight, 2048 * 2048);
  for (Family f : {Family::Proportional, Family::Monospace, Family::Bold, Family::Math, Family::MathItalic,
                   Family::MathBold}) {
    EXPECT_NE(set_->font(f, 14.0f), nullptr);
  }
  // Sizes are em sizes, whichever rasterisation draws them.
  EXPECT_NEAR(width(Family::Math, "M", 21.0f) / 21.0f, width(Family::Math, "M", 11.0f) / 11.0f, 1e-3);
  // A digit advances 1303 of DejaVu's 2048 units per em, in Sans and in Serif.
  EXPECT_NEAR(width(Family::Math, "0", 20.0f), 20.0f * 1303 / 2048, 1e-3);
  EXPECT_NEAR(width(Family::Proportional, "0", 20.0f), 20.0f * 1303 / 2048, 1e-3);
  // Enlarged operators come from a rasterisation of their own, other text at that size not.
  EXPECT_EQ(set_->pick(Family::Math, 30.45f, "∑")->em, 32.0f);
  EXPECT_EQ(set_->pick(Family::Math, 30.45f, "ℓ")->em, 21.0f);
  EXPECT_EQ(set_->pick(Family::Math, 14.91f)->em, 15.5f);
  EXPECT_EQ(set_->pick(Family::Math, 10.5f)->em, 11.0f);
}

TEST_F(InstalledFonts, FamiliesFallBackFaceByFace) {
  // Italic and upright share their advances but not their shapes: the italic f descends...
  const ImFontGlyph* italic_f = set_->font(Family::MathItalic, 21.0f)->FindGlyph('f');
  const ImFontGlyph* upright_f = set_->font(Family::Math, 21.0f)->FindGlyph('f');
  EXPECT_GT(italic_f->Y1, upright_f->Y1 + 3);
  EXPECT_EQ(italic_f->AdvanceX, upright_f->AdvanceX);
  // ..."ℝ" is missing from Serif Italic and comes from Serif...
  EXPECT_EQ(width(Family::MathItalic, "ℝ", 21.0f), width(Family::Math, "ℝ", 21.0f));
  EXPECT_GT(width(Family::Math, "ℝ", 21.0f), 0.0f);
  // ...and "ℓ", missing from every Serif face, from Sans.
  EXPECT_NEAR(width(Family::MathItalic, "ℓ", 14.5f), width(Family::Proportional, "ℓ", 14.5f), 1e-3);
  EXPECT_NEAR(width(Family::MathBold, "ℓ", 14.5f), width(Family::Proportional, "ℓ", 14.5f), 1e-3);
  // A character of no face has no glyph of its own.
  EXPECT_EQ(set_->font(Family::Math, 21.0f)->FindGlyphNoFallback(0x4E00), nullptr);
  EXPECT_NE(set_->font(Family::Math, 21.0f)->FindGlyphNoFallback(0x2264), nullptr);  // ≤
  // Bold text is wider than regular; monospace keeps one advance.
  EXPECT_GT(width(Family::Bold, "mm", 14.5f), width(Family::Proportional, "mm", 14.5f));
  EXPECT_EQ(width(Family::Monospace, "iiii", 14.0f), width(Family::Monospace, "MMMM", 14.0f));
}

// A rate's dot (ε̇, ε and U+0307) and a mean's bar (m̄) are marks of no width that stand over
// the letter before them, in prose as in formulas: never the fallback's box.
TEST_F(InstalledFonts, CombiningAccentsStandOverTheirLetter) {
  for (Family f : {Family::Proportional, Family::Bold, Family::Math, Family::MathItalic}) {
    ImFont* font = set_->font(f, 14.5f);
    for (ImWchar accent : {ImWchar(0x0307), ImWchar(0x0304)}) {
      const ImFontGlyph* mark = font->FindGlyphNoFallback(accent);
      ASSERT_NE(mark, nullptr) << static_cast<int>(f) << " " << accent;
      EXPECT_EQ(mark->AdvanceX, 0.0f);
      const ImFontGlyph* epsilon = font->FindGlyph(0x03B5);
      // Drawn back over the letter, within it.
      EXPECT_LT(mark->X1, 0.5f);
      EXPECT_GT(mark->X0, -epsilon->AdvanceX - 0.5f);
    }
    EXPECT_EQ(width(f, "\u03B5\u0307", 14.5f), width(f, "\u03B5", 14.5f));
  }
}

TEST(FontFamilies, ByName) {
  EXPECT_EQ(family_by_name("math"), Family::Math);
  EXPECT_EQ(family_by_name("math-it"), Family::MathItalic);
  EXPECT_EQ(family_by_name("math-bf"), Family::MathBold);
  EXPECT_EQ(family_by_name("bold"), Family::Bold);
  EXPECT_EQ(family_by_name("monospace"), Family::Monospace);
  EXPECT_EQ(family_by_name("prose"), Family::Proportional);
  EXPECT_EQ(family_by_name("proportional"), Family::Proportional);
}

}  // namespace
}  // namespace qd::fonts
