#include "app/shell.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/family_index.h"
#include "pages/layout.h"

namespace qd {
namespace {

// Records the textures asked for; each handle counts its own release.
class FakeTextures final : public TextureFactory {
 public:
  std::shared_ptr<void> make(const std::string& name, std::uint32_t width, std::uint32_t height,
                             const std::vector<std::uint8_t>& pixels) override {
    names.push_back(name);
    sizes.emplace_back(width, height);
    last_pixels = pixels;
    int* live_count = &live;
    ++live;
    return std::shared_ptr<void>(new int(0), [live_count](void* p) {
      --*live_count;
      delete static_cast<int*>(p);
    });
  }
  std::vector<std::string> names;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
  std::vector<std::uint8_t> last_pixels;
  int live = 0;
};

// A window-less toolkit context with the program's fonts and theme, and threads that
// wait until the test runs them.
class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_.spawn = [this](std::function<void()> body) {
      threads_.push_back(std::move(body));
      return true;
    };
    ui_.textures = &textures_;
  }
  void TearDown() override {
    app_.reset();
    if (context_ != nullptr) ImGui::DestroyContext(context_);
  }
  // A new App in a new toolkit context, as a window's creation step makes it.
  App& create(LaunchOptions options = {}) {
    app_.reset();
    if (context_ != nullptr) ImGui::DestroyContext(context_);
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1320, 860);
    io.DeltaTime = 1.0f / 60.0f;
    io.KeyMap[ImGuiKey_Enter] = 257;
    io.KeyMap[ImGuiKey_KeyPadEnter] = 335;
    io.KeyMap[ImGuiKey_Escape] = 256;
    io.KeyMap[ImGuiKey_UpArrow] = 265;
    io.KeyMap[ImGuiKey_DownArrow] = 264;
    io.KeyMap[ImGuiKey_Backspace] = 259;
    threads_.clear();
    app_ = create_app(ui_, std::move(options));
    return *app_;
  }
  // Runs the threads started so far, except the warm-up, which builds shared data only.
  void run_threads() {
    std::vector<std::function<void()>> bodies = std::move(threads_);
    threads_.clear();
    for (auto& body : bodies) body();
  }
  void frame(const std::function<void()>& input = {}) {
    if (input) input();
    ImGui::NewFrame();
    update(*app_, ui_);
    ImGui::Render();
    ImGuiIO& io = ImGui::GetIO();
    for (bool& down : io.KeysDown) down = false;
    io.KeyCtrl = false;
  }

  ImGuiContext* context_ = nullptr;
  UiContext ui_;
  FakeTextures textures_;
  std::vector<std::function<void()>> threads_;
  std::unique_ptr<App> app_;
};

TEST_F(Shell, LaunchOptionsChooseThePageAndTheTheme) {
  struct Case {
    LaunchOptions options;
    int page;  // 0 home, 1 model, 2 capability
    std::uint64_t generation;
    bool dark;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0, true},
      {{"materials_science/angle_between_planes", std::nullopt, std::nullopt}, 2, 1, true},
      {{"materials_science", std::nullopt, std::nullopt}, 1, 0, true},
      {{"materials_science/", std::nullopt, std::nullopt}, 1, 0, true},
      {{"physics/angle_between_planes", std::nullopt, std::nullopt}, 0, 0, true},
      {{"materials_science/angle_between_planes/x", std::nullopt, std::nullopt}, 0, 0, true},
      {{std::nullopt, "light", std::nullopt}, 0, 0, false},
      {{std::nullopt, "Light", std::nullopt}, 0, 0, true},
      {{std::nullopt, "dark", std::nullopt}, 0, 0, true},
      // The question wins over --open; an empty one reads nothing.
      {{"materials_science/angle_between_planes", std::nullopt, ""}, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.open.value_or("-") + " " + c.options.theme.value_or("-"));
    App& app = create(c.options);
    EXPECT_EQ(static_cast<int>(app.page.index()), c.page);
    EXPECT_EQ(app.run_generation, c.generation);
    EXPECT_EQ(app.dark, c.dark);
    if (c.page == 1) {
      EXPECT_STREQ(std::get<page::Model>(app.page).model_id, "materials_science");
    }
    if (c.page == 2) {
      EXPECT_EQ(capability_page(app)->key, "angle_between_planes");
      EXPECT_TRUE(capability_page(app)->busy);
    }
    EXPECT_TRUE(app.search_text.empty());
    threads_.clear();
  }
}

TEST_F(Shell, OnlyTheCurrentRunsAnswerReachesThePage) {
  App& app = create({"materials_science/angle_between_planes", std::nullopt, std::nullopt});
  CapabilityPage* page = capability_page(app);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->busy);
  ComputeResult stale = failed_result("INTERNAL_ERROR", "stale");
  app.worker_tx.send(Computed{stale, "{}", {}, 0, true, page->instance});
  frame();
  EXPECT_TRUE(page->busy);
  EXPECT_FALSE(page->answer);

  ComputeResult current;
  current.outcome = "SOLVED";
  current.solved = true;
  current.rows.push_back(OutputRow{"theta", "angle", "90", "90.0", "deg"});
  app.worker_tx.send(Computed{current, "{\"key\":\"angle_between_planes\"}", {}, app.run_generation, true,
                              page->instance});
  frame();
  EXPECT_FALSE(page->busy);
  ASSERT_TRUE(page->answer);
  EXPECT_EQ(page->answer->rows.at(0).full, "90.0");
  EXPECT_EQ(page->request_json, "{\"key\":\"angle_between_planes\"}");
}

// An answer is shown as the answer of the inputs it was computed from: an edit of a value
// or a unit marks it as the earlier inputs' until Compute, and undoing the edit restores it.
TEST_F(Shell, AnEditedInputMarksTheAnswerAsTheEarlierInputs) {
  App& app = create({"materials_science/angle_between_planes", std::nullopt, std::nullopt});
  run_threads();
  frame();
  CapabilityPage* page = capability_page(app);
  ASSERT_TRUE(page->answer && page->answer->solved);
  EXPECT_FALSE(answer_is_stale(*page));
  FormRow& first = page->form.rows.front();
  const FormRow before = first;
  first.value = "7";
  EXPECT_TRUE(answer_is_stale(*page));
  frame();  // the card draws as the earlier inputs' answer
  first = before;
  EXPECT_FALSE(answer_is_stale(*page));
  first.unit += " ";
  EXPECT_TRUE(answer_is_stale(*page));
  first = before;
  page->form.target = "no such output";
  EXPECT_TRUE(answer_is_stale(*page));
  page->form.target = capability_form(page->key)->target;

  // Computing the edited inputs: busy, then their own answer.
  first.value = "7";
  frame([&] { ImGui::GetIO().KeysDown[257] = true; });  // Enter
  EXPECT_TRUE(page->busy);
  EXPECT_FALSE(answer_is_stale(*page));
  run_threads();
  frame();
  EXPECT_FALSE(page->busy);
  EXPECT_FALSE(answer_is_stale(*page));
  first.value = before.value;
  EXPECT_TRUE(answer_is_stale(*page));
}

TEST_F(Shell, TheRealRunComputesTheWorkedExample) {
  App& app = create({"materials_science/angle_between_planes", std::nullopt, std::nullopt});
  ASSERT_EQ(threads_.size(), 2u);  // the warm-up and the run
  run_threads();
  frame();
  CapabilityPage* page = capability_page(app);
  ASSERT_TRUE(page->answer);
  EXPECT_EQ(page->answer->outcome, "SOLVED");
  EXPECT_FALSE(page->busy);
  EXPECT_FALSE(page->answer->rows.empty());
  frame();  // the answer card draws
}

TEST_F(Shell, EnterComputesOnlyOnACapabilityPageWithNothingFocused) {
  App& app = create();
  frame([] { ImGui::GetIO().KeysDown[257] = true; });
  EXPECT_EQ(app.run_generation, 0u);
  App& capability = create({"materials_science/angle_between_planes", std::nullopt, std::nullopt});
  EXPECT_EQ(capability.run_generation, 1u);
  frame();
  frame([] { ImGui::GetIO().KeysDown[257] = true; });
  EXPECT_EQ(capability.run_generation, 2u);
}

TEST_F(Shell, CtrlEnterComputesWhileATextBoxKeepsItsFocus) {
  App& app = create({"materials_science/angle_between_planes", std::nullopt, std::nullopt});
  frame();
  frame([] {
    ImGui::GetIO().KeyCtrl = true;
    ImGui::GetIO().KeysDown[kKeyK] = true;
  });
  frame();
  const ImGuiID search = ImGui::FindWindowByName("##side")->GetID("##search");
  ASSERT_EQ(GImGui->ActiveId, search);
  // Ctrl+Enter computes from inside the box, which never sees the key.
  frame([] {
    ImGui::GetIO().KeyCtrl = true;
    ImGui::GetIO().KeysDown[257] = true;
  });
  EXPECT_EQ(app.run_generation, 2u);
  frame();
  EXPECT_EQ(GImGui->ActiveId, search);  // the box never saw the key
}

TEST_F(Shell, CtrlKIsTakenFromTheInputAndFocusesTheSearch) {
  App& app = create();
  frame();
  frame([] {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = true;
    io.KeysDown[kKeyK] = true;
  });
  EXPECT_FALSE(app.focus_search);  // the side panel took it in the same frame
  EXPECT_FALSE(ImGui::GetIO().KeysDown[kKeyK]);
  frame();
  ImGuiWindow* side = ImGui::FindWindowByName("##side");
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(GImGui->ActiveId, side->GetID("##search"));
}

TEST_F(Shell, FigureTexturesKeepOrderAndSkipMissingImages) {
  create();
  auto image = [](std::uint8_t r, std::uint8_t a) {
    auto out = std::make_shared<RasterImage>();
    out->width = 2;
    out->height = 1;
    out->pixels = {r, 100, 50, a, 10, 20, 30, 0};
    return out;
  };
  std::vector<FigureItem> items = {
      {"a", "A", "", "<svg/>", image(200, 255)},
      {"b", "B", "", "", nullptr},
      {"c", "C", "", "<svg/>", image(200, 255)},
      {"d", "D", "", "<svg/>", image(200, 128)},
  };
  std::vector<FigureView> views = figure_textures(ui_, std::move(items));
  ASSERT_EQ(views.size(), 4u);
  EXPECT_EQ(views[1].item.slug, "b");
  EXPECT_FALSE(views[1].texture);
  EXPECT_TRUE(views[0].texture && views[2].texture && views[3].texture);
  EXPECT_EQ(textures_.names, (std::vector<std::string>{"fig-a", "fig-c", "fig-d"}));
  // Alpha 128 premultiplies; alpha 0 is transparent black whatever its colour was.
  EXPECT_EQ(textures_.last_pixels, (std::vector<std::uint8_t>{100, 50, 25, 128, 0, 0, 0, 0}));
  EXPECT_EQ(textures_.live, 3);
  views.clear();
  EXPECT_EQ(textures_.live, 0);
}

TEST_F(Shell, ImagesOfTheOtherThemeAreDrawnAgainWhenAccepted) {
  App& app = create({"materials_science/angle_between_planes", std::nullopt, std::nullopt});
  threads_.clear();
  std::vector<bool> drawn_dark;
  ui_.rasterise = [&](std::string_view, bool dark, float scale) -> std::optional<RasterImage> {
    drawn_dark.push_back(dark);
    EXPECT_EQ(scale, app.figure_scale);
    return RasterImage{1, 1, {1, 2, 3, 255}, scale};
  };
  CapabilityPage* page = capability_page(app);
  page->busy = false;  // as if the run's answer had come
  // The page laid out, with room for all of it (no scroll bar to come and go): figures
  // are drawn for its width from now on.
  ImGui::GetIO().DisplaySize = ImVec2(1320, 4000);
  frame();
  auto figure = [&] {
    return FigureItem{"s", "T", "", "<svg/>",
                      std::make_shared<RasterImage>(RasterImage{1, 1, {0, 0, 0, 255}, app.figure_scale})};
  };

  // Two quick switches: the first job's light images arrive while dark is shown again.
  app.worker_tx.send(Rasterised{{figure()}, app.run_generation, false, page->instance});
  frame();
  EXPECT_FALSE(page->figures_dark);
  ASSERT_EQ(threads_.size(), 1u);
  run_threads();
  EXPECT_EQ(drawn_dark, std::vector<bool>{true});
  frame();
  EXPECT_TRUE(page->figures_dark);
  EXPECT_TRUE(threads_.empty());  // images of the theme shown start nothing

  // The switch itself: figures of the other theme are drawn again, the generation kept.
  const std::uint64_t generation = app.run_generation;
  switch_theme(app, ui_);
  EXPECT_FALSE(app.dark);
  EXPECT_EQ(threads_.size(), 1u);
  EXPECT_EQ(app.run_generation, generation);
  threads_.clear();
  app.page = page::Home{};
  switch_theme(app, ui_);
  EXPECT_TRUE(threads_.empty());
}

// Where the page drew a texture, from the frame's draw data.
ImRect drawn_rect(const void* texture) {
  ImRect rect(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
  const ImDrawData* data = ImGui::GetDrawData();
  for (int l = 0; data != nullptr && l < data->CmdListsCount; ++l) {
    const ImDrawList* list = data->CmdLists[l];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.TextureId != texture) continue;
      for (unsigned i = cmd.IdxOffset; i < cmd.IdxOffset + cmd.ElemCount; ++i) {
        rect.Add(list->VtxBuffer[static_cast<int>(list->IdxBuffer[static_cast<int>(i)] + cmd.VtxOffset)].pos);
      }
    }
  }
  return rect;
}

TEST_F(Shell, FiguresAreDrawnForTheWidthTheyAreShownAt) {
  App& app = create({"materials_science/angle_between_planes", std::nullopt, std::nullopt});
  threads_.clear();
  ImGui::GetIO().DisplaySize = ImVec2(1320, 4000);  // the figures on screen, below the answer
  std::vector<float> scales;
  ui_.rasterise = [&](std::string_view, bool, float scale) -> std::optional<RasterImage> {
    scales.push_back(scale);
    const auto width = static_cast<std::uint32_t>(std::ceil(520.0 * scale));
    const auto height = static_cast<std::uint32_t>(std::ceil(340.0 * scale));
    return RasterImage{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4, 255), scale};
  };
  CapabilityPage* page = capability_page(app);
  page->busy = false;
  auto figures_at = [&](float scale) {
    std::vector<FigureItem> items;
    for (const char* slug : {"a", "b", "c"}) {
      items.push_back({slug, slug, "", "<svg/>", std::make_shared<RasterImage>(*ui_.rasterise("", true, scale))});
    }
    scales.clear();
    return items;
  };

  // Images drawn at twice the figure's size: one redraw for the width the page shows.
  app.worker_tx.send(Rasterised{figures_at(2.0f), app.run_generation, true, page->instance, 2.0f});
  frame();
  ASSERT_EQ(threads_.size(), 1u);
  const float wide = app.figure_scale;
  EXPECT_LT(wide, 1.1f);
  frame();
  EXPECT_EQ(threads_.size(), 1u);  // one at a time
  run_threads();
  EXPECT_EQ(scales, std::vector<float>(3, wide));
  frame();
  frame();
  EXPECT_TRUE(threads_.empty());
  ASSERT_EQ(page->figures.size(), 3u);
  // Shown pixel for pixel, at whole pixels: 1320 points give two figures a line.
  const RasterImage& image = *page->figures[0].item.raster;
  const ImRect first = drawn_rect(page->figures[0].texture.get());
  EXPECT_EQ(first.GetWidth(), static_cast<float>(image.width));
  EXPECT_EQ(first.GetHeight(), static_cast<float>(image.height));
  EXPECT_EQ(first.Min.x, std::round(first.Min.x));
  EXPECT_EQ(drawn_rect(page->figures[1].texture.get()).Min.y, first.Min.y);

  // The smallest window: the side panel gives way, and a figure alone on its line is shown
  // at 0.8 of its size or more, its texts legible; as wide as two a line were shown here,
  // within a few per cent, so the images serve as they are.
  ImGui::GetIO().DisplaySize = ImVec2(760, 4000);
  frame();
  EXPECT_TRUE(threads_.empty());
  EXPECT_GT(drawn_rect(page->figures[1].texture.get()).Min.y, drawn_rect(page->figures[0].texture.get()).Max.y);
  EXPECT_GE(drawn_rect(page->figures[0].texture.get()).GetWidth(), kMinFigureScale * kFigureUnits);

  // A wider column, one figure a line: drawn again for it.
  ImGui::GetIO().DisplaySize = ImVec2(1200, 4000);
  frame();
  ASSERT_EQ(threads_.size(), 1u);
  const float single = app.figure_scale;
  EXPECT_GT(single, wide * 1.5f);
  // Until the new images come, the old ones are stretched to the column.
  EXPECT_GT(drawn_rect(page->figures[0].texture.get()).GetWidth(), static_cast<float>(image.width));
  run_threads();
  frame();
  EXPECT_EQ(page->figures[0].item.raster->scale, single);
  EXPECT_GT(drawn_rect(page->figures[1].texture.get()).Min.y, drawn_rect(page->figures[0].texture.get()).Max.y);

  // A column a few per cent wider keeps the images (a narrower one would shrink them);
  // a pending run draws nothing.
  ImGui::GetIO().DisplaySize = ImVec2(1230, 4000);
  frame();
  EXPECT_TRUE(threads_.empty());
  ImGui::GetIO().DisplaySize = ImVec2(1320, 4000);
  page->busy = true;
  frame();
  EXPECT_TRUE(threads_.empty());
  page->busy = false;
  frame();
  EXPECT_EQ(threads_.size(), 1u);
}

// The side panel's search box: typing, the highlight, Escape and Enter.
TEST_F(Shell, SearchBoxKeys) {
  App& app = create();
  auto press = [&](int key) {
    frame([key] { ImGui::GetIO().KeysDown[key] = true; });
    frame();
  };
  auto type = [&](const char* text) {
    frame([text] { ImGui::GetIO().AddInputCharactersUTF8(text); });
    frame();
  };
  constexpr int kDown = 264;
  constexpr int kUp = 265;
  constexpr int kEnter = 257;
  constexpr int kEscape = 256;
  frame();
  frame([] { ImGui::GetIO().KeyCtrl = true; ImGui::GetIO().KeysDown[kKeyK] = true; });
  frame();
  type("lattice");
  EXPECT_EQ(app.search_text, "lattice");
  const std::vector<Hit> hits = search_hits("lattice", 60);
  ASSERT_GE(hits.size(), 3u);
  EXPECT_EQ(app.selected_hit, 0u);
  for (std::size_t i = 0; i < hits.size() + 2; ++i) press(kDown);
  EXPECT_EQ(app.selected_hit, hits.size() - 1);  // stops at the last
  press(kUp);
  EXPECT_EQ(app.selected_hit, hits.size() - 2);
  type(" ");
  EXPECT_EQ(app.selected_hit, 0u);  // an edit starts over at the first
  press(kDown);
  press(kEscape);
  EXPECT_EQ(app.search_text, "");
  EXPECT_EQ(app.selected_hit, 1u);  // Escape is no edit
  type("zzqqxx");
  EXPECT_EQ(app.search_text, "zzqqxx");  // the box kept the focus
  EXPECT_EQ(app.selected_hit, 0u);
  press(kEnter);  // nothing to open
  EXPECT_EQ(app.page.index(), 0u);
  EXPECT_EQ(app.run_generation, 0u);

  frame([] { ImGui::GetIO().KeyCtrl = true; ImGui::GetIO().KeysDown[kKeyK] = true; });
  frame();
  for (int i = 0; i < 6; ++i) press(259);  // Backspace
  type("lattice");
  press(kDown);
  press(kEnter);
  ASSERT_NE(capability_page(app), nullptr);
  EXPECT_EQ(capability_page(app)->key, hits[1].key);
  EXPECT_EQ(app.run_generation, 1u);

  // Escape after Enter still means the search: it is emptied and takes the keys again.
  press(kEscape);
  EXPECT_EQ(app.search_text, "");
  type("bragg");
  EXPECT_EQ(app.search_text, "bragg");
  EXPECT_EQ(capability_page(app)->key, hits[1].key);  // the page opened stays
}

TEST(ShellTexts, SelectionFillsOfTheTwoThemes) {
  EXPECT_EQ(selection_fill(true), (Rgba{115, 41, 66, 115}));
  EXPECT_EQ(selection_fill(false), (Rgba{56, 12, 28, 64}));
  EXPECT_EQ(colour_at_factor(palette_for(true).accent, 0.22f), (Rgba{56, 20, 32, 56}));
}

TEST(ShellTexts, AboutCounts) {
  const std::vector<std::pair<std::uint64_t, std::string>> cases = {
      {0, "0"}, {87, "87"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(about_counts(n), text);
  // One model in the index: its counts and version; the built-in data says 1.0.3.
  const IndexModel& model = family_index().at(0);
  EXPECT_EQ(about_counts_line(), about_counts(capability_count(model) - formula_count(model)) + " capabilities and " +
                                     about_counts(formula_count(model)) + " formulas in " +
                                     std::to_string(model.topics.size()) + " topics (model version 1.0.3).");
  EXPECT_TRUE(about_counts_line().starts_with("88 capabilities and ")) << about_counts_line();
}

}  // namespace
}  // namespace qd
