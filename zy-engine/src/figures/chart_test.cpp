#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "figures/chart.h"
#include "figures/clearance.h"
#include "figures/text.h"

namespace zy::fig {
namespace {

size_t count_of(const std::string& s, std::string_view what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

TEST(FigureText, NumberTextsRoundTiesToEvenAndKeepTheSign) {
  EXPECT_EQ(f1(96), "96.0");
  EXPECT_EQ(f1(436.25), "436.2");
  EXPECT_EQ(f1(163.75), "163.8");
  EXPECT_EQ(f1(-0.0), "-0.0");
  EXPECT_EQ(f1(-3.45), "-3.5");  // -3.4500000000000001776 is above the tie
  EXPECT_EQ(f2(0.125), "0.12");
  EXPECT_EQ(f0(22.4), "22");
}

TEST(FigureText, EscapingAndShortening) {
  EXPECT_EQ(xml_escape("a&b<\"c\">"), "a&amp;b&lt;&quot;c&quot;&gt;");
  EXPECT_EQ(xml_escape("it's plain"), "it's plain");
  EXPECT_EQ(shorten_text_start("abcdefghij", 6), "..ghij");
  EXPECT_EQ(shorten_text_start("abcdef", 6), "abcdef");
  EXPECT_EQ(shorten_text("abc de", 5), "ab...");
  EXPECT_EQ(shorten_text("a bcdef", 5), "a...");
  EXPECT_EQ(shorten_text("abcdef", 3), "...");
  // A cut inside a word ends at the word before it: "in MP..." would name a unit.
  EXPECT_EQ(shorten_text("yield strength at the target grain size in MPa", 44), "yield strength at the target grain size...");
  std::string twenty_two_byte;
  for (int i = 0; i < 20; ++i) twenty_two_byte += "\xC3\xA9";  // é
  EXPECT_EQ(shorten_text(twenty_two_byte, 28), twenty_two_byte);
  EXPECT_EQ(shorten_text(std::string(30, 'x'), 28), std::string(25, 'x') + "...");
}

TEST(FigureText, CaseRules) {
  EXPECT_EQ(capitalize_first("\xC3\x9F" "x"), "SSx");  // ß
  EXPECT_EQ(capitalize_first(""), "");
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {Case{"Volume fraction", "volume fraction"}, Case{"X-ray wavelength", "X-ray wavelength"},
                        Case{"DNA content", "DNA content"}, Case{"Young's modulus", "Young's modulus"},
                        Case{"I", "I"}, Case{"pH value", "pH value"}, Case{"", ""}, Case{"   ", "   "},
                        Case{"Grain size", "grain size"}, Case{"Bragg angle", "Bragg angle"},
                        Case{"Miller index h", "Miller index h"}, Case{"Weibull modulus", "Weibull modulus"},
                        Case{"Hall-Petch slope", "Hall-Petch slope"}, Case{"Millers", "millers"}})
    EXPECT_EQ(lower_first_letter(c.in), c.out) << c.in;
  EXPECT_EQ(strip_parenthetical("Energy (J)"), "Energy");
  EXPECT_EQ(strip_parenthetical("f(x)"), "f(x)");
  EXPECT_EQ(strip_parenthetical("A (b) c (d)"), "A (b) c");
}

TEST(PlotTicks, LinearAndLogarithmic) {
  struct Case {
    PlotAxis axis;
    std::vector<double> ticks;
  };
  const Case cases[] = {
      {x_axis(0, 10), {0, 2, 4, 6, 8, 10}},
      {x_axis(0, 1), {0, 0.2, 0.4, 0.4 + 0.2, 0.4 + 0.2 + 0.2, 0.4 + 0.2 + 0.2 + 0.2}},
      {x_axis(-5, 37), {0, 10, 20, 30}},
      {x_axis(3, 3), {3}},
      {x_axis(0.05, 50, true), {0.1, 1, 10}},
      {x_axis(2, 8, true), {4}},
      {x_axis(1e-6, 1e6, true), {1e-6, 1e-3, 1, 1e3, 1e6}},
  };
  for (const auto& c : cases) EXPECT_EQ(plot_ticks(c.axis), c.ticks) << c.axis.data_min << " " << c.axis.data_max;

  auto mid = plot_ticks(x_axis(-0.3, 0.3));
  ASSERT_EQ(mid.size(), 6u);
  EXPECT_EQ(mid[0], -0.2);
  EXPECT_EQ(mid[2], 0.0);  // the accumulated -2.8e-17 is written 0
  EXPECT_FALSE(std::signbit(plot_ticks(x_axis(-5, 37))[0]));

  // An axis of whole numbers (an order, a count) has no tick between them.
  auto whole = [](double lo, double hi) {
    PlotAxis a = x_axis(lo, hi);
    a.whole = true;
    return plot_ticks(a);
  };
  EXPECT_EQ(whole(0.94, 2.06), (std::vector<double>{1, 2}));
  EXPECT_EQ(whole(0.6, 7.4), (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(whole(-0.3, 0.3), (std::vector<double>{0}));
  EXPECT_EQ(whole(0, 10), plot_ticks(x_axis(0, 10)));

  double nan = std::nan("");
  EXPECT_EQ(plot_ticks(x_axis(nan, 1)).size(), 1u);
  EXPECT_EQ(plot_ticks(x_axis(1, INFINITY)), std::vector<double>{1});
}

TEST(DrawAxes, OneAxisGroupsItsDigitsAlike) {
  std::string body;
  draw_axes(body, x_axis(4000, 16000), y_axis(0, 5000), "", "", "");
  EXPECT_NE(body.find(">8 000</text>"), std::string::npos) << body;
  EXPECT_EQ(body.find(">8000</text>"), std::string::npos) << body;
  // An axis whose numbers all have four digits or fewer keeps them whole.
  EXPECT_NE(body.find(">5000</text>"), std::string::npos) << body;
}

TEST(DrawAxes, FrameTitlesAndTicks) {
  std::string body;
  draw_axes(body, std::nullopt, std::nullopt, "", "", "");
  EXPECT_EQ(body, R"(<rect class="zyp-f" x="96" y="44" width="408" height="234"/>)");

  body.clear();
  draw_axes(body, x_axis(0, 10), y_axis(0, 1), std::string(70, 'i'), std::string(40, 'i'), "a<b");
  EXPECT_NE(body.find(R"(<line class="zyp-g" x1="96.0" y1="44" x2="96.0" y2="278"/><text class="zyp-t" x="96.0" y="298" text-anchor="middle">0</text>)"),
            std::string::npos);
  EXPECT_NE(body.find(R"(<line class="zyp-g" x1="96" y1="44.0" x2="504" y2="44.0"/><text class="zyp-t" x="90" y="49.0" text-anchor="end">1</text>)"),
            std::string::npos);
  EXPECT_NE(body.find(">" + std::string(59, 'i') + "...</text>"), std::string::npos);
  EXPECT_NE(body.find(R"svg(transform="translate(16,161.0) rotate(-90)" text-anchor="middle">)svg" + std::string(31, 'i') + "...</text>"),
            std::string::npos);
  EXPECT_TRUE(body.ends_with(R"(<text class="zyp-mt" x="96" y="20">a&lt;b</text>)"));
}

// A text element of a body as the kit places it: its class, anchor point, anchor, size and
// text (entities read back), with its extent along x measured the way the kit measures and
// its ink from 0.76 of its size above the baseline (a parenthesis) to 0.24 below (an
// underscore).
struct PlacedText {
  std::string cls, anchor, text;
  double x = 0, y = 0, size = 0, left = 0, right = 0, top = 0, bottom = 0;
};

std::string attribute(std::string_view element, std::string_view name) {
  size_t at = element.find(" " + std::string(name) + "=\"");
  if (at == std::string_view::npos) return "";
  at += name.size() + 3;
  return std::string(element.substr(at, element.find('"', at) - at));
}

std::vector<PlacedText> placed_texts(const std::string& body) {
  static const std::pair<std::string_view, std::pair<Face, double>> kClasses[] = {
      {"zyp-t", {Face::Mono, 14}},    {"zyp-mt", {Face::Mono, 15}}, {"zyp-l", {Face::SansBold, 15}},
      {"zyp-bt", {Face::SansBold, 13}}, {"zyp-lt", {Face::Sans, 13}}, {"zyp-vt", {Face::Mono, 13}}};
  std::vector<PlacedText> out;
  for (size_t at = body.find("<text "); at != std::string::npos; at = body.find("<text ", at + 1)) {
    size_t open_end = body.find('>', at), close = body.find("</text>", open_end);
    std::string_view element(body.data() + at, open_end - at);
    PlacedText t;
    t.cls = attribute(element, "class");
    t.anchor = attribute(element, "text-anchor");
    if (t.anchor.empty()) t.anchor = "start";
    t.x = std::atof(attribute(element, "x").c_str());
    t.y = std::atof(attribute(element, "y").c_str());
    t.text = body.substr(open_end + 1, close - open_end - 1);
    for (auto [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
      for (size_t e = t.text.find(entity); e != std::string::npos; e = t.text.find(entity, e)) t.text.replace(e, std::strlen(entity), c);
    Face face = Face::Sans;
    for (const auto& [cls, style] : kClasses)
      if (t.cls == cls) std::tie(face, t.size) = style;
    if (std::string size = attribute(element, "font-size"); !size.empty()) t.size = std::atof(size.c_str());
    if (std::string style = attribute(element, "style"); style.starts_with("font-size:")) t.size = std::atof(style.c_str() + 10);
    double w = text_width(t.text, face, t.size);
    t.left = t.anchor == "middle" ? t.x - w / 2 : t.anchor == "end" ? t.x - w : t.x;
    t.right = t.left + w;
    t.top = t.y - 0.76 * t.size;
    t.bottom = t.y + 0.24 * t.size;
    out.push_back(std::move(t));
  }
  return out;
}

// The straight pieces of a body's plotted lines (the paths of the series classes), each
// with its stroke's half width as the style sheet draws it.
struct Piece {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, half = 0;
};

std::vector<Piece> plotted_pieces(const std::string& body) {
  std::vector<Piece> out;
  for (size_t at = body.find("<path "); at != std::string::npos; at = body.find("<path ", at + 1)) {
    std::string_view element(body.data() + at, body.find('>', at) - at);
    std::string cls = attribute(element, "class");
    double half = cls == "zyp-c" ? 1.3 : cls == "zyp-c4" ? 0.9 : 1.2;
    std::string d = attribute(element, "d");
    bool pen = false;
    double x = 0, y = 0;
    for (size_t i = 0; i < d.size();) {
      char command = d[i];
      char* end = nullptr;
      double nx = std::strtod(d.c_str() + i + 1, &end);
      double ny = std::strtod(end + 1, &end);
      if (command == 'L' && pen) out.push_back({x, y, nx, ny, half});
      pen = true;
      x = nx;
      y = ny;
      i = static_cast<size_t>(end - d.c_str());
      while (i < d.size() && d[i] == ' ') ++i;
    }
  }
  return out;
}

// The least distance between a text's ink and a piece, the piece walked in steps of a
// hundredth of a unit.
double distance_to(const PlacedText& t, const Piece& p) {
  double length = std::hypot(p.x2 - p.x1, p.y2 - p.y1);
  int steps = std::max(1, static_cast<int>(length * 100));
  double nearest = INFINITY;
  for (int i = 0; i <= steps; ++i) {
    double x = p.x1 + (p.x2 - p.x1) * i / steps, y = p.y1 + (p.y2 - p.y1) * i / steps;
    nearest = std::min(nearest, std::hypot(std::max({t.left - x, 0.0, x - t.right}), std::max({t.top - y, 0.0, y - t.bottom})));
  }
  return nearest;
}

TEST(FigureText, WidthsFollowTheFacesAdvances) {
  struct Case {
    std::string_view text;
    Face face;
    double size, width;
  } cases[] = {
      {"3.5e-10", Face::Mono, 14, 7 * 1233 * 14 / 2048.0},
      {"Ag", Face::Sans, 13, (1401 + 1300) * 13 / 2048.0},
      {"Ag", Face::SansBold, 13, (1585 + 1466) * 13 / 2048.0},
      {"\u03bb = 2", Face::Sans, 16, 0.8 * 16 + (651 + 1716 + 651 + 1303) * 16 / 2048.0},  // one character, two bytes
      {"\u03bb", Face::Mono, 16, 1233 * 16 / 2048.0},
      {"", Face::SansBold, 15, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(text_width(c.text, c.face, c.size), c.width) << c.text;

  EXPECT_EQ(shorten_to_width("abcdef", Face::Mono, 2048 / 1233.0, 6), "abcdef");
  EXPECT_EQ(shorten_to_width("abcdef", Face::Mono, 2048 / 1233.0, 5.5), "ab...");
  EXPECT_EQ(shorten_to_width("abcdef", Face::Mono, 2048 / 1233.0, 1), "...");
}

TEST(DrawAxes, TickLabelsStayInsideTheImageAndApart) {
  struct Case {
    double lo, hi;
    std::string last;  // the last label written, exactly
    size_t labels;
  } cases[] = {
      // Ticks that would all be powers of ten read 0, 1, ... 7: the power goes to the title.
      {0, 7e8, R"(<text class="zyp-t" x="504.0" y="298" text-anchor="middle">7</text>)", 8},
      // Whole numbers below a million in groups of three, 6 characters at 58-unit spacing:
      // every other one is written. The last label centred under 504 would reach past 520:
      // it ends 4 inside the edge.
      {5000, 35000, R"(<text class="zyp-t" x="516.0" y="298" text-anchor="end">35 000</text>)", 4},
      // One grouping on one axis: "5 000" beside "15 000".
      {4000, 16000, R"(<text class="zyp-t" x="516.0" y="298" text-anchor="end">16 000</text>)", 4},
      {0, 3.5e-10, R"(<text class="zyp-t" x="516.0" y="298" text-anchor="end">3.5</text>)", 8},
      {3e10, 1.7e11, R"(<text class="zyp-t" x="474.9" y="298" text-anchor="middle">1.6</text>)", 7},
      // Short labels keep the plain layout.
      {0, 10, R"(<text class="zyp-t" x="504.0" y="298" text-anchor="middle">10</text>)", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi);
    std::string body;
    draw_axes(body, x_axis(c.lo, c.hi), std::nullopt, "", "", "");
    EXPECT_EQ(count_of(body, "<line"), plot_ticks(x_axis(c.lo, c.hi)).size());  // every tick keeps its line
    std::vector<PlacedText> texts = placed_texts(body);
    ASSERT_EQ(texts.size(), c.labels);
    size_t last = body.rfind("<text");
    EXPECT_EQ(body.substr(last, body.find("</text>", last) + 7 - last), c.last);
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_GE(texts[i].left, 4) << texts[i].text;
      EXPECT_LE(texts[i].right, 516) << texts[i].text;
      if (i > 0) {
        // Two characters apart at least: closer, neighbouring numbers read as one run.
        EXPECT_GE(texts[i].left, texts[i - 1].right + 16.8) << texts[i].text;
      }
    }
  }
}

// An axis whose ticks would all be written as powers of ten names the power once, in its
// title, as a textbook does; an axis of plain numbers keeps its title.
TEST(DrawAxes, ACommonPowerOfTenGoesIntoTheAxisTitle) {
  struct Case {
    double lo, hi;
    std::string_view title, shown;
  } cases[] = {
      {0, 3.5e-10, "Interplanar spacing (m)", ">Interplanar spacing (10⁻¹⁰ m)</text>"},
      {0, 7e8, "Stress", ">Stress (10⁸)</text>"},
      {3e10, 1.7e11, "Modulus (Pa)", ">Modulus (10¹¹ Pa)</text>"},
      {5000, 35000, "Time (s)", ">Time (s)</text>"},
      {0, 0.5, "Strain", ">Strain</text>"},
  };
  for (const Case& c : cases) {
    std::string body;
    draw_axes(body, x_axis(c.lo, c.hi), std::nullopt, c.title, "", "");
    EXPECT_NE(body.find(c.shown), std::string::npos) << body;
    std::string side;
    draw_axes(side, std::nullopt, x_axis(c.lo, c.hi), "", c.title, "");
    EXPECT_NE(side.find(c.shown), std::string::npos) << side;
    EXPECT_EQ(side.find("×"), std::string::npos) << side;
  }
}

TEST(DrawAxes, LongNotesAndTitlesStayInsideTheImage) {
  // The note's text element (its backing is looked at in TextsOverTheGridStandOnABacking).
  auto note_of = [](const std::string& note) {
    std::string body;
    draw_corner_note(body, note);
    return body.substr(body.find("<text"));
  };
  // 46 characters fit beside the plot area; 50 move left; 64 are drawn at 13 units.
  EXPECT_EQ(note_of(std::string(46, 'n')), R"(<text class="zyp-mt" x="96" y="20">)" + std::string(46, 'n') + "</text>");
  EXPECT_EQ(note_of(std::string(50, 'n')), R"(<text class="zyp-mt" x="64.5" y="20">)" + std::string(50, 'n') + "</text>");
  EXPECT_EQ(note_of(std::string(64, 'n')),
            R"(<text class="zyp-mt" x="4.0" y="20" style="font-size:13px">)" + std::string(64, 'n') + "</text>");
  // Below 11 units a note is shortened instead: 77 characters of 6.6 units fill the 512.
  EXPECT_EQ(note_of(std::string(100, 'n')),
            R"(<text class="zyp-mt" x="4.0" y="20" style="font-size:11px">)" + std::string(74, 'n') + "...</text>");

  std::string body;
  draw_axes(body, std::nullopt, std::nullopt, "Another temperature at the same stress (optional) (K)", "", "");
  EXPECT_NE(body.find(R"(<text class="zyp-l" x="285.1" y="326" text-anchor="middle">Another temperature)"), std::string::npos);
  for (const PlacedText& t : placed_texts(body)) EXPECT_LE(t.right, 516) << t.text;

  // Wide capitals: a title of 62 characters of "W" is cut to what 512 units hold, a y title
  // to what the 314 units beside the plot area hold.
  body.clear();
  draw_axes(body, std::nullopt, std::nullopt, std::string(62, 'W'), std::string(34, 'W'), "");
  std::vector<PlacedText> texts = placed_texts(body);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, std::string(29, 'W') + "...");
  EXPECT_LE(texts[0].right - texts[0].left, 512);
  EXPECT_EQ(texts[1].text, std::string(17, 'W') + "...");
  EXPECT_LE(texts[1].right - texts[1].left, 314);
}

TEST(SeriesPath, BreaksAndJumps) {
  PlotAxis x = x_axis(0, 2), y = y_axis(0, 2);
  EXPECT_EQ(series_path_data({point(0, 0), point(1, 1), point(2, 2)}, x, y), "M96.0,278.0 L300.0,161.0 L504.0,44.0");
  EXPECT_EQ(series_path_data({point(0, 1), PlotPoint{}, point(1, 2)}, x, y), "M96.0,161.0 M300.0,44.0");
  EXPECT_EQ(series_path_data({}, x, y), "");
  EXPECT_EQ(series_path_data({PlotPoint{}, PlotPoint{}}, x, y), "");

  PlotAxis logy = y_axis(1, 100, true);
  EXPECT_EQ(series_path_data({point(0, 10), point(1, 0), point(2, 100)}, x, logy), "M96.0,161.0 M504.0,44.0");

  // 5 and -5 are 150 pixels apart on a 234-pixel axis of span 234/15: a jump across zero.
  PlotAxis wide = y_axis(-7.8, 7.8);
  EXPECT_EQ(series_path_data({point(0, 5), point(1, -5)}, x, wide), "M96.0,86.0 M300.0,236.0");
  PlotAxis narrow = y_axis(-11.7, 11.7);  // 100 pixels apart
  EXPECT_EQ(series_path_data({point(0, 5), point(1, -5)}, x, narrow), "M96.0,111.0 L300.0,211.0");
  EXPECT_NE(series_path_data({point(0, 0), point(1, -5)}, x, wide).find(" L"), std::string::npos);
}

TEST(Legend, LastFourNamedEntriesRightAligned) {
  std::vector<LegendEntry> entries = {{"a", "zyp-b"}, {"b", "zyp-b2"}, {"c", "zyp-b3"},
                                      {"", "zyp-b4"}, {"e", "zyp-b"},  {"f", "zyp-b2"}};
  std::string body;
  draw_legend(body, entries);
  EXPECT_EQ(count_of(body, "<rect"), 4u);
  EXPECT_EQ(body.find(">a<"), std::string::npos);
  EXPECT_NE(body.find(R"(<rect class="zyp-b2" x="475.0" y="28" width="12" height="10"/><text class="zyp-lt" x="491.0" y="37">f</text>)"),
            std::string::npos);

  body.clear();
  draw_legend(body, {{std::string(30, 'n'), "zyp-b"}});
  EXPECT_NE(body.find(R"(x="328.0")"), std::string::npos);  // 504 - (7 * 22 + 22)
}

TEST(LinePlot, RangesFromTheValues) {
  auto y_range = [](std::vector<double> ys, PlotPoint marker = {}) {
    LinePlot p;
    p.series.push_back({"s", {}});
    for (size_t i = 0; i < ys.size(); ++i) p.series[0].points.push_back(point(static_cast<double>(i), ys[i]));
    p.marker = marker;
    return *line_plot_axes(p).second;
  };
  std::vector<double> cut;
  for (int i = 1; i <= 19; ++i) cut.push_back(i);
  cut.push_back(1000);
  PlotAxis a = y_range(cut);
  EXPECT_NEAR(a.data_min, -1.04, 1e-12);
  EXPECT_NEAR(a.data_max, 37.04, 1e-12);

  std::vector<double> kept = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1000};
  EXPECT_NEAR(y_range(kept).data_max, 1000 + 0.06 * 999, 1e-9);

  PlotAxis flat = y_range({5, 5, 5});
  EXPECT_NEAR(flat.data_min, 4.44, 1e-12);
  EXPECT_NEAR(flat.data_max, 5.56, 1e-12);
  PlotAxis zero = y_range({0, 0});
  EXPECT_NEAR(zero.data_min, -1.12, 1e-12);
  EXPECT_NEAR(zero.data_max, 1.12, 1e-12);

  PlotAxis wide = y_range({1, 5000});
  EXPECT_TRUE(wide.log_scale);
  EXPECT_EQ(wide.data_min, 1 / 1.3);
  EXPECT_EQ(wide.data_max, 5000 * 1.3);

  LinePlot discrete;
  discrete.x_min = discrete.x_max = 2;
  discrete.discrete_x = true;
  PlotAxis x = line_plot_axes(discrete).first;
  EXPECT_NEAR(x.data_min, 1.776, 1e-12);
  EXPECT_NEAR(x.data_max, 2.224, 1e-12);
  EXPECT_FALSE(line_plot_axes(discrete).second);

  LinePlot logx;
  logx.x_min = 0;
  logx.x_max = 10;
  logx.log_x = true;
  EXPECT_FALSE(line_plot_axes(logx).first.log_scale);
}

TEST(LinePlot, ElementsAndMarker) {
  LinePlot empty;
  empty.x_min = 0;
  empty.x_max = 10;
  std::string frame = draw_line_plot(empty);
  EXPECT_EQ(frame.find("clipPath"), std::string::npos);
  EXPECT_EQ(frame.find("text-anchor=\"end\""), std::string::npos);  // no y ticks

  auto with_points = [](size_t n, bool discrete) {
    LinePlot p;
    p.x_min = 0;
    p.x_max = static_cast<double>(n);
    p.discrete_x = discrete;
    p.series.push_back({"s", {}});
    for (size_t i = 0; i < n; ++i) p.series[0].points.push_back(point(static_cast<double>(i), static_cast<double>(i)));
    return draw_line_plot(p);
  };
  EXPECT_EQ(count_of(with_points(12, false), "<circle"), 12u);
  EXPECT_EQ(count_of(with_points(13, false), "<circle"), 0u);
  EXPECT_EQ(count_of(with_points(100, true), "<circle"), 64u);

  LinePlot m;
  m.x_min = 0;
  m.x_max = 10;
  m.series.push_back({"s", {point(0, 0), point(10, 100)}});
  m.marker = point(5, 50);
  m.marker_label = std::string(50, 'L');
  std::string body = draw_line_plot(m);
  // Too wide for either side of the marker, the label is centred on the plot; but there
  // the line runs through it, and it moves to the nearest clear place, above the line at
  // the top left, 6 inside the frame.
  EXPECT_NE(body.find(R"(<text class="zyp-mt" x="102.0" y="66.4" text-anchor="start">)" + std::string(37, 'L') + "...</text>"),
            std::string::npos);
  EXPECT_TRUE(body.find("</g>") < body.find("zyp-m\""));  // the marker is never clipped

  m.marker = point(5, 98);
  m.marker_label = "x";
  body = draw_line_plot(m);
  size_t at = body.find(R"(<circle class="zyp-m")");
  ASSERT_NE(at, std::string::npos);
  // py of 98 on -6..106 is 60.7, so the label goes 22 below it.
  EXPECT_NE(body.find(R"(cy="60.7" r="6"/><text class="zyp-mt" x="310.0" y="82.7" text-anchor="start">x<)", at),
            std::string::npos);

  // Where the line leaves the centred place clear, a label too wide for either side stays
  // there: py of 50 on -3..53 is 56.5, so 25 below it, 5 clear of the marker's ring.
  m.series[0].points = {point(0, 0), point(10, 0)};
  m.marker = point(5, 50);
  m.marker_label = std::string(50, 'L');
  body = draw_line_plot(m);
  EXPECT_NE(body.find(R"(<text class="zyp-mt" x="300.0" y="81.5" text-anchor="middle">)" + std::string(37, 'L') + "...</text>"),
            std::string::npos);
}

// A line plot of `series` (each a function sampled at 41 points of 0 .. 10) with a marker.
LinePlot curve_plot(std::vector<double (*)(double)> series, double marker_x, std::string label) {
  LinePlot p;
  p.x_min = 0;
  p.x_max = 10;
  for (auto f : series) {
    LineSeries s{"s" + std::to_string(p.series.size()), {}};
    for (int i = 0; i <= 40; ++i) s.points.push_back(point(i / 4.0, f(i / 4.0)));
    p.series.push_back(std::move(s));
  }
  p.marker = point(marker_x, series[0](marker_x));
  p.marker_label = std::move(label);
  return p;
}

TEST(LinePlot, TheMarkerLabelAndTheBandKeyKeepClearOfThePlottedLines) {
  LinePlot banded = curve_plot({[](double x) { return x; }}, 8, "y = 8 at x = 8");
  for (int i = 0; i <= 10; ++i) banded.shade.push_back({static_cast<double>(i), i < 6 ? "alpha" : "beta"});
  LinePlot flat = curve_plot({[](double) { return 3.0; }}, 5, "y = 3");
  LinePlot zigzags = curve_plot({[](double x) { return 4 - 4 * std::fabs(std::fmod(x, 2.0) - 1); },
                                 [](double x) { return 4 * std::fabs(std::fmod(x, 2.0) - 1); },
                                 [](double x) { return 4 - 4 * std::fabs(std::fmod(x + 0.5, 2.0) - 1); },
                                 [](double x) { return 4 * std::fabs(std::fmod(x + 0.5, 2.0) - 1); }},
                                5, "F_over_f = 4 at h = 1");
  flat.series[0].points.push_back(point(10, 4));
  struct Case {
    std::string name;
    LinePlot plot;
    std::string label;  // the marker's text element, exactly; empty to check clearance only
  } cases[] = {
      // Above and right of the marker a rising line runs through the label: it goes below.
      {"rising", curve_plot({[](double x) { return x; }}, 5, "y = 5 at x = 5"),
       R"(<text class="zyp-mt" x="310.0" y="183.0" text-anchor="start">y = 5 at x = 5</text>)"},
      // A falling line leaves the first place clear: the label stays there.
      {"falling", curve_plot({[](double x) { return 10 - x; }}, 5, "y = 5 at x = 5"),
       R"(<text class="zyp-mt" x="310.0" y="151.0" text-anchor="start">y = 5 at x = 5</text>)"},
      {"flat", flat, R"(<text class="zyp-mt" x="310.0" y="255.5" text-anchor="start">y = 3</text>)"},
      // The curve of a logarithm of an Arrhenius law: steep on the left, flat on the right,
      // crossing both places beside the marker on its upper side.
      {"arrhenius", curve_plot({[](double x) { return -40.0 / (x + 1); }}, 4, "log10_D = -14.64 at Q = 1.48e+05"), ""},
      {"near the top", curve_plot({[](double x) { return x * x; }}, 9, "y = 81 at x = 9"), ""},
      {"at the right end", curve_plot({[](double x) { return std::sqrt(x); }}, 10, "y = 3.162 at x = 10"), ""},
      {"two series", curve_plot({[](double x) { return x; }, [](double x) { return 10 - x; }}, 5, "s = 5 at x = 5"), ""},
      {"too wide for either side", curve_plot({[](double x) { return x; }}, 5, std::string(50, 'L')), ""},
      // A label 40 characters wide finds no room beside the marker, but above the curve.
      {"far from the marker", curve_plot({[](double x) { return 11400 * std::exp(-0.15 * x); }}, 4, std::string(39, 'D')), ""},
      // A zigzag leaves no room in the plot area for a text 190 wide: it stands between the
      // corner note and the frame, centred over the marker as far as the plot area goes.
      {"zigzag", curve_plot({[](double x) { return 4 - 4 * std::fabs(std::fmod(x, 2.0) - 1); }}, 1, "F_over_f = 4 at h = 1"),
       R"(<text class="zyp-mt" x="190.8" y="37.9" text-anchor="middle">F_over_f = 4 at h = 1</text>)"},
      // With a legend above the plot area's right end, the strip's text starts at the
      // plot area's left edge instead.
      {"zigzags and a legend", zigzags, R"(<text class="zyp-mt" x="96.0" y="37.9" text-anchor="start">F_over_f = 4 at h = 1</text>)"},
      // The key's place bottom-left is crossed by the line rising from there: it moves.
      {"band key", banded, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string body = draw_line_plot(c.plot);
    if (!c.label.empty()) {
      EXPECT_NE(body.find(c.label), std::string::npos) << body.substr(body.find(R"(<text class="zyp-mt")", body.find("zyp-m\"")));
    }
    std::vector<Piece> pieces = plotted_pieces(body);
    ASSERT_FALSE(pieces.empty());
    size_t marker = body.find(R"(<circle class="zyp-m")");
    ASSERT_NE(marker, std::string::npos);
    double cx = std::atof(attribute(body.substr(marker, 80), "cx").c_str());
    double cy = std::atof(attribute(body.substr(marker, 80), "cy").c_str());
    size_t checked = 0;
    for (const PlacedText& t : placed_texts(body)) {
      // The marker's label and the band key's texts (no corner note here; the legend
      // stands above the plot area).
      if (!(t.cls == "zyp-mt" || (t.cls == "zyp-lt" && t.y > 44))) continue;
      ++checked;
      if (t.y < 44) {
        // Above the frame: 2 clear of its top line and of the corner note's place.
        EXPECT_GE(t.top, 20 + 0.24 * 15 + 2) << t.text;
        EXPECT_LE(t.bottom, 43.5 - 2) << t.text;
      } else {
        // In the plot area, 4 clear of the frame's lines.
        EXPECT_GE(t.left, 100) << t.text;
        EXPECT_LE(t.right, 500) << t.text;
        EXPECT_GE(t.top, 48) << t.text;
        EXPECT_LE(t.bottom, 274) << t.text;
      }
      for (const Piece& p : pieces) EXPECT_GT(distance_to(t, p), p.half + 1) << t.text;
      if (t.cls == "zyp-mt") {
        Piece centre{cx, cy, cx, cy, 0};
        EXPECT_GT(distance_to(t, centre), 6.5) << t.text;  // off the marker's circle
      }
    }
    EXPECT_EQ(checked, c.plot.shade.empty() ? 1u : 3u);
  }
  // The key moved: from bottom-left, where the line starts, to the top left.
  std::string body = draw_line_plot(banded);
  EXPECT_NE(body.find(R"(<rect class="zyp-s" x="104" y="51.0" width="12" height="10"/><text class="zyp-lt" x="120" y="60.0">alpha</text>)"),
            std::string::npos);
}

TEST(LinePlot, BandsKeepFirstAppearanceClasses) {
  LinePlot p;
  p.x_min = 0;
  p.x_max = 4;
  p.shade = {{0, "A"}, {1, "A"}, {2, std::nullopt}, {3, "B"}, {4, "A"}};
  std::string body = draw_line_plot(p);
  EXPECT_EQ(count_of(body, R"(<rect class="zyp-s")"), 3u);  // two A bands and A's key
  EXPECT_EQ(count_of(body, R"(<rect class="zyp-s2")"), 2u);
  EXPECT_NE(body.find(R"(<rect class="zyp-s" x="96.0" y="44" width="153.0" height="234"/>)"), std::string::npos);
  size_t key_a = body.find(">A</text>"), key_b = body.find(">B</text>");
  EXPECT_LT(key_a, key_b);
  EXPECT_NE(body.find(R"(<rect class="zyp-s" x="104" y="243.0" width="12" height="10"/><text class="zyp-lt" x="120" y="252.0">A</text>)"),
            std::string::npos);
}

TEST(Bars, AxesGeometryAndTexts) {
  EXPECT_EQ(draw_bars({}, {{"s", {1.0}}}, {}, "", "", ""), "");
  EXPECT_EQ(draw_bars({"a"}, {{"s", {std::nullopt}}}, {}, "", "", ""), "");

  std::string three = draw_bars({"a", "b", "c"}, {{"s", {2.0, 5.0, 9.0}}}, {}, "", "", "");
  // slot 136, pitch 60: the first bar starts at 164 - 30 = 134 and is 59 wide.
  EXPECT_NE(three.find(R"(<rect class="zyp-b" x="134.0")"), std::string::npos);
  EXPECT_NE(three.find(R"(width="59.0")"), std::string::npos);
  EXPECT_EQ(count_of(three, R"(class="zyp-bt")"), 3u);

  std::string zeros = draw_bars({"a", "b"}, {{"s", {0.0, 0.0}}}, {}, "", "", "");
  EXPECT_EQ(count_of(zeros, R"(height="0.5")"), 2u);

  std::string neg = draw_bars({"a", "b"}, {{"s", {-3.0, 4.0}}}, {}, "", "", "");
  EXPECT_NE(neg.find(">-3</text>"), std::string::npos);

  std::vector<std::string> twenty;
  std::vector<std::optional<double>> values;
  for (int i = 0; i < 20; ++i) {
    twenty.push_back("category" + std::to_string(i));
    values.emplace_back(i + 1.0);
  }
  std::string many = draw_bars(twenty, {{"s", values}}, {}, "", "", "");
  EXPECT_EQ(count_of(many, R"(class="zyp-t" x=)") - count_of(many, R"(text-anchor="end")"), 10u);
  EXPECT_NE(many.find(">cat...</text>"), std::string::npos);
  EXPECT_EQ(count_of(many, "zyp-bt"), 0u);

  std::string log = draw_bars({"a", "b"}, {{"s", {0.01, 500.0}}}, {}, "", "", "");
  // Logarithmic from 0.01/1.3 to 650: bars rise from the bottom edge.
  EXPECT_NE(log.find(R"(<rect class="zyp-b" x="168.0" y="272.9" width="59.0" height="5.1"/>)"), std::string::npos);
  // The tallest bar's text could not stand above it: the axis makes room for it there.
  EXPECT_NE(log.find(R"(y="62.0" width="59.0" height="216.0"/><text class="zyp-bt" x="402.0" y="58.0")"), std::string::npos);

  std::string high = draw_bars({"a", "b", "c"}, {{"s", {1.0, 2.0, 3.0}}}, {1}, "", "", "");
  EXPECT_EQ(count_of(high, "\"zyp-b\""), 1u);
  EXPECT_EQ(count_of(high, "\"zyp-b4\""), 2u);

  std::string two = draw_bars(std::vector<std::string>(9, "c"), {{"p", {1.0}}, {"q", {2.0}}}, {}, "", "", "");
  EXPECT_EQ(count_of(two, R"(class="zyp-lt")"), 2u);
}

// The bars of a body: the rectangles of the bar classes in the plot area (the legend's
// swatches stand above it).
struct BarRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

std::vector<BarRect> bar_rects(const std::string& body) {
  std::vector<BarRect> out;
  for (size_t at = body.find("<rect "); at != std::string::npos; at = body.find("<rect ", at + 1)) {
    std::string_view element(body.data() + at, body.find('>', at) - at);
    std::string cls = attribute(element, "class");
    if (cls != "zyp-b" && cls != "zyp-b2" && cls != "zyp-b3" && cls != "zyp-b4") continue;
    double x = std::atof(attribute(element, "x").c_str()), y = std::atof(attribute(element, "y").c_str());
    if (y < 44) continue;
    out.push_back({x, y, x + std::atof(attribute(element, "width").c_str()), y + std::atof(attribute(element, "height").c_str())});
  }
  return out;
}

TEST(Bars, ValueTextsStandClearOfTheFrameAndOfTheBarsEnds) {
  auto sixteen = [](double first, bool alternating) {
    std::vector<std::optional<double>> values;
    for (int i = 0; i < 16; ++i) values.emplace_back((alternating && i % 2 ? -1 : 1) * (first + i));
    return values;
  };
  std::vector<std::string> names;
  for (int i = 0; i < 16; ++i) names.push_back("c" + std::to_string(i));
  std::vector<std::string> eight(names.begin(), names.begin() + 8);
  struct Case {
    std::string name;
    std::string body;
    std::string text;  // a value text, exactly
  } cases[] = {
      // 13 below the bar of -3 would cross the frame's bottom line with the usual margin: the
      // axis makes room below, and the text stands there, 4 above the line.
      {"negative", draw_bars({"a", "b"}, {{"s", {-3.0, 4.0}}}, {}, "", "", ""),
       R"(<text class="zyp-bt" x="198.0" y="274.0" text-anchor="middle">-3</text>)"},
      // The tallest bar would reach 56.5: the axis makes room above it, and its text stands
      // over it, never on the bar's own colour.
      {"tallest", draw_bars({"a", "b"}, {{"s", {1.0, 9.0}}}, {}, "", "", ""),
       R"(<text class="zyp-bt" x="402.0" y="58.0" text-anchor="middle">9</text>)"},
      // The density of a metal for each crystal structure: the two tallest texts stand above
      // their bars, clear of the top line.
      {"structures", draw_bars({"SC", "BCC", "FCC", "HCP", "diamond"}, {{"", {6.29, 8.171, 8.895, 8.895, 4.085}}}, {2},
                               "", "", ""),
       R"(<rect class="zyp-b" x="270.0" y="62.0" width="59.0" height="203.8"/><text class="zyp-bt" x="300.0" y="58.0" text-anchor="middle">8.895</text>)"},
      {"logarithmic", draw_bars({"a", "b"}, {{"s", {0.01, 500.0}}}, {}, "", "", ""),
       R"(<text class="zyp-bt" x="402.0" y="58.0" text-anchor="middle">500</text>)"},
      // Sixteen bars 25.5 apart hold no text 79 wide: the axis gets room above the tallest,
      // whose top comes down to 62, and every text stands above its bar. The first text
      // moves right off the frame's side.
      {"sixteen", draw_bars(names, {{"s", sixteen(123456, false)}}, {}, "", "", ""),
       R"(<rect class="zyp-b" x="98.8" y="62.0" width="18.9" height="203.7"/><text class="zyp-bt" x="139.5" y="58.0" text-anchor="middle">1.235e+05</text>)"},
      // Room above and below.
      {"sixteen signed", draw_bars(names, {{"s", sixteen(123456, true)}}, {}, "", "", ""), ""},
      // Only hanging bars: room below.
      {"sixteen below zero", draw_bars(names, {{"s", sixteen(-123471, false)}}, {}, "", "", ""), ""},
      // Two series of eight: grouped bars 18.9 wide, the taller ones holding no text of 4
      // figures; on a linear and on a logarithmic axis.
      {"grouped", draw_bars(eight, {{"p", sixteen(1, false)}, {"q", sixteen(7.25, false)}}, {}, "", "", ""), ""},
      {"grouped decades", draw_bars(eight, {{"p", sixteen(1, false)}, {"q", sixteen(123456, false)}}, {}, "", "", ""),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.text.empty()) {
      EXPECT_NE(c.body.find(c.text), std::string::npos);
    }
    std::vector<BarRect> bars = bar_rects(c.body);
    size_t texts = 0;
    for (PlacedText t : placed_texts(c.body)) {
      if (t.cls != "zyp-bt") continue;
      ++texts;
      t.top = t.y - 9.5;  // digits, without descent
      t.bottom = t.y;
      EXPECT_GE(t.left, 100) << t.text;
      EXPECT_LE(t.right, 500) << t.text;
      EXPECT_GE(t.top, 48.5) << t.text;     // 4 below the top line, which is 1 wide
      EXPECT_LE(t.bottom, 274) << t.text;   // 4 above the bottom line
      for (const BarRect& b : bars) {
        bool apart = t.right <= b.left || t.left >= b.right || t.bottom <= b.top || t.top >= b.bottom;
        EXPECT_TRUE(apart) << t.text << " and the bar at " << b.left << ", " << b.top;
      }
    }
    EXPECT_EQ(texts, bars.size());
  }
}

TEST(HeatMap, LayoutAndCells) {
  Matrix three = {{1, -2, 3}, {4, 5, 6}, {7, 8, 9}};
  std::string body = draw_heat_map(three, {"r1", "r2", "r3"}, {"c1", "c2", "c3"}, "");
  EXPECT_TRUE(body.starts_with(R"(<rect class="zyp-hp" x="202.0" y="52.0" width="69.0" height="69.0" fill-opacity="0.21"/>)"))
      << body.substr(0, 120);
  EXPECT_NE(body.find(R"(<rect class="zyp-hn")"), std::string::npos);
  EXPECT_NE(body.find(R"(font-size="14">9</text>)"), std::string::npos);
  EXPECT_NE(body.find(R"(fill-opacity="0.90")"), std::string::npos);

  Matrix big(40, std::vector<double>(40, 1.0));
  std::vector<std::string> labels(40, "label");
  std::string b = draw_heat_map(big, labels, labels, "");
  EXPECT_NE(b.find(R"(<rect class="zyp-hp" x="180.0" y="52.0" width="5.3" height="5.3")"), std::string::npos);
  EXPECT_EQ(count_of(b, "zyp-ht"), 0u);
  EXPECT_EQ(count_of(b, R"(class="zyp-lt")"), 28u);  // rows and columns 0, 3, ..., 39
  EXPECT_NE(b.find(R"(font-size="8">label</text>)"), std::string::npos);

  Matrix twelve(12, std::vector<double>(12, 0.0));
  std::string t = draw_heat_map(twelve, {}, {"abc"}, "");
  EXPECT_EQ(count_of(t, "zyp-ht"), 144u);
  EXPECT_NE(t.find(">..</text>"), std::string::npos);
  EXPECT_EQ(count_of(t, R"(fill-opacity="0.12")"), 144u);
  Matrix thirteen(13, std::vector<double>(12, 0.0));
  EXPECT_EQ(count_of(draw_heat_map(thirteen, {}, {}, ""), "zyp-ht"), 0u);

  std::string holes = draw_heat_map({{NAN, 1}}, {}, {}, "");
  EXPECT_TRUE(holes.starts_with(R"(<rect class="zyp-f")"));
}

TEST(HeatMap, MatrixFromJson) {
  auto read = [](std::string_view text) { return matrix_from_json(*json::parse(text).value); };
  EXPECT_EQ(read("[[1, 2], [3, 4]]"), (Matrix{{1, 2}, {3, 4}}));
  for (const char* bad : {"[[1, 2], [3]]", "[[]]", "[]", "[[1, \"x\"]]", "[[1e400]]", "{}", "[1, 2]"})
    EXPECT_FALSE(read(bad)) << bad;
  std::string rows = "[";
  for (int i = 0; i < 41; ++i) rows += std::string(i ? "," : "") + "[1]";
  EXPECT_FALSE(read(rows + "]"));
}


// A plot of series over 0 .. 10, each given by its points.
LinePlot plot_of(std::vector<std::vector<PlotPoint>> series) {
  LinePlot p;
  p.x_min = 0;
  p.x_max = 10;
  for (auto& points : series) p.series.push_back({"s" + std::to_string(p.series.size()), std::move(points)});
  return p;
}

std::vector<PlotPoint> sampled(double (*f)(double), double from, double to, int pieces, double shift = 0) {
  std::vector<PlotPoint> out;
  for (int i = 0; i <= pieces; ++i) {
    double x = from + (to - from) * i / pieces;
    out.push_back(point(x, f(x) + shift));
  }
  return out;
}

// The dash attributes of each series path of a body, in order ("" for a solid one).
std::vector<std::string> path_dashes(const std::string& body) {
  std::vector<std::string> out;
  for (size_t at = body.find("<path "); at != std::string::npos; at = body.find("<path ", at + 1)) {
    std::string_view element(body.data() + at, body.find('>', at) - at);
    std::string dashes = attribute(element, "stroke-dasharray");
    if (std::string offset = attribute(element, "stroke-dashoffset"); !offset.empty()) dashes += " @" + offset;
    out.push_back(dashes);
  }
  return out;
}

double square(double x) { return x * x; }

TEST(LinePlot, ASeriesHiddenUnderALaterOneIsSeenThroughItsDashes) {
  // On -6 .. 106 over 234 pixels a unit of y is 2.09 pixels.
  struct Case {
    std::string name;
    LinePlot plot;
    std::vector<std::string> dashes;
  } cases[] = {
      {"the same values", plot_of({sampled(square, 0, 10, 40), sampled(square, 0, 10, 40)}), {"", "6 8"}},
      {"less than a pixel apart", plot_of({sampled(square, 0, 10, 40), sampled(square, 0, 10, 40, 0.4)}), {"", "6 8"}},
      {"three pixels apart", plot_of({sampled(square, 0, 10, 40), sampled(square, 0, 10, 40, 1.5)}), {"", ""}},
      {"sampled more finely", plot_of({sampled(square, 0, 10, 40), sampled(square, 0, 10, 400)}), {"", "6 8"}},
      {"sampled more coarsely", plot_of({sampled(square, 0, 10, 400), sampled(square, 0, 10, 40)}), {"", "6 8"}},
      {"the earlier one shorter", plot_of({sampled(square, 0, 5, 20), sampled(square, 0, 10, 40)}), {"", "6 8"}},
      // The earlier one shows beyond the later one's end.
      {"the later one shorter", plot_of({sampled(square, 0, 10, 40), sampled(square, 0, 5, 20)}), {"", ""}},
      {"crossing", plot_of({sampled([](double x) { return 10 * x; }, 0, 10, 40), sampled([](double x) { return 100 - 10 * x; }, 0, 10, 40)}),
       {"", ""}},
      {"a different series between", plot_of({sampled(square, 0, 10, 40), sampled(square, 0, 10, 40, 20), sampled(square, 0, 10, 40)}),
       {"", "", "6 8"}},
      // Two over one take turns: the second's dashes fall where the first leaves a gap.
      {"three alike", plot_of({sampled(square, 0, 10, 40), sampled(square, 0, 10, 40), sampled(square, 0, 10, 40)}),
       {"", "6 22", "6 22 @14"}},
      {"one alone", plot_of({sampled(square, 0, 10, 40)}), {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(path_dashes(draw_line_plot(c.plot)), c.dashes);
  }

  // The legend's swatch of the dashed series: its own colour in two stripes, the hidden
  // series' colour between them.
  std::string body = draw_line_plot(cases[0].plot);
  EXPECT_NE(body.find(R"(<rect class="zyp-b" x="432.0" y="28" width="12" height="10"/><text class="zyp-lt" x="448.0" y="37">s0</text>)"),
            std::string::npos);
  EXPECT_NE(body.find(R"(<rect class="zyp-b2" x="468.0" y="28" width="4" height="10"/><rect class="zyp-b" x="472.0" y="28" width="4" height="10"/><rect class="zyp-b2" x="476.0" y="28" width="4" height="10"/><text class="zyp-lt" x="484.0" y="37">s1</text>)"),
            std::string::npos)
      << body.substr(body.find("</g>"));

  // Dotted series: the dots drawn over others are smaller, so a ring of each shows.
  std::string dotted = draw_line_plot(plot_of({sampled(square, 0, 10, 5), sampled(square, 0, 10, 5), sampled(square, 0, 10, 5)}));
  EXPECT_EQ(count_of(dotted, R"(r="3"/>)"), 6u);
  EXPECT_EQ(count_of(dotted, R"(<circle class="zyp-d2" cx="96.0" cy="265.5" r="2.0"/>)"), 1u);
  EXPECT_EQ(count_of(dotted, R"(<circle class="zyp-d3" cx="96.0" cy="265.5" r="1.0"/>)"), 1u);
}

TEST(SeriesOverlays, OnlyWhatShowsInThePlotAreaCounts) {
  PlotAxis x = x_axis(0, 10), y = y_axis(0, 10);
  std::vector<PlotPoint> line = {point(0, 5), point(10, 5)};
  // Apart only beyond the plot area's right edge, where nothing shows.
  std::vector<PlotPoint> leaving = {point(0, 5), point(10, 5), point(20, 9)};
  std::vector<Overlay> o = series_overlays({leaving, line}, x, y);
  ASSERT_EQ(o.size(), 2u);
  EXPECT_FALSE(o[0].over);
  ASSERT_TRUE(o[1].over);
  EXPECT_EQ(*o[1].over, 0u);
  EXPECT_EQ(o[1].count, 1u);
  EXPECT_EQ(dash_attributes(o[1]), R"( stroke-dasharray="6 8")");
  EXPECT_EQ(dash_attributes(o[0]), "");
  // A series wholly outside the plot area hides nowhere; nor does one with no points.
  EXPECT_FALSE(series_overlays({{point(0, 50), point(10, 50)}, {point(0, 50), point(10, 50)}}, x, y)[1].over);
  EXPECT_FALSE(series_overlays({{}, line}, x, y)[1].over);
  EXPECT_FALSE(series_overlays({line, {}}, x, y)[1].over);
  // A line within a pixel, a line a little more than a pixel away.
  double pixel = 10.0 / 234;
  EXPECT_TRUE(series_overlays({line, {point(0, 5 + 0.9 * pixel), point(10, 5 + 0.9 * pixel)}}, x, y)[1].over);
  EXPECT_FALSE(series_overlays({line, {point(0, 5 + 1.2 * pixel), point(10, 5 + 1.2 * pixel)}}, x, y)[1].over);
  // Lines that meet at every point of one of them but part between those points.
  std::vector<PlotPoint> bent = {point(0, 5), point(5, 6), point(10, 5)};
  EXPECT_FALSE(series_overlays({bent, line}, x, y)[1].over);
  EXPECT_FALSE(series_overlays({line, bent}, x, y)[1].over);
}

// Where each text element of a body begins, with the text as the kit places it.
std::vector<std::pair<size_t, PlacedText>> texts_at(const std::string& body) {
  std::vector<std::pair<size_t, PlacedText>> out;
  for (size_t at = body.find("<text "); at != std::string::npos; at = body.find("<text ", at + 1)) {
    size_t end = body.find("</text>", at) + 7;
    out.emplace_back(at, placed_texts(body.substr(at, end - at)).front());
  }
  return out;
}

// The backings of a body: where each begins and the box it covers.
std::vector<std::pair<size_t, TextBox>> backings(const std::string& body) {
  std::vector<std::pair<size_t, TextBox>> out;
  for (size_t at = body.find(R"(<rect class="zyp-bg")"); at != std::string::npos; at = body.find(R"(<rect class="zyp-bg")", at + 1)) {
    std::string_view element(body.data() + at, body.find('>', at) - at);
    double x = std::atof(attribute(element, "x").c_str()), y = std::atof(attribute(element, "y").c_str());
    out.push_back({at, {x, y, x + std::atof(attribute(element, "width").c_str()), y + std::atof(attribute(element, "height").c_str())}});
  }
  return out;
}

// Every marker label, band key text and corner note of the body stands on a backing drawn
// before it, after every grid line and before the plotted lines. Returns how many texts
// it looked at.
size_t check_backings(const std::string& body) {
  size_t last_grid = body.rfind(R"(<line class="zyp-g")"), clip = body.find("<g clip-path");
  size_t checked = 0;
  for (const auto& [at, t] : texts_at(body)) {
    if (!(t.cls == "zyp-mt" || (t.cls == "zyp-lt" && t.y > 44))) continue;
    ++checked;
    bool found = false;
    for (const auto& [rect_at, box] : backings(body)) {
      if (rect_at > at || box.left > t.left || box.right < t.right || box.top > t.top || box.bottom < t.bottom) continue;
      found = true;
      if (last_grid != std::string::npos) {
        EXPECT_LT(last_grid, rect_at) << t.text;
      }
      if (clip != std::string::npos) {
        EXPECT_LT(rect_at, clip) << t.text;
      }
      // It hides none of the frame's lines (1 wide).
      if (t.y > 44) {
        EXPECT_TRUE(box.left >= 96.5 && box.right <= 503.5 && box.top >= 44.5 && box.bottom <= 277.5) << t.text;
      } else {
        EXPECT_LE(box.bottom, 43.5) << t.text;
      }
    }
    EXPECT_TRUE(found) << t.text;
  }
  return checked;
}

TEST(LinePlot, TextsOverTheGridStandOnABacking) {
  LinePlot banded = curve_plot({[](double x) { return x; }}, 8, "y = 8 at x = 8");
  for (int i = 0; i <= 10; ++i) banded.shade.push_back({static_cast<double>(i), i < 3 ? "alpha" : i < 6 ? "beta" : "gamma"});
  banded.note = "D = 1.5e-12 m^2/s";
  LinePlot zigzag = curve_plot({[](double x) { return 4 - 4 * std::fabs(std::fmod(x, 2.0) - 1); }}, 1, "F_over_f = 4 at h = 1");
  struct Case {
    std::string name;
    LinePlot plot;
    size_t texts;  // marker labels, key texts and notes
  } cases[] = {
      {"marker label", curve_plot({[](double x) { return x; }}, 5, "y = 5 at x = 5"), 1},
      {"band key, marker label and note", banded, 5},
      {"label above the frame", zigzag, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string body = draw_line_plot(c.plot);
    EXPECT_EQ(check_backings(body), c.texts);
  }
  // The band key stands on one backing from its first swatch to its widest text.
  std::string body = draw_line_plot(banded);
  EXPECT_EQ(count_of(body, R"(<rect class="zyp-bg")"), 3u);

  // The corner note at every size, and under a table too.
  for (size_t n : {10, 50, 64, 100}) {
    body.clear();
    draw_corner_note(body, std::string(n, 'n'));
    EXPECT_TRUE(body.starts_with(R"(<rect class="zyp-bg")")) << n;
    EXPECT_EQ(check_backings(body), 1u) << n;
  }
  EXPECT_EQ(check_backings(draw_bars({"a", "b"}, {{"s", {1.0, 2.0}}}, {}, "x", "y", "a note")), 1u);
  body.clear();
  draw_corner_note(body, "");
  EXPECT_EQ(body, "");
}

}  // namespace
}  // namespace zy::fig
