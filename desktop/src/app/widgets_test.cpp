#include "app/widgets.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math/testing/raster.h"

namespace qd::ui {
namespace {

constexpr ImU32 kPaper = IM_COL32(245, 244, 248, 255);
constexpr Rgba kInk{0x5E, 0x5A, 0x6E, 0xFF};

// The question of a typed question's card, long enough to wrap in a narrow card.
constexpr const char* kQuestion =
    "Your question: A 3 kg object moves at 4 m/s along a straight frictionless track in the laboratory. "
    "What is its kinetic energy in joules? Judge by jigsaw quays: gypsy pyjamas, quickly.";

std::filesystem::path picture_dir() { return std::filesystem::path(QUORLEN_DESKTOP_BINARY_DIR) / "widget-pictures"; }

// A window-less toolkit context with the program's fonts, rasterised at `scale` pixels
// per point as a window on such a display does.
class Toolkit {
 public:
  explicit Toolkit(float scale) : scale_(scale) {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0f / 60.0f;
    fonts_ = std::make_unique<fonts::FontSet>(fonts::install_fonts(*io.Fonts, scale));
    io.FontDefault = fonts_->font(fonts::Family::Proportional, kBodySize);
    io.FontGlobalScale = 1.0f / scale;
  }
  ~Toolkit() { ImGui::DestroyContext(context_); }
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  // What one frame draws for `content` in a window `width` points wide whose first item
  // stands `top` points down: the vertices `content` added, and its item's top left corner.
  struct Drawn {
    std::vector<ImDrawVert> vertices;
    ImVec2 origin;
  };
  Drawn frame(float width, float top, const std::function<void()>& content, const std::string& picture = {}) {
    Drawn drawn;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(width, 600));
    ImGui::Begin("widgets", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
    ImGui::GetWindowDrawList()->_FringeScale = 1.0f / scale_;
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, top));
    ImDrawList* list = ImGui::GetWindowDrawList();
    const int first = list->VtxBuffer.Size;
    drawn.origin = ImGui::GetCursorScreenPos();
    content();
    drawn.vertices.assign(list->VtxBuffer.Data + first, list->VtxBuffer.Data + list->VtxBuffer.Size);
    const float bottom = ImGui::GetItemRectMax().y + 8.0f;
    ImGui::End();
    ImGui::Render();
    if (!picture.empty()) {
      std::error_code ignored;  // another test process may be creating it too
      std::filesystem::create_directories(picture_dir(), ignored);
      const math::testing::Image image =
          math::testing::rasterise(*ImGui::GetDrawData(), static_cast<int>(width * scale_),
                                   static_cast<int>(std::ceil(bottom * scale_)), scale_, kPaper);
      EXPECT_TRUE(math::testing::write_png(image, (picture_dir() / (picture + ".png")).string())) << picture;
    }
    return drawn;
  }

 private:
  float scale_;
  ImGuiContext* context_ = nullptr;
  std::unique_ptr<fonts::FontSet> fonts_;
};

// A wrapped italic run leans every glyph by the same slant about its own line's baseline,
// descenders included, so the letters of a word keep the upright text's advances.
// Whether a descender's corner reaches past its line depends on where the line falls
// between pixels, hence several sub-pixel positions and both pixel densities.
TEST(Widgets, ItalicLabelLeansEveryGlyphAboutItsOwnBaseline) {
  constexpr float kSlant = 0.2f;
  for (const float scale : {1.0f, 2.0f}) {
    Toolkit toolkit(scale);
    for (const float top : {8.0f, 8.25f, 8.5f, 8.75f}) {
      SCOPED_TRACE("scale " + std::to_string(scale) + ", top " + std::to_string(top));
      const std::string picture = top == 8.0f ? "italic-question-x" + std::to_string(static_cast<int>(scale)) : "";
      const Toolkit::Drawn upright = toolkit.frame(300, top, [] { label(kQuestion, kInk); });
      const Toolkit::Drawn italic = toolkit.frame(300, top, [] { italic_label(kQuestion, kInk); }, picture);
      const float line = ImGui::GetFontSize();
      const float ascent = ImGui::GetFont()->Ascent * ImGui::GetFontSize() / ImGui::GetFont()->FontSize;
      ASSERT_EQ(italic.vertices.size(), upright.vertices.size());
      ASSERT_EQ(italic.vertices.size() % 4, 0u);
      ASSERT_GT(italic.vertices.size(), 4u * 100);
      int lines = 0;
      int last_line = -1;
      float last_shift = 0;
      for (std::size_t q = 0; q < italic.vertices.size(); q += 4) {
        // A glyph is a quad: top left, top right, bottom right, bottom left.
        const ImDrawVert* u = &upright.vertices[q];
        const ImDrawVert* v = &italic.vertices[q];
        const float centre = (u[0].pos.y + u[2].pos.y) / 2;
        const int row = static_cast<int>(std::floor((centre - upright.origin.y) / line));
        const float baseline = upright.origin.y + line * static_cast<float>(row) + ascent;
        // The glyph's sideways move where it crosses the baseline, from its top and its bottom.
        float at_baseline[2];
        for (int k : {0, 2}) {
          ASSERT_EQ(v[k].pos.y, u[k].pos.y);
          at_baseline[k / 2] = v[k].pos.x - u[k].pos.x - kSlant * (baseline - u[k].pos.y);
        }
        EXPECT_NEAR(v[1].pos.x - u[1].pos.x, v[0].pos.x - u[0].pos.x, 1e-3f) << "top of glyph " << q / 4;
        EXPECT_NEAR(v[3].pos.x - u[3].pos.x, v[2].pos.x - u[2].pos.x, 1e-3f) << "bottom of glyph " << q / 4;
        EXPECT_NEAR(at_baseline[0], at_baseline[1], 1e-3f) << "glyph " << q / 4 << " leans otherwise";
        // Every glyph of a line moves alike at the baseline: the advances stay the upright ones.
        if (row == last_line) {
          EXPECT_NEAR(at_baseline[1], last_shift, 1e-3f) << "glyph " << q / 4 << " of line " << row;
        } else {
          ++lines;
          last_line = row;
        }
        EXPECT_LT(std::fabs(at_baseline[1]), 0.5f) << "glyph " << q / 4 << " left its place";
        last_shift = at_baseline[1];
      }
      EXPECT_GE(lines, 4);
    }
  }
}

}  // namespace
}  // namespace qd::ui
