#include "math/text_formula.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "math/testing/fake_measurer.h"

namespace qd::math {
namespace {

std::string compact(const Value& v) { return zy::json::write_compact(v); }

// The tree shown for each way the model writes a formula: symbols with subscripts and
// marks, Greek names, differences, powers of a bracket, roots, functions, prose beside
// symbols, and quotients set as fractions.
TEST(TextFormula, DisplayTrees) {
  struct Case {
    std::string_view text;
    std::string_view tree;
  };
  const Case cases[] = {
      {"n lambda = 2 d sin(theta)",
       R"J(["g",[["i","n"],["s",0.12],["i","λ"],["o","="],["n","2"],["s",0.12],["i","d"],["s",0.12],["r","sin"],)J"
       R"J(["g",[["r","("],["i","θ"],["r",")"]]]]])J"},
      {"rho = n A / (a^3 N_A)",
       R"J(["g",[["i","ρ"],["o","="],["f",["g",[["i","n"],["s",0.12],["i","A"]]],)J"
       R"J(["g",[["^",["i","a"],["n","3"]],["s",0.12],["_",["i","N"],["r","A"]]]]]]])J"},
      {"D = D₀ exp(−Q / (R T))",
       R"J(["g",[["i","D"],["o","="],["_",["i","D"],["n","0"]],["s",0.12],["r","exp"],["g",[["r","("],)J"
       R"J(["g",[["o","−"],["f",["i","Q"],["g",[["i","R"],["s",0.12],["i","T"]]]]]],["r",")"]]]]])J"},
      {"sigma_y = sigma0 + k d^(-1/2)",
       R"J(["g",[["_",["i","σ"],["r","y"]],["o","="],["_",["i","σ"],["n","0"]],["o","+"],["i","k"],["s",0.12],)J"
       R"J(["^",["i","d"],["g",[["o","−"],["n","1"],["r","/"],["n","2"]]]]]])J"},
      {"Nc = 2(2 pi me* k T/h^2)^3/2",
       R"J(["g",[["_",["i","N"],["r","c"]],["o","="],["n","2"],["g",[["r","("],["f",["g",[["n","2"],["s",0.12],)J"
       R"J(["i","π"],["s",0.12],["^",["_",["i","m"],["r","e"]],["r","*"]],["s",0.12],["i","k"],["s",0.12],)J"
       R"J(["i","T"]]],["^",["i","h"],["n","2"]]],["^",["r",")"],["n","3/2"]]]]]])J"},
      {"ΔH_f ΔT", R"J(["g",[["_",["g",[["r","Δ"],["i","H"]]],["r","f"]],["s",0.12],["g",[["r","Δ"],["i","T"]]]]])J"},
      {"dL = alpha L0 dT",
       R"J(["g",[["g",[["r","Δ"],["i","L"]]],["o","="],["i","α"],["s",0.12],["_",["i","L"],["n","0"]],["s",0.12],)J"
       R"J(["g",[["r","Δ"],["i","T"]]]]])J"},
      {"d = a / √(h² + k² + l²)",
       R"J(["g",[["i","d"],["o","="],["f",["i","a"],["q",["g",[["^",["i","h"],["n","2"]],["o","+"],)J"
       R"J(["^",["i","k"],["n","2"]],["o","+"],["^",["i","l"],["n","2"]]]]]]]])J"},
      {"LMP = T (C + log10 t_r)",
       R"J(["g",[["r","LMP"],["o","="],["i","T"],["s",0.12],["g",[["r","("],["g",[["i","C"],["o","+"],)J"
       R"J(["_",["r","log"],["n","10"]],["s",0.12],["_",["i","t"],["r","r"]]]],["r",")"]]]]])J"},
      {"all inputs > 0", R"J(["g",[["t","all"],["s",0.28],["t","inputs"],["o",">"],["n","0"]]])J"},
      {"non-degenerate (Boltzmann)",
       R"J(["g",[["t","non-degenerate"],["s",0.28],["g",[["r","("],["t","Boltzmann"],["r",")"]]]]])J"},
      {"K_IC = Y sigma sqrt(pi a)",
       R"J(["g",[["_",["i","K"],["r","IC"]],["o","="],["i","Y"],["s",0.12],["i","σ"],["s",0.12],)J"
       R"J(["q",["g",[["i","π"],["s",0.12],["i","a"]]]]]])J"},
      // Names joined by a hyphen are a word, not a difference of symbols.
      {"the Hall-Petch coefficient",
       R"J(["g",[["t","the"],["s",0.28],["t","Hall-Petch"],["s",0.28],["t","coefficient"]]])J"},
      {"not 2-theta", R"J(["g",[["t","not"],["s",0.28],["n","2"],["i","θ"]]])J"},
      // "a" the article and "a" the lattice parameter.
      {"a valid cell", R"J(["g",[["t","a"],["s",0.28],["t","valid"],["s",0.28],["t","cell"]]])J"},
      {"a from R", R"J(["g",[["i","a"],["s",0.28],["t","from"],["s",0.28],["i","R"]]])J"},
      {"x != 1e-10", R"J(["g",[["i","x"],["o","≠"],["n","1 × 10⁻¹⁰"]]])J"},
      // A family of directions in angle brackets, not two relations; a relation still is one.
      {"SC a<100>, BCC (a/2)<-111>",
       R"J(["g",[["r","SC"],["s",0.12],["i","a"],["n","⟨100⟩"],["r",","],["s",0.12],["r","BCC"],["s",0.12],)J"
       R"J(["g",[["r","("],["f",["i","a"],["n","2"]],["r",")"]]],["n","⟨−111⟩"]]])J"},
      {"x < 10 > y", R"J(["g",[["i","x"],["o","<"],["n","10"],["o",">"],["i","y"]]])J"},
  };
  for (const Case& c : cases) {
    const Value tree = text_formula(c.text);
    EXPECT_EQ(compact(tree), c.tree) << c.text;
    EXPECT_FALSE(validate_node(tree).has_value()) << c.text;
  }
}

// Capitals in arithmetic are a product of symbols, set in italics as the symbols are in
// the equation above them; capitals that name something stay upright.
TEST(TextFormula, CapitalsInArithmeticAreSymbols) {
  const struct {
    std::string_view text;
    std::string_view node;
  } cases[] = {
      {"D = D_0 exp(-Q_d/RT)", R"(["i","RT"])"},
      {"D = D0 exp(-Q/(RT))", R"(["i","RT"])"},
      {"exp(-{Q} kJ/mol / RT)", R"(["i","RT"])"},
      {"ΔG = -RT ln K", R"(["i","RT"])"},
      {"RT/Q", R"(["i","RT"])"},
      {"DP = M_n / m", R"(["r","DP"])"},
      {"LMP = T (C + log10 t_r)", R"(["r","LMP"])"},
      {"an SC, BCC or FCC metal", R"(["r","BCC"])"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(compact(text_formula(c.text)).find(c.node), std::string::npos) << c.text;
    std::string inline_nodes;
    for (const FormulaPiece& p : text_formula_pieces(c.text)) inline_nodes += compact(p.node);
    EXPECT_NE(inline_nodes.find(c.node), std::string::npos) << c.text;
  }
}

// Inline, a quotient keeps its slash and a line may break at every space, marked with
// how readily it breaks there; operators carry their own spacing.
TEST(TextFormula, PiecesBreakAtSpacesAndKnowTheirDepth) {
  const std::vector<FormulaPiece> pieces = text_formula_pieces("rho = n A/(V_cell N_A), a from R (hard spheres)");
  std::vector<std::string> trees;
  std::vector<int> depths;
  for (const FormulaPiece& p : pieces) {
    trees.push_back(compact(p.node));
    depths.push_back(p.depth);
  }
  const std::vector<std::string> expected = {
      R"J(["g",[["i","ρ"]]])J",
      R"J(["g",[["o","="]]])J",
      R"J(["g",[["i","n"]]])J",
      R"J(["g",[["i","A"],["r","/"],["r","("],["_",["i","V"],["r","cell"]]]])J",
      R"J(["g",[["_",["i","N"],["r","A"]],["r",")"],["r",","]]])J",
      R"J(["g",[["i","a"]]])J",
      R"J(["g",[["t","from"]]])J",
      R"J(["g",[["i","R"]]])J",
      R"J(["g",[["r","("],["t","hard"]]])J",
      R"J(["g",[["t","spheres"],["r",")"]]])J",
  };
  EXPECT_EQ(trees, expected);
  // A line breaks first after the comma and beside prose; between "ρ", "=", "n A/(...)" only
  // when they do not fit one line.
  EXPECT_EQ(depths, (std::vector<int>{0, 1, 1, 1, 2, 0, 0, 0, 0, 1}));
  EXPECT_TRUE(pieces[1].operator_start && pieces[1].operator_end);
  EXPECT_TRUE(pieces[6].prose_start && pieces[6].prose_end);
  EXPECT_TRUE(pieces[4].prose_end);  // "N_A),": a word's space follows the comma
  for (const FormulaPiece& p : pieces) {
    EXPECT_FALSE(validate_node(p.node).has_value()) << compact(p.node);
  }
}

// Lines fill greedily to the width; a bracket is kept whole on a line while it fits one;
// nothing is lost or repeated, and no line is wider than the width.
TEST(TextFormula, FlowLinesFillTheWidthAndKeepBracketsWhole) {
  const testing::FakeMeasurer fonts;
  const std::string text = "V_cell = a^3 (HCP: (3 sqrt(3)/2) a^2 c with c = sqrt(8/3) a), rho = n A/(V_cell N_A)";
  const std::vector<FormulaPiece> pieces = text_formula_pieces(text);
  for (float width : {900.0f, 300.0f, 160.0f, 90.0f}) {
    const std::vector<FormulaLine> lines = flow_lines(fonts, "Theoretical density:", pieces, width, 16.0f, 1u, 2u);
    ASSERT_FALSE(lines.empty());
    for (const FormulaLine& line : lines) {
      EXPECT_LE(line.box.width, width + 0.01f) << width;
    }
    if (width >= 900.0f) {
      EXPECT_EQ(lines.size(), 1u);
    } else if (width <= 300.0f) {
      EXPECT_GT(lines.size(), 1u);
    }
  }
  // At 300 the bracket about HCP, as wide as a line allows, stays on one line.
  const std::vector<FormulaLine> lines = flow_lines(fonts, "", pieces, 300.0f, 10.0f, 1u, 2u);
  int lines_with_hcp = 0;
  for (const FormulaLine& line : lines) {
    bool hcp = false;
    bool with = false;
    for (const MathItem& item : line.box.items) {
      if (const auto* t = std::get_if<TextItem>(&item)) {
        hcp = hcp || t->line->text == "HCP";
        with = with || t->line->text == "with";
      }
    }
    lines_with_hcp += hcp;
    if (hcp) {
      EXPECT_TRUE(with);
    }
  }
  EXPECT_EQ(lines_with_hcp, 1);
}

// A line breaks an equation between its terms before it breaks inside a bracket, and a
// product inside a bracket ("D E F G") stays on one line wherever a line holds it.
TEST(TextFormula, FlowLinesBreakTheShallowestSpaceFirst) {
  const testing::FakeMeasurer fonts;
  const std::vector<FormulaPiece> pieces = text_formula_pieces("A = B (C: D E F G with H = J K), L");
  const float product = flow_lines(fonts, "", text_formula_pieces("D E F G"), 1e4f, 10.0f, 1u, 2u).front().box.width;
  auto line_of = [](const std::vector<FormulaLine>& lines, std::string_view letter) {
    for (std::size_t k = 0; k < lines.size(); ++k)
      for (const MathItem& item : lines[k].box.items)
        if (const auto* t = std::get_if<TextItem>(&item); t != nullptr && t->line->text == letter) return k;
    return lines.size();
  };
  for (float width = product; width <= 400.0f; width += 5.0f) {
    const std::vector<FormulaLine> lines = flow_lines(fonts, "", pieces, width, 10.0f, 1u, 2u);
    EXPECT_EQ(line_of(lines, "D"), line_of(lines, "G")) << width;
    EXPECT_LT(line_of(lines, "G"), lines.size()) << width;
  }
}

}  // namespace
}  // namespace qd::math
