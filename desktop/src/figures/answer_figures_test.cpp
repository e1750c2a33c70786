// Every worked example of the built-in model planned into figures: at most four each,
// every one a document librsvg reads and draws. The pictures stay under the build
// folder (desktop/answer-figures/) for a person to look at. Their texts, measured as
// librsvg draws them, lie inside the image and off the plot frame; no plotted line is
// hidden under another, and no grid line runs through a text that stands over the grid.
#include <gtest/gtest.h>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <filesystem>
#include <map>
#include <set>
#include <regex>
#include <string>

#include "engine/solve.h"
#include "figures/figure_layer_check.h"
#include "figures/figure_text_check.h"
#include "figures/chart.h"
#include "figures/plan.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "lib/testing/catalog_examples.h"
#include "platform/json.h"
#include "platform/unicode.h"

namespace zy::fig {
namespace {

using text_check::text_faults;

// Which figures a worked example gets is settled by the solve and step budgets; the planning's
// wall-clock limit is there for a window on a busy machine, so a loaded test machine must not
// change the set these tests compare. The clock stands still.
std::vector<Figure> plan_unhurried(const eng::Model& model, std::string_view key, const NamedInputs& inputs) {
  return plan_figures(model, key, inputs, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, {},
                      [] { return uint64_t{0}; });
}

bool draws(const std::string& svg, const std::filesystem::path& png) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) {
    if (error) g_error_free(error);
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 520, 340);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  RsvgRectangle viewport{0, 0, 520, 340};
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  if (error) g_error_free(error);
  ok = ok && cairo_surface_write_to_png(surface, png.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return ok;
}

TEST(AnswerFigures, EveryWorkedExampleGetsDrawableFigures) {
  const eng::Model& model = ms::builtin_model();
  auto catalog = json::parse(ms::builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  std::filesystem::path dir = std::filesystem::path(QUORLEN_DESKTOP_BINARY_DIR) / "answer-figures";
  std::filesystem::create_directories(dir);
  size_t capabilities = 0, with_figures = 0, total = 0;
  for (const auto& [key, record] : catalog.value->find("caps")->members()) {
    NamedInputs inputs = ms::testing::catalog_prefill(record);
    std::vector<Figure> figures = plan_unhurried(model, key, inputs);
    ++capabilities;
    EXPECT_LE(figures.size(), 4u) << key;
    with_figures += !figures.empty();
    total += figures.size();
    for (size_t i = 0; i < figures.size(); ++i) {
      EXPECT_TRUE(draws(figures[i].svg, dir / (key + "-" + std::to_string(i + 1) + ".png"))) << key << " " << i;
      std::string faults = text_faults(figures[i].svg);
      EXPECT_TRUE(faults.empty()) << key << "-" << i + 1 << faults;
    }
  }
  std::printf("figures: %zu for %zu of %zu capabilities\n", total, with_figures, capabilities);
}

// The legend's name of each series class ("zyp-c2" for the entry whose swatch begins
// with "zyp-b2").
std::vector<std::pair<std::string, std::string>> legend_names(const std::string& svg) {
  static const std::regex entry(
      R"re(<rect class="zyp-b(\d?)" x="[^"]*" y="28" width="(?:12|4)" height="10"/>(?:<rect [^>]*/>)*<text class="zyp-lt" x="[^"]*" y="37">([^<]*)</text>)re");
  std::vector<std::pair<std::string, std::string>> out;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), entry); it != std::sregex_iterator(); ++it)
    out.emplace_back("zyp-c" + (*it)[1].str(), (*it)[2].str());
  return out;
}

std::string series_name(const std::vector<std::pair<std::string, std::string>>& names, const std::string& cls) {
  for (const auto& [c, name] : names)
    if (c == cls) return name;
  return cls;
}

// Every worked example's figures: a plotted line lying within a pixel of a later one
// wherever it shows is seen through the later one's dashes, and the texts over the grid
// stand on a backing. The lines found hidden are listed.
TEST(AnswerFigures, NoLineIsHiddenAndNoGridLineCrossesALabel) {
  const eng::Model& model = ms::builtin_model();
  auto catalog = json::parse(ms::builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  size_t figures_seen = 0, hidden = 0, backed = 0;
  for (const auto& [key, record] : catalog.value->find("caps")->members()) {
    NamedInputs inputs = ms::testing::catalog_prefill(record);
    std::vector<Figure> figures = plan_unhurried(model, key, inputs);
    for (size_t i = 0; i < figures.size(); ++i) {
      const std::string& svg = figures[i].svg;
      ++figures_seen;
      std::string faults = layer_check::overlay_faults(svg) + layer_check::backing_faults(svg);
      EXPECT_TRUE(faults.empty()) << key << "-" << i + 1 << faults;
      std::vector<layer_check::SeriesPath> paths = layer_check::series_paths(svg);
      auto names = legend_names(svg);
      for (auto [under, over] : layer_check::hidden_pairs(paths, 0.9)) {
        ++hidden;
        std::printf("hidden line: %s-%zu \"%s\": %s under %s (drawn dashed: %s)\n", key.c_str(), i + 1,
                    figures[i].title.c_str(), series_name(names, paths[under].cls).c_str(),
                    series_name(names, paths[over].cls).c_str(), paths[over].dashed ? "yes" : "no");
      }
      backed += svg.find(R"(<rect class="zyp-bg")") != std::string::npos;
    }
  }
  std::printf("figures: %zu, lines hidden under a later one: %zu, figures with backed texts: %zu\n", figures_seen, hidden,
              backed);
  EXPECT_GT(backed, 0u);
}

// Every worked example's figures name the capability's inputs and outputs as a textbook writes
// them: no title, caption or text inside a figure holds a symbol the model spells with an
// underscore (d_target_um, sigma0_MPa).
TEST(AnswerFigures, FiguresNameSymbolsAsATextbookDoes) {
  const eng::Model& model = ms::builtin_model();
  auto catalog = json::parse(ms::builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  static const std::regex svg_text(R"re(<text[^>]*>([^<]*)</text>)re");
  auto word_in = [](const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      const auto letter = [&](size_t i) { return std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'; };
      if ((at == 0 || !letter(at - 1)) && (at + word.size() == text.size() || !letter(at + word.size()))) return true;
    }
    return false;
  };
  for (const auto& [key, record] : catalog.value->find("caps")->members()) {
    std::vector<std::string> symbols;
    for (const eng::ProcedureSpec& p : model.data.procedures)
      if (p.key == key) {
        for (const auto& in : p.inputs) symbols.push_back(in.symbol);
        for (const auto& out : p.outputs) symbols.push_back(out.symbol);
      }
    std::erase_if(symbols, [](const std::string& s) { return s.find('_') == std::string::npos; });
    if (symbols.empty()) continue;
    NamedInputs inputs = ms::testing::catalog_prefill(record);
    for (const Figure& f : plan_unhurried(model, key, inputs)) {
      std::vector<std::string> texts{f.title, f.caption};
      for (auto it = std::sregex_iterator(f.svg.begin(), f.svg.end(), svg_text); it != std::sregex_iterator(); ++it)
        texts.push_back((*it)[1].str());
      for (const std::string& text : texts)
        for (const std::string& symbol : symbols) EXPECT_FALSE(word_in(text, symbol)) << key << ": " << text;
    }
  }
}

// Every worked example's figures: the label beside the marked point is never cut short
// (a cut one hides the value marked), and an output whose unit only its name spells is
// labelled with that unit, spelled as a textbook does ("45.74 % at ...", "8.935 g/cm³ at ...").
TEST(AnswerFigures, NoMarkerLabelIsCutAndNamedUnitsAreWritten) {
  const eng::Model& model = ms::builtin_model();
  auto catalog = json::parse(ms::builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  static const std::regex marker_text(R"re(<circle class="zyp-m"[^>]*/><text class="zyp-mt"[^>]*>([^<]*)</text>)re");
  size_t labels = 0;
  std::map<std::string, std::string> first_label;
  for (const auto& [key, record] : catalog.value->find("caps")->members()) {
    NamedInputs inputs = ms::testing::catalog_prefill(record);
    std::vector<Figure> figures = plan_unhurried(model, key, inputs);
    for (size_t i = 0; i < figures.size(); ++i) {
      const std::string& svg = figures[i].svg;
      for (auto it = std::sregex_iterator(svg.begin(), svg.end(), marker_text); it != std::sregex_iterator(); ++it) {
        const std::string label = (*it)[1].str();
        ++labels;
        EXPECT_FALSE(label.ends_with("...")) << key << "-" << i + 1 << ": " << label;
        EXPECT_LE(uni::char_count(label), kMarkerLabelChars) << key << "-" << i + 1 << ": " << label;
        first_label.emplace(key, label);
      }
    }
  }
  EXPECT_GT(labels, 50u);
  EXPECT_EQ(first_label["polymer_crystallinity"].find("crystallinity_percent"), std::string::npos)
      << first_label["polymer_crystallinity"];
  EXPECT_NE(first_label["polymer_crystallinity"].find(" % at ρ"), std::string::npos)
      << first_label["polymer_crystallinity"];
  EXPECT_NE(first_label["theoretical_density"].find("8.895 g/cm³ at R = "), std::string::npos)
      << first_label["theoretical_density"];
  EXPECT_NE(first_label["diffusion_time_to_concentration"].find("t = "), std::string::npos)
      << first_label["diffusion_time_to_concentration"];
  EXPECT_NE(first_label["diffusion_time_to_concentration"].find(" h at "), std::string::npos)
      << first_label["diffusion_time_to_concentration"];
}

size_t occurrences(const std::string& s, std::string_view what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

// A capability fitted to measured lists shows those lists first: as points with the
// fitted law as a line where it is straight, then, where a textbook does, in the plain
// coordinates; and no figure moves one measurement on its own.
TEST(AnswerFigures, FittedDataComesFirstAsPointsWithTheFittedLaw) {
  const eng::Model& model = ms::builtin_model();
  auto catalog = json::parse(ms::builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  struct Case {
    const char* key;
    const char* first;
    const char* second;  // empty when the fit has no plain-coordinates figure
    size_t points;
  } cases[] = {
      // Titles as a textbook prints them: a raised power and a true minus sign.
      {"hall_petch", "Yield strength against d⁻¹ᐟ² (Hall–Petch plot)", "", 2},
      {"avrami_kinetics", "Avrami plot: ln(−ln(1 − y)) against ln t", "Fraction transformed against time", 2},
      {"diffusion_arrhenius_fit", "Arrhenius plot: ln D against 1000/T", "Diffusion coefficient against temperature", 2},
      {"vacancy_formation_energy_fit", "ln(Nv/N) against 1000/T", "Vacancy fraction against temperature", 2},
      {"band_gap_from_conductivity", "ln of conductivity against 1000/T (intrinsic conduction)",
       "Conductivity against temperature", 2},
      {"weibull_modulus_fit", "Weibull plot: ln(−ln(1 − F)) against ln of strength", "Failure probability against strength",
       7},
      {"creep_parameters_fit", "Temperature-compensated creep rate against stress", "", 3},
      {"youngs_modulus_from_data", "Stress against strain in the elastic region", "", 3},
      {"strain_hardening_exponent", "Hollomon plot: ln of true stress against ln of true strain", "True stress against true strain", 2},
      {"offset_yield_strength", "Stress–strain curve with the offset line", "", 0},
      {"measured_value_statistics", "Your measurements about their mean", "", 7},
  };
  const json::Value* caps = catalog.value->find("caps");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const json::Value* record = caps->find(c.key);
    ASSERT_NE(record, nullptr);
    std::vector<Figure> figures = plan_unhurried(model, c.key, ms::testing::catalog_prefill(*record));
    ASSERT_GE(figures.size(), std::string_view(c.second).empty() ? 1u : 2u);
    EXPECT_EQ(figures[0].title, c.first);
    if (*c.second) {
      EXPECT_EQ(figures[1].title, c.second);
    }
    // The measured points are the second series' dots; the fitted line is the first series.
    if (c.points) {
      EXPECT_EQ(occurrences(figures[0].svg, R"(<circle class="zyp-d2")"), c.points);
    }
    EXPECT_NE(figures[0].svg.find(R"(<path class="zyp-c")"), std::string::npos);
    for (const Figure& f : figures) EXPECT_EQ(f.title.find("entry"), std::string::npos) << f.title;
  }
  // Repeated measurements are read against their own scatter: 63, 61, 65, 66, 62, 64 and 60
  // average 63 with s = 2.160, and 66 and 60 fall outside one s of the mean.
  const std::vector<Figure> scatter =
      plan_unhurried(model, "measured_value_statistics", {{"measurements", eng::input_str("[63, 61, 65, 66, 62, 64, 60]")}});
  ASSERT_FALSE(scatter.empty());
  EXPECT_EQ(scatter[0].caption.substr(0, scatter[0].caption.find(" Your inputs")),
            "Your 7 values in the order given, with their mean (63) and the band one standard deviation either side "
            "(60.84 to 65.16): 5 of them lie within it.");
}

// The answer's numbers stand side by side as bars only where they are one kind of quantity
// in one unit: the shares of two elements, the fractions of a steel's constituents. A fit's
// parameters and its r², a packing factor beside a coordination number, or the three
// components of a direction (no quantity at all) never do: of
// every worked example, exactly these capabilities draw such bars, and each bar chart's
// values share one unit.
TEST(AnswerFigures, NoBarChartSetsUnlikeQuantitiesSideBySide) {
  const eng::Model& model = ms::builtin_model();
  auto catalog = json::parse(ms::builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  const std::map<std::string, std::vector<std::string>> expected = {
      {"atomic_to_weight_percent", {"wt₁", "wt₂"}},
      {"weight_to_atomic_percent", {"at₁", "at₂"}},
      {"iron_carbon_microconstituents", {"Wₚᵣₒ", "Wₚ", "Wα", "WFe3C"}},
  };
  const std::string lead = "Every answer of this kind for your inputs: ";
  std::map<std::string, std::vector<std::string>> found;
  for (const auto& [key, record] : catalog.value->find("caps")->members()) {
    const NamedInputs inputs = ms::testing::catalog_prefill(record);
    const std::vector<Figure> figures = plan_unhurried(model, key, inputs);
    std::vector<FigureOutput> outputs;
    for (const Figure& f : figures) {
      EXPECT_EQ(f.title == "The computed values side by side", f.caption.starts_with(lead)) << key;
      if (!f.caption.starts_with(lead)) continue;
      if (outputs.empty()) outputs = answer_outputs(model.data, key, eng::solve(model, key, inputs, std::nullopt));
      std::set<std::string> units;
      std::string_view items = std::string_view(f.caption).substr(lead.size());
      for (size_t at = 0; at < items.size();) {
        const size_t end = std::min(items.find("; ", at), items.find(". ", at));
        const std::string_view item = items.substr(at, end - at);
        const std::string shown(item.substr(0, item.find(" (")));
        found[key].push_back(shown);
        for (const FigureOutput& o : outputs)
          if (shown_name(o) == shown) units.insert(o.unit);
        if (end == std::string_view::npos || items[end] == '.') break;
        at = end + 2;
      }
      EXPECT_EQ(units.size(), 1u) << key << ": " << f.caption;
    }
  }
  EXPECT_EQ(found, expected);
}

// A fit's figures count the points a student sees: two that fall on one point in the
// figure's coordinates are said to coincide. The worked creep example's first and third
// points (100 MPa at 900 K and at 1000 K) meet once the temperature is compensated.
TEST(AnswerFigures, AFitSaysWhichOfItsPointsCoincide) {
  const eng::Model& model = ms::builtin_model();
  auto catalog = json::parse(ms::builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  const json::Value* caps = catalog.value->find("caps");
  const std::vector<Figure> creep = plan_unhurried(model, "creep_parameters_fit",
                                                   ms::testing::catalog_prefill(*caps->find("creep_parameters_fit")));
  ASSERT_FALSE(creep.empty());
  EXPECT_EQ(creep[0].caption.rfind("Your 3 measured points (2 of them fall on one point, so 2 show) in the coordinates "
                                   "where the law is a straight line",
                                   0),
            0u)
      << creep[0].caption;
  // The rate is written as a textbook writes it, its dot over the ε.
  EXPECT_NE(creep[0].svg.find(">\u03B5\u0307 = A \u03C3\u2074 exp(\u2212240.9 kJ/mol / RT)</text>"), std::string::npos)
      << creep[0].svg;
  // Apart points are counted as they are; seven that scatter about the line get their
  // residuals drawn, two on it none.
  const std::vector<Figure> weibull = plan_unhurried(model, "weibull_modulus_fit",
                                                     ms::testing::catalog_prefill(*caps->find("weibull_modulus_fit")));
  ASSERT_EQ(weibull.size(), 3u);
  EXPECT_EQ(weibull[0].caption.rfind("Your 7 measured points in the coordinates", 0), 0u) << weibull[0].caption;
  EXPECT_EQ(weibull[1].caption.rfind("The fitted law drawn over your 7 measured points (", 0), 0u) << weibull[1].caption;
  EXPECT_NE(weibull[1].svg.find(">F = 63.2 % at σ₀ = 394.7</text>"), std::string::npos) << weibull[1].svg;
  EXPECT_EQ(weibull[2].title, "Residuals of the straight-line fit");
  EXPECT_EQ(occurrences(weibull[2].svg, R"(<circle class="zyp-d2")"), 7u);
  for (const char* key : {"vacancy_formation_energy_fit", "avrami_kinetics", "hall_petch"})
    for (const Figure& f : plan_unhurried(model, key, ms::testing::catalog_prefill(*caps->find(key))))
      EXPECT_NE(f.title, "Residuals of the straight-line fit") << key;
}

// A figure's title names a swept input by its short phrase, which the reader keeps in small
// letters; a person's name in it keeps its capital.
TEST(AnswerFigures, TitlesKeepTheCapitalsOfNames) {
  const eng::Model& model = ms::builtin_model();
  auto catalog = json::parse(ms::builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  size_t titles = 0;
  bool offset_yield_seen = false;
  for (const auto& [key, record] : catalog.value->find("caps")->members()) {
    for (const Figure& f : plan_unhurried(model, key, ms::testing::catalog_prefill(record))) {
      ++titles;
      for (const char* name : {"young's", "poisson's", "weibull", "avrami", "arrhenius", "boltzmann", "burgers",
                               "schmid", "fick's", "bragg", "hall", "larson", "kelvin", "maxwell", "miller"})
        EXPECT_EQ(f.title.find(std::string(" ") + name), std::string::npos) << key << ": " << f.title;
      offset_yield_seen = offset_yield_seen || f.title == "Offset yield strength against Young's modulus";
    }
  }
  EXPECT_GT(titles, 100u);
  EXPECT_TRUE(offset_yield_seen);
}

// A caption lists the inputs; a list too long for it is cut after a whole element and
// still closes its bracket.
TEST(AnswerFigures, ACaptionsShortenedListStillReadsAsAList) {
  const eng::Model& model = ms::builtin_model();
  auto catalog = json::parse(ms::builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  const json::Value* record = catalog.value->find("caps")->find("offset_yield_strength");
  ASSERT_NE(record, nullptr);
  const std::vector<Figure> figures = plan_unhurried(model, "offset_yield_strength", ms::testing::catalog_prefill(*record));
  ASSERT_FALSE(figures.empty());
  for (const Figure& f : figures) {
    EXPECT_NE(f.caption.find("= [0, 0.002, 0.004, ...], "), std::string::npos) << f.caption;
    EXPECT_NE(f.caption.find("= [0, 400, 520, 560, 580], "), std::string::npos) << f.caption;
  }
}

// The texts of a fit take their numbers from the answer: the law with the fitted values and
// r² in the corner, the asked target marked on the line.
TEST(AnswerFigures, AFitStatesItsLawAndMarksTheAskedTarget) {
  const eng::Model& model = ms::builtin_model();
  NamedInputs inputs = {{"d_um", eng::input_str("[100, 4]")},
                        {"yield_MPa", eng::input_str("[150, 350]")},
                        {"d_target_um", eng::input_int(25)}};
  std::vector<Figure> figures = plan_unhurried(model, "hall_petch", inputs);
  ASSERT_FALSE(figures.empty());
  const std::string& svg = figures[0].svg;
  EXPECT_NE(svg.find("σy = 100 MPa + 500 MPa·√µm × d⁻¹ᐟ²;  r² = 1</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">σy = 200 MPa at d = 25 µm</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">Grain size d⁻¹ᐟ² (µm⁻¹ᐟ²)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Yield strength σy (MPa)</text>"), std::string::npos);
  // The target d = 25 µm is d^-1/2 = 0.2, on the line through (0.1, 150) and (0.5, 350).
  EXPECT_NE(figures[0].caption.find("Marked: σy = 200 MPa at d = 25 µm."), std::string::npos) << figures[0].caption;
  // The lists and the plain number are listed in the units the capability takes them in.
  EXPECT_NE(figures[0].caption.find("Your inputs: d = [100, 4] µm, σy = [150, 350] MPa, dₜ = 25 µm."),
            std::string::npos)
      << figures[0].caption;

  // A fitted power is raised whole, its decimal point a raised dot.
  {
    auto catalog = json::parse(ms::builtin_catalog_text());
    ASSERT_TRUE(catalog.ok());
    const std::vector<Figure> avrami = plan_unhurried(model, "avrami_kinetics",
                                                      ms::testing::catalog_prefill(*catalog.value->find("caps")->find("avrami_kinetics")));
    ASSERT_FALSE(avrami.empty());
    EXPECT_NE(avrami[0].svg.find("y = 1 − exp(−3.204 × 10⁻⁶ t²·⁸⁵¹);  r² = 1</text>"), std::string::npos) << avrami[0].svg;
  }

  // Without a target nothing is marked.
  inputs.pop_back();
  figures = plan_unhurried(model, "hall_petch", inputs);
  ASSERT_FALSE(figures.empty());
  EXPECT_EQ(figures[0].svg.find(R"(<circle class="zyp-m")"), std::string::npos);
}

}  // namespace
}  // namespace zy::fig

namespace zy::fig {
namespace {

// A formula's counting symbol is swept over whole numbers, never over fractions: an order
// of reflection of 1.37 means nothing.
TEST(AnswerFigures, AFormulasCountsAreWholeNumbers) {
  const eng::Model& model = ms::builtin_model();
  const struct {
    const char* key;
    const char* symbol;
    const char* type;
  } cases[] = {
      {"braggs_law", "n", "integer"},
      {"cubic_density_relation", "n", "integer"},
      {"cubic_interplanar_spacing", "N", "integer"},
      {"braggs_law", "lam", "number"},
      {"degree_of_polymerization_relation", "DP", "number"},  // an average, not a count
  };
  for (const auto& c : cases) {
    bool found = false;
    for (const PlanInput& p : plan_inputs(model.data, c.key)) {
      if (p.symbol != c.symbol) continue;
      found = true;
      EXPECT_EQ(p.type, c.type) << c.key << " " << c.symbol;
    }
    EXPECT_TRUE(found) << c.key << " " << c.symbol;
  }
}

}  // namespace
}  // namespace zy::fig
