// Figure SVG text made safe, recoloured and drawn: the bounding of geometry numbers,
// the clipping of runaway polylines, the dark theme's greys and the images librsvg makes.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/theme.h"
#include "compute/figure_image.h"
#include "figures/context.h"
#include "pages/layout.h"

namespace qd {
namespace {

struct Rewrite {
  std::string svg;
  std::string expected;
};

TEST(FigureImage, GeometryNumbersAreBoundedOnlyInTheNamedAttributes) {
  const Rewrite cases[] = {
      {R"(<circle cx="250000" cy="20"/>)", R"(<circle cx="100000" cy="20"/>)"},
      {R"(<circle r="-1e7"/>)", R"(<circle r="-100000"/>)"},
      {R"(<rect x="1e999" y="-1e999"/>)", R"(<rect x="0" y="0"/>)"},
      {R"(<rect width="520" x="12abc"/>)", R"(<rect width="520" x="12abc"/>)"},
      {R"(<polyline points="10,20 300000,40"/>)", R"(<polyline points="10,20 100000,40"/>)"},
      {R"(<line x1="-250000.5" y2="100000"/>)", R"(<line x1="-100000" y2="100000"/>)"},
      // A sign inside a number ends it and stays; the second number is bounded alone.
      {R"(<polyline points="5-300000"/>)", R"(<polyline points="5-100000"/>)"},
      {R"(<rect height="2e+6"/>)", R"(<rect height="100000"/>)"},
      // Names outside the table, and table names not preceded by a blank, are left alone.
      {R"(<line stroke-width="250000" data-x="250000"/>)", R"(<line stroke-width="250000" data-x="250000"/>)"},
      {"<rect\nx=\"250000\"\ty=\"250000\"/>", "<rect\nx=\"250000\"\ty=\"250000\"/>"},
      {R"(x="250000")", R"(x="250000")"},
      {R"(<a xlink:x="250000"/>)", R"(<a xlink:x="250000"/>)"},
      // An unclosed value ends the rewriting; the rest is copied as it stands.
      {R"(<rect x="250000" y="7)", R"(<rect x="100000" y="7)"},
  };
  for (const Rewrite& c : cases) EXPECT_EQ(bound_geometry(c.svg), c.expected) << c.svg;
}

TEST(FigureImage, PlainPolylinesWithFarPointsAreClippedToTheWidenedArea) {
  const Rewrite cases[] = {
      {"M10,20 L30,40", "M10,20 L30,40"},
      {"M0,0 L9000,100", "M0,0 L4520,50.22"},
      {"M-9000,0 L9000,0", "M-4000,0 L4520,0"},
      {"M5000,5000 L9000,9000 L6000,4500", "M0,0"},
      // Out and back in: the re-entry starts a new subpath where it crosses the edge.
      {"M0,0 L9000,0 L9000,100 L0,100", "M0,0 L4520,0 M4520,100 L0,100"},
      // Further pairs of an M command are lines.
      {"M0,0 9000,0", "M0,0 L4520,0"},
      {"M 0 0 L 0 9000", "M0,0 L0,4340"},
      // Not plain polylines: every number bounded instead, relative commands kept.
      {"M0,0 C10,10 20,20 300000,0", "M0,0 C10,10 20,20 100000,0"},
      {"m0,0 l9000,0", "m0,0 l9000,0"},
      {"M0,0 L9000", "M0,0 L9000"},
      {"5,5 M0,0 L9000,0", "5,5 M0,0 L9000,0"},
      {"M0,0 L1e6,0 Z", "M0,0 L100000,0 Z"},
  };
  for (const Rewrite& c : cases) {
    EXPECT_EQ(clip_path_data(c.svg), c.expected) << c.svg;
    EXPECT_EQ(bound_geometry("<path d=\"" + c.svg + "\"/>"), "<path d=\"" + c.expected + "\"/>") << c.svg;
  }
}

TEST(FigureImage, PathsWithOverflowingOrNonFiniteNumbersAreClippedWithoutNan) {
  const Rewrite cases[] = {
      // Ends whose difference overflows: each clipped end lies on the edge that cut it.
      {"M0,1e308 L0,-1e308", "M0,4340 L0,-4000"},
      {"M-1.7e308,100 L1.7e308,100", "M-4000,100 L4520,100"},
      {"M10,20 L10,1e308 L20,20", "M10,20 L10,4340 M20,4340 L20,20"},
      // Far from the box the parameter no longer holds the box's offset; the ends still
      // come from the edges, not from a + u * d (which gave the point 0,0 here).
      {"M0,1e20 L0,-1e20", "M0,4340 L0,-4000"},
      // An infinite point, from a literal the float reader overflows or from a word, cannot
      // be placed: the segments to and from it are dropped and the line goes on after it.
      {"M0,0 L0,1e999 L10,10 L20,20", "M0,0 M10,10 L20,20"},
      {"M0,0 L-inf,5 L10,10 L20,20", "M0,0 M10,10 L20,20"},
      {"M1e999,1e999 L-1e999,-1e999", "M0,0"},
      {"M0,0 LInfinity,0", "M0,0"},
      // NaN already in the document, as C's and JavaScript's formatters write it.
      {"M0,0 L10,-nan L20,20 L30,30", "M0,0 M20,20 L30,30"},
      {"Mnan,278.0 L300.0,161.0 L504.0,44.0", "M300,161 L504,44"},
      {"M0,0 L10,NaN", "M0,0"},
      // Not plain polylines: a non-finite number becomes 0, like every unbounded one.
      {"M0,0 C10,nan 20,-inf 30,30", "M0,0 C10,0 20,0 30,30"},
      {"m0,0 lnan,5", "m0,0 l0,5"},
      // Words that only begin like one are left alone.
      {"M0,0 L10,nanx", "M0,0 L10,nanx"},
  };
  for (const Rewrite& c : cases) {
    const std::string clipped = clip_path_data(c.svg);
    EXPECT_EQ(clipped, c.expected) << c.svg;
    EXPECT_EQ(bound_geometry("<path d=\"" + c.svg + "\"/>"), "<path d=\"" + c.expected + "\"/>") << c.svg;
  }
  EXPECT_EQ(bound_geometry(R"(<rect x="nan" y="-inf" width="Infinity" height="-NaN"/>)"),
            R"(<rect x="0" y="0" width="0" height="0"/>)");
}

TEST(FigureImage, ShortNumberTextKeepsAtMostTwoDecimals) {
  const std::pair<double, const char*> cases[] = {
      {1.5, "1.5"},     {2.0, "2"},        {100000.0, "100000"}, {-0.001, "-0"},         {0.004, "0"},
      {4520.0, "4520"}, {50.2222, "50.22"}, {-4000.004, "-4000"}, {-100000.0, "-100000"}, {0.125, "0.12"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(short_number_text(value), text) << value;
}

TEST(FigureImage, TheDarkThemeLightensTheThreeNeutralGreysOnly) {
  EXPECT_EQ(recolour_for_dark(R"(<path stroke="#8a879455" fill="#85828f"/><text fill="#7f7c8a">a</text>)"),
            R"(<path stroke="#a19eac55" fill="#b4b1bf"/><text fill="#b9b6c4">a</text>)");
  EXPECT_EQ(recolour_for_dark("stroke:#5b8def;fill:#e8a33d"), "stroke:#5b8def;fill:#e8a33d");
}

// The backing under a figure's texts is the figure card's own fill in either theme: over
// the card it shows as nothing but a gap in the grid. A grid line drawn under it is hidden
// there, one drawn beside it shows. Its edges are whole pixels, opaque or clear, even where
// it ends within one: a half-clear pixel of the card's colour shows as a seam over the card.
TEST(FigureImage, TheBackingUnderTextsIsTheFigureCardsFillInBothThemes) {
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20" width="40" height="20"><style>)" +
                          zy::fig::figure_style_text() +
                          R"(</style><line class="zyp-g" x1="0" y1="10" x2="40" y2="10"/><rect class="zyp-bg" x="0.4" y="0" width="20.2" height="20"/></svg>)";
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    std::optional<RasterImage> image = rasterize_figure(svg, dark, 1.0f);
    ASSERT_TRUE(image);
    auto pixel = [&](std::uint32_t x, std::uint32_t y) {
      const std::uint8_t* p = image->pixels.data() + (std::size_t{y} * image->width + x) * 4;
      return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(10, 10), palette_for(dark).card_fill);  // the grid line under the backing
    EXPECT_EQ(pixel(10, 4), palette_for(dark).card_fill);
    EXPECT_NE(pixel(30, 10).a, 0);  // the grid line beside it
    EXPECT_EQ(pixel(30, 4).a, 0);
    for (std::uint32_t x = 0; x < 40; ++x) EXPECT_TRUE(pixel(x, 4).a == 0 || pixel(x, 4).a == 255) << x;
  }
}

std::string document(const std::string& size, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + ">" + body + "</svg>";
}

struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

Rgba pixel(const RasterImage& image, std::uint32_t x, std::uint32_t y) {
  const std::uint8_t* p = image.pixels.data() + (std::size_t{y} * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(FigureImage, ImagesTakeTheDocumentSizeTimesTheScaleWithinBounds) {
  const std::string figure = document(R"(width="520" height="340" viewBox="0 0 520 340")", "");
  struct Size {
    std::string svg;
    float scale;
    std::uint32_t width, height;
  } cases[] = {
      {figure, 2.0f, 1040, 680},
      {figure, 1.0f, 520, 340},
      {document(R"(width="100000" height="10")", ""), 2.0f, 4096, 20},
      {document(R"(width="10.2" height="0.3")", ""), 1.0f, 11, 1},
      {document(R"(viewBox="0 0 30 20")", ""), 1.0f, 30, 20},
  };
  for (const Size& c : cases) {
    std::optional<RasterImage> image = rasterize_figure(c.svg, false, c.scale);
    ASSERT_TRUE(image) << c.svg;
    EXPECT_EQ(image->width, c.width) << c.svg;
    EXPECT_EQ(image->height, c.height) << c.svg;
    EXPECT_EQ(image->pixels.size(), std::size_t{c.width} * c.height * 4);
  }
}

TEST(FigureImage, TextThatIsNoSvgDocumentGivesNoImage) {
  for (const char* svg : {"", "not xml at all", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5\"", "<html/>"}) {
    EXPECT_FALSE(rasterize_figure(svg, false, 1.0f)) << svg;
  }
}

TEST(FigureImage, PixelsAreStraightRgbaOnATransparentCanvasInTheTheme) {
  const std::string svg = document(R"(width="40" height="20")",
                                   R"(<rect x="0" y="0" width="10" height="20" fill="#8a8794"/>)"
                                   R"(<rect x="10" y="0" width="10" height="20" fill="#ff0000" fill-opacity="0.5"/>)"
                                   R"(<rect x="20" y="0" width="10" height="20" fill="#5b8def"/>)");
  std::optional<RasterImage> light = rasterize_figure(svg, false, 1.0f);
  std::optional<RasterImage> dark = rasterize_figure(svg, true, 1.0f);
  ASSERT_TRUE(light && dark);
  EXPECT_EQ(pixel(*light, 5, 10), (Rgba{0x8a, 0x87, 0x94, 255}));
  EXPECT_EQ(pixel(*dark, 5, 10), (Rgba{0xa1, 0x9e, 0xac, 255}));
  EXPECT_EQ(pixel(*light, 15, 10), (Rgba{255, 0, 0, 128}));
  EXPECT_EQ(pixel(*light, 25, 10), (Rgba{0x5b, 0x8d, 0xef, 255}));
  EXPECT_EQ(pixel(*dark, 25, 10), (Rgba{0x5b, 0x8d, 0xef, 255}));
  EXPECT_EQ(pixel(*light, 35, 10), (Rgba{0, 0, 0, 0}));
  // Drawn at twice the size, the same rectangles cover twice the pixels.
  std::optional<RasterImage> twice = rasterize_figure(svg, false, 2.0f);
  ASSERT_TRUE(twice);
  EXPECT_EQ(pixel(*twice, 19, 39), (Rgba{0x8a, 0x87, 0x94, 255}));
  EXPECT_EQ(pixel(*twice, 21, 0), (Rgba{255, 0, 0, 128}));
}

TEST(FigureImage, RunawayGeometryIsDrawnWithinItsBounds) {
  const std::string svg = document(R"(width="520" height="340")",
                                   R"(<path d="M0,0 L1e300,5e299" stroke="#000"/><circle cx="1e999" r="1e9"/>)");
  std::optional<RasterImage> image = rasterize_figure(svg, false, 1.0f);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 520u);
}

TEST(FigureImage, PathsGoOnDrawingPastNumbersThatAreNotFinite) {
  // librsvg stops a path at its first unreadable number, so a "-nan" would lose the rest
  // of the line; and a line between 1e308 and -1e308 must still cross the whole figure.
  const std::string svg = document(R"(width="40" height="20")",
                                   R"(<path d="M2,5 L8,-nan L20,5 L38,5" stroke="#000" stroke-width="2" fill="none"/>)"
                                   R"(<path d="M30,1e308 L30,-1e308" stroke="#000" stroke-width="2" fill="none"/>)");
  std::optional<RasterImage> image = rasterize_figure(svg, false, 1.0f);
  ASSERT_TRUE(image);
  EXPECT_EQ(pixel(*image, 25, 5), (Rgba{0, 0, 0, 255}));   // after the NaN point
  EXPECT_EQ(pixel(*image, 5, 5).a, 0);                      // the segment to it is dropped
  EXPECT_EQ(pixel(*image, 30, 1), (Rgba{0, 0, 0, 255}));   // the far vertical line, top
  EXPECT_EQ(pixel(*image, 30, 18), (Rgba{0, 0, 0, 255}));  // and bottom
}

std::string matched_face(const char* pattern_text) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string face;
  FcChar8* family = nullptr;
  FcChar8* style = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      FcPatternGetString(match, FC_STYLE, 0, &style) == FcResultMatch) {
    face = std::string(reinterpret_cast<char*>(family)) + " " + reinterpret_cast<char*>(style);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return face;
}

TEST(FigureImage, SvgTextFindsOnlyTheThreeBuiltInFaces) {
  const SvgOptions& options = svg_options();
  EXPECT_TRUE(options.fonts_loaded);
  ASSERT_EQ(options.font_files.size(), 3u);
  EXPECT_EQ(&options, &svg_options());

  FcFontSet* application = FcConfigGetFonts(nullptr, FcSetApplication);
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->nfont, 3);
  FcFontSet* system = FcConfigGetFonts(nullptr, FcSetSystem);
  EXPECT_TRUE(system == nullptr || system->nfont == 0);

  const std::pair<const char*, const char*> cases[] = {
      {"system-ui,sans-serif", "DejaVu Sans Book"},
      {"sans-serif:weight=600", "DejaVu Sans Bold"},
      {"serif", "DejaVu Sans Book"},
      {"monospace", "DejaVu Sans Mono Book"},
      {"monospace:weight=bold", "DejaVu Sans Mono Book"},
      {"Times New Roman", "DejaVu Sans Book"},
      {"cursive", "DejaVu Sans Book"},
  };
  for (const auto& [pattern, face] : cases) EXPECT_EQ(matched_face(pattern), face) << pattern;
}

TEST(FigureImage, FigureTextIsDrawn) {
  const std::string svg =
      document(R"(width="120" height="40")",
               R"(<text x="4" y="30" font-family="system-ui, sans-serif" font-size="24" fill="#000">Ag 1.5</text>)");
  std::optional<RasterImage> image = rasterize_figure(svg, false, 1.0f);
  ASSERT_TRUE(image);
  std::size_t inked = 0;
  for (std::size_t i = 3; i < image->pixels.size(); i += 4) inked += image->pixels[i] != 0;
  EXPECT_GT(inked, 100u);
}

TEST(FigureImage, SmallTextIsOutlinedInItsOwnColour) {
  const Rewrite cases[] = {
      {"<style>.a{fill:#18a874;font-size:15px}.g{stroke:#8a879455}.b,.c{font-family:x;fill:#7f7c8a}</style>",
       "<style>.a{fill:#18a874;font-size:15px}.g{stroke:#8a879455}.b,.c{font-family:x;fill:#7f7c8a}"
       ".a{stroke:#18a874;stroke-width:0.45;stroke-linejoin:round}"
       ".b,.c{stroke:#7f7c8a;stroke-width:0.45;stroke-linejoin:round}</style>"},
      {"<text fill=\"#000\">no style sheet</text>", "<text fill=\"#000\">no style sheet</text>"},
      {"<style>.a{fill:#18a874;font-size:15px</style>", "<style>.a{fill:#18a874;font-size:15px</style>"},
  };
  for (const Rewrite& c : cases) EXPECT_EQ(darken_small_text(c.svg, 1.0f), c.expected) << c.svg;
  EXPECT_NE(darken_small_text(cases[0].svg, 0.5f).find(".a{stroke:#18a874;stroke-width:0.9;"), std::string::npos);
  // From 1.5 pixels a unit on, text is drawn as it stands.
  EXPECT_EQ(darken_small_text(cases[0].svg, 2.0f), cases[0].svg);
  EXPECT_EQ(darken_small_text(cases[0].svg, 1.5f), cases[0].svg);
}

// The figure of the smallest window (760 points wide, the side panel 330 of them): drawn
// for the pixels it is shown at, its mono labels keep their underscores and its tick
// labels are tall enough to read.
TEST(FigureImage, AFigureDrawnForTheSmallestWindowKeepsUnderscoresAndTickLabels) {
  const float column = page_column_geometry(760.0f - 330.0f - 2 * 20.0f - 12.0f).width;
  const float shown = figure_display_width(figure_card_inner_width(column));
  const float scale = figure_raster_scale(shown, 1.0f);
  ASSERT_LT(shown, 380.0f);
  ASSERT_GT(scale, 0.5f);
  // The figures' style sheet rules of their value labels and tick labels.
  const std::string style =
      "<style>.zyp-mt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:15px;"
      "font-weight:600}.zyp-t{fill:#85828f;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:14px}"
      "</style>";
  auto drawn = [&](const std::string& text, const char* text_class) {
    std::optional<RasterImage> image = rasterize_figure(
        document(R"(width="520" height="340" viewBox="0 0 520 340")",
                 style + R"(<text x="40" y="60" class=")" + text_class + "\">" + text + "</text>"),
        false, scale);
    EXPECT_TRUE(image);
    return image ? *image : RasterImage{};
  };
  const RasterImage with = drawn("rho_gcc = 8.895", "zyp-mt");
  const RasterImage without = drawn("rho gcc = 8.895", "zyp-mt");
  ASSERT_EQ(with.width, static_cast<std::uint32_t>(std::lround(shown)));
  ASSERT_EQ(with.pixels.size(), without.pixels.size());

  // The underscore is what differs between the two; it lies below the baseline, as one
  // unbroken, clearly inked line across most of its character cell (0.6 em in DejaVu
  // Sans Mono).
  std::uint32_t left = with.width, right = 0, top = with.height, strongest = 0;
  for (std::uint32_t y = 0; y < with.height; ++y) {
    for (std::uint32_t x = 0; x < with.width; ++x) {
      const int a = pixel(with, x, y).a;
      if (a - pixel(without, x, y).a < 32) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      strongest = std::max<std::uint32_t>(strongest, static_cast<std::uint32_t>(a));
    }
  }
  ASSERT_LE(left, right) << "no underscore drawn";
  EXPECT_GE(top, static_cast<std::uint32_t>(60.0f * scale));
  EXPECT_GE(static_cast<float>(right - left + 1), 0.45f * 15.0f * scale);
  EXPECT_GE(strongest, 160u);
  for (std::uint32_t x = left; x <= right; ++x) {
    std::uint32_t column_alpha = 0;
    for (std::uint32_t y = top; y < with.height; ++y) column_alpha = std::max<std::uint32_t>(column_alpha, pixel(with, x, y).a);
    EXPECT_GE(column_alpha, 64u) << "a gap in the underscore at x = " << x;
  }

  // A tick label: its digits stand at least 7 pixels tall.
  const RasterImage tick = drawn("3.5e-1", "zyp-t");
  std::uint32_t first_row = tick.height, last_row = 0;
  for (std::uint32_t y = 0; y < tick.height; ++y) {
    for (std::uint32_t x = 0; x < tick.width; ++x) {
      if (pixel(tick, x, y).a < 96) continue;
      first_row = std::min(first_row, y);
      last_row = std::max(last_row, y);
    }
  }
  ASSERT_LE(first_row, last_row);
  EXPECT_GE(last_row - first_row + 1, 7u);
}

}  // namespace
}  // namespace qd
