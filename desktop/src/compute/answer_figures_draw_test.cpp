// The figures of an answer: the request read for the planner (inputs, budget, first-solve
// time, this thread's answer), the figure array between the two halves, and the images.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <variant>

#include "compute/answer_figures.h"
#include "compute/request_bridge.h"
#include "engine/request.h"
#include "figures/figure_text_check.h"
#include "pages/layout.h"

namespace qd {
namespace {

using zy::eng::InputValue;
namespace given = zy::eng::given;

// A capability whose worked example is planned into figures.
constexpr const char* kFigureKey = "allowed_reflections_cubic";

const ModelEntry& ours() { return model_table()[0]; }

std::string with_member(const std::string& member) {
  return R"({"key":"k","inputs":{},"target":null,)" + member + "}";
}

TEST(DrawAnswerFigures, BudgetIsAWholeNumberThatFits) {
  const std::pair<std::string, std::optional<std::uint64_t>> cases[] = {
      {R"("budget":20)", 20},
      {R"("budget":0)", 0},
      {R"("budget":18446744073709551615)", UINT64_MAX},
      {R"("budget":18446744073709551616)", std::nullopt},
      {R"("budget":2.5)", std::nullopt},
      {R"("budget":-1)", std::nullopt},
      {R"("budget":1e3)", std::nullopt},
      {R"("budget":"20")", std::nullopt},
      {R"("budget":null)", std::nullopt},
      {R"("other":20)", std::nullopt},
  };
  for (const auto& [member, budget] : cases) {
    std::optional<FigurePlanRequest> request = read_figure_request(with_member(member));
    ASSERT_TRUE(request) << member;
    EXPECT_EQ(request->budget, budget) << member;
  }
}

TEST(DrawAnswerFigures, FirstSolveTimeIsAPositiveFiniteNumber) {
  const std::pair<std::string, std::optional<double>> cases[] = {
      {R"("ms":12.5)", 12.5}, {R"("ms":3)", 3.0},           {R"("ms":0)", std::nullopt},
      {R"("ms":-3)", std::nullopt}, {R"("ms":1e999)", std::nullopt}, {R"("ms":"12.5")", std::nullopt},
  };
  for (const auto& [member, ms] : cases) {
    std::optional<FigurePlanRequest> request = read_figure_request(with_member(member));
    ASSERT_TRUE(request) << member;
    EXPECT_EQ(request->first_ms, ms) << member;
  }
}

TEST(DrawAnswerFigures, KeyTargetAndInputsAsTheRequestGivesThem) {
  std::optional<FigurePlanRequest> request =
      read_figure_request(R"({"key":"k","inputs":[["a",1],[5,2],["c"]],"target":"t"})");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->key, "k");
  EXPECT_EQ(request->target, "t");
  ASSERT_EQ(request->inputs.size(), 3u);
  EXPECT_EQ(request->inputs[0].first, "a");
  EXPECT_EQ(std::get<given::Int>(request->inputs[0].second).value, 1);
  EXPECT_EQ(request->inputs[1].first, "");
  EXPECT_EQ(std::get<given::Int>(request->inputs[1].second).value, 2);
  EXPECT_EQ(request->inputs[2].first, "c");
  EXPECT_TRUE(std::get<given::Json>(request->inputs[2].second).value.is_null());

  request = read_figure_request(R"({"key":7,"inputs":{"x":"3 nm","y":2.5},"target":5})");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->key, "");
  EXPECT_FALSE(request->target);
  ASSERT_EQ(request->inputs.size(), 2u);
  EXPECT_EQ(std::get<given::Str>(request->inputs[0].second).text, "3 nm");
  EXPECT_EQ(std::get<given::Float>(request->inputs[1].second).value, 2.5);

  for (const char* other : {R"({"key":"k","inputs":"x"})", R"({"key":"k"})", "[1]"}) {
    request = read_figure_request(other);
    ASSERT_TRUE(request) << other;
    EXPECT_TRUE(request->inputs.empty()) << other;
  }
  EXPECT_FALSE(read_figure_request("not json"));
  EXPECT_FALSE(read_figure_request(""));
}

TEST(DrawAnswerFigures, OnlyTheFirst64InputsReachThePlanner) {
  std::string object = "{", array = "[";
  for (int i = 0; i < 70; ++i) {
    object += (i ? "," : "") + ("\"i" + std::to_string(i) + "\":" + std::to_string(i));
    array += (i ? "," : "") + ("[\"i" + std::to_string(i) + "\"," + std::to_string(i) + "]");
  }
  for (const std::string& inputs : {object + "}", array + "]"}) {
    std::optional<FigurePlanRequest> request = read_figure_request(R"({"key":"k","inputs":)" + inputs + "}");
    ASSERT_TRUE(request);
    ASSERT_EQ(request->inputs.size(), 64u);
    EXPECT_EQ(request->inputs[63].first, "i63");
    EXPECT_EQ(std::get<given::Int>(request->inputs[63].second).value, 63);
  }
}

TEST(DrawAnswerFigures, ThePlannerStartsFromTheAnswerThisThreadJustSolved) {
  std::optional<CapabilityForm> form = capability_form(kFigureKey);
  ASSERT_TRUE(form);
  auto [result, request] = run_request(ours(), *form);
  ASSERT_TRUE(result.solved) << result.message;

  for (int call = 0; call < 2; ++call) {  // reading leaves the cache as it was
    std::optional<FigurePlanRequest> read = read_figure_request(request);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->prior);
    EXPECT_EQ(read->prior->answer.outcome, "SOLVED");
    EXPECT_GT(read->prior->steps, 0u);
  }
  // Another request, or another thread, finds no answer of its own.
  std::string other = request;
  other.insert(other.find("\"target\""), R"("extra":1,)");
  EXPECT_TRUE(read_figure_request(other)->prior);  // not part of the cache key
  std::string changed = R"({"key":")" + std::string(kFigureKey) + R"(","inputs":{},"target":null})";
  EXPECT_FALSE(read_figure_request(changed)->prior);
  bool prior_elsewhere = true;
  std::thread([&, request = request] { prior_elsewhere = read_figure_request(request)->prior.has_value(); }).join();
  EXPECT_FALSE(prior_elsewhere);
}

TEST(DrawAnswerFigures, TheFigureArrayKeepsFourTextsInOrder) {
  EXPECT_EQ(write_figure_array({}), "[]");
  EXPECT_EQ(write_figure_array({{"s", "T \"1\"", "<svg/>", "c"}}),
            R"([{"slug":"s","title":"T \"1\"","svg":"<svg/>","caption":"c"}])");
  EXPECT_EQ(figure_array_text(ours().model(), "not json"), "[]");
  EXPECT_EQ(figure_array_text(ours().model(), R"({"key":"no_such_capability","inputs":{}})"), "[]");
}

TEST(DrawAnswerFigures, EveryElementOfTheArrayBecomesAnItem) {
  const std::string svg = R"(<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"520\" height=\"340\"/>)";
  const std::string array = R"([{"slug":"a","title":"A","svg":")" + svg + R"(","caption":"ca"},)" +
                            R"({"slug":"b","title":"B","svg":"","caption":"cb"},)" +
                            R"(7,{"slug":1,"title":"D","svg":"<svg","caption":null}] )";
  std::vector<FigureItem> items = figure_items(array, false, 2.0f);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].slug, "a");
  ASSERT_TRUE(items[0].raster);
  EXPECT_EQ(items[0].raster->width, 1040u);
  EXPECT_EQ(items[0].raster->height, 680u);
  EXPECT_EQ(items[1].title, "B");
  EXPECT_EQ(items[1].caption, "cb");
  EXPECT_FALSE(items[1].raster);
  EXPECT_EQ(items[2].slug + items[2].title + items[2].caption + items[2].svg, "");
  EXPECT_FALSE(items[2].raster);
  EXPECT_EQ(items[3].slug, "");
  EXPECT_EQ(items[3].title, "D");
  EXPECT_FALSE(items[3].raster);

  EXPECT_TRUE(figure_items("[] x", false, 1.0f).empty());
  EXPECT_TRUE(figure_items("{}", false, 1.0f).empty());
  EXPECT_TRUE(figure_items("", false, 1.0f).empty());
}

void write_png(const RasterImage& image, const std::filesystem::path& file) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(image.width),
                                                        static_cast<int>(image.height));
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.pixels.data() + (std::size_t{y} * image.width + x) * 4;
      auto pre = [&](std::uint8_t c) { return static_cast<std::uint32_t>((c * p[3] + 127) / 255); };
      row[x] = (std::uint32_t{p[3]} << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
    }
  }
  cairo_surface_mark_dirty(surface);
  cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
}

TEST(DrawAnswerFigures, AWorkedExampleIsDrawnForTheWindowAndTheSelfTest) {
  std::optional<CapabilityForm> form = capability_form(kFigureKey);
  ASSERT_TRUE(form);
  auto [result, request] = run_request(ours(), *form);
  ASSERT_TRUE(result.solved) << result.message;

  const std::filesystem::path dir = std::filesystem::path(QUORLEN_DESKTOP_BINARY_DIR) / "figure-images";
  std::filesystem::create_directories(dir);
  for (bool dark : {false, true}) {
    std::vector<FigureItem> items = draw_answer_figures(ours().model, request, dark, 2.0f);
    ASSERT_FALSE(items.empty());
    ASSERT_LE(items.size(), 4u);
    for (const FigureItem& item : items) {
      EXPECT_FALSE(item.slug.empty());
      EXPECT_FALSE(item.title.empty());
      ASSERT_TRUE(item.raster) << item.slug;
      EXPECT_EQ(item.raster->width, 1040u);
      EXPECT_EQ(item.raster->height, 680u);
      write_png(*item.raster, dir / (item.slug + (dark ? "-dark.png" : "-light.png")));
    }
  }
  std::vector<FigureItem> small = draw_answer_figures(ours().model, request, false, 1.0f);
  ASSERT_FALSE(small.empty());
  ASSERT_TRUE(small[0].raster);
  EXPECT_EQ(small[0].raster->width, 520u);
  EXPECT_EQ(small[0].raster->height, 340u);
}

// The scale a window `width` points wide (one pixel a point) draws its figures at: the
// page beside the side panel (330) within its padding (20 on each side) and scroll bar
// (12), its centred column, and the figure card in it.
float window_figure_scale(float width) {
  const float column = page_column_geometry(width - 330.0f - 2 * 20.0f - 12.0f).width;
  return figure_raster_scale(figure_display_width(figure_card_inner_width(column)), 1.0f);
}

// The figures of a bar chart, of line plots with a marker and of one with two series
// alike (the p-n junction's two built-in potentials), drawn for the smallest, the usual
// and the largest window in both themes: no text is cut, crossed by the frame, by a
// plotted line or by a bar's end. The images are left in figure-images/ for a person to
// look at.
TEST(DrawAnswerFigures, DensityAndDiffusivityFiguresForThreeWindowSizes) {
  const std::filesystem::path dir = std::filesystem::path(QUORLEN_DESKTOP_BINARY_DIR) / "figure-images";
  std::filesystem::create_directories(dir);
  for (const char* key : {"theoretical_density", "arrhenius_diffusivity", "pn_junction_built_in_potential"}) {
    std::optional<CapabilityForm> form = capability_form(key);
    ASSERT_TRUE(form) << key;
    for (int width : {760, 1320, 1600}) {
      const float scale = window_figure_scale(static_cast<float>(width));
      for (bool dark : {false, true}) {
        // Each drawing plans from the answer this thread has just solved.
        auto [result, request] = run_request(ours(), *form);
        ASSERT_TRUE(result.solved) << key << ": " << result.message;
        std::vector<FigureItem> items = draw_answer_figures(ours().model, request, dark, scale);
        ASSERT_FALSE(items.empty()) << key;
        for (size_t i = 0; i < items.size(); ++i) {
          const FigureItem& item = items[i];
          ASSERT_TRUE(item.raster) << item.slug;
          EXPECT_EQ(item.raster->width, static_cast<std::uint32_t>(std::ceil(520.0f * scale))) << item.slug;
          std::string faults = zy::fig::text_check::text_faults(item.svg);
          EXPECT_TRUE(faults.empty()) << key << "-" << i + 1 << faults;
          write_png(*item.raster, dir / (std::string(key) + "-" + std::to_string(i + 1) + "-" + std::to_string(width) +
                                         (dark ? "-dark.png" : "-light.png")));
        }
      }
    }
  }
  // The three windows show their figures 332, 426 (two on a line) and 554 pixels wide.
  EXPECT_NEAR(window_figure_scale(760), 332.0f / 520.0f, 1e-6);
  EXPECT_NEAR(window_figure_scale(1320), 426.0f / 520.0f, 1e-6);
  EXPECT_NEAR(window_figure_scale(1600), 554.0f / 520.0f, 1e-6);
}

}  // namespace
}  // namespace qd
