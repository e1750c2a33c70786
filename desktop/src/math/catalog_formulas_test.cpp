// Every formula and condition formula of the built-in catalog follows the tree grammar and
// typesets with the real fonts, as the self-test's MATH pass requires.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include "fonts/fonts.h"
#include "lib/documents.h"
#include "math/paint.h"
#include "math/text_formula.h"
#include "platform/unicode.h"

namespace qd::math {
namespace {

// Measures with the installed fonts and notes every character that no face of the run's
// family has (the toolkit would draw its fallback glyph instead).
class MissingGlyphs final : public TextMeasurer {
 public:
  explicit MissingGlyphs(const fonts::FontSet& set) : fonts_(set) {}
  TextLineRef lay_out(std::string_view text, std::string_view family, float size, uint32_t colour) const override {
    TextLineRef line = fonts_.lay_out(text, family, size, colour);
    for (char32_t c : zy::uni::decode_all(text)) {
      if (line->font == nullptr || line->font->FindGlyphNoFallback(static_cast<ImWchar>(c)) == nullptr) {
        missing.insert(std::string(family) + " " + zy::uni::encode(c));
      }
    }
    return line;
  }
  mutable std::set<std::string> missing;

 private:
  FontSetMeasurer fonts_;
};

TEST(CatalogFormulas, EveryFormulaAndConditionTypesets) {
  auto parsed = zy::json::parse(ms::builtin_catalog_text());
  ASSERT_TRUE(parsed.ok());
  const Value* caps = parsed.value->find("caps");
  ASSERT_NE(caps, nullptr);

  ImGuiContext* context = ImGui::CreateContext();
  const fonts::FontSet set = fonts::install_fonts(*ImGui::GetIO().Fonts);
  size_t formulas = 0, typeset = 0, conditions = 0, conditions_typeset = 0;
  std::vector<std::string> failures;
  for (const auto& [key, cap] : caps->members()) {
    const Value* eq = cap.find("eq");
    const Value* math = cap.find("math");
    const bool has_math = math != nullptr && !math->is_null();
    if ((eq != nullptr && eq->size() > 0) || has_math) ++formulas;
    if (has_math) {
      const auto r = typeset_formula(set, *math, kFormulaSize);
      if (std::holds_alternative<FormulaSize>(r)) {
        ++typeset;
      } else {
        failures.push_back("materials_science/" + key + ": " + std::get<std::string>(r));
      }
    }
    if (const Value* c = cap.find("conditions")) conditions += c->size();
    if (const Value* cond_math = cap.find("cond_math")) {
      // As many trees as conditions, each one a tree or null.
      EXPECT_EQ(cond_math->size(), cap.find("conditions")->size()) << key;
      for (const Value& tree : cond_math->items()) {
        if (tree.is_null()) continue;
        const auto r = typeset_formula(set, tree, kConditionSize);
        if (std::holds_alternative<FormulaSize>(r)) {
          ++conditions_typeset;
        } else {
          failures.push_back("materials_science/" + key + " (condition): " + std::get<std::string>(r));
        }
      }
    }
  }
  // A description is typeset as prose with its formula set inline, piece by piece.
  size_t descriptions = 0;
  for (const auto& [key, cap] : caps->members()) {
    const Value* purpose = cap.find("purpose");
    if (purpose == nullptr || !purpose->is_string() || purpose->text().empty()) continue;
    ++descriptions;
    for (const FormulaPiece& piece : text_formula_pieces(purpose->text())) {
      const auto r = typeset_formula(set, piece.node, kFormulaSize);
      if (!std::holds_alternative<FormulaSize>(r))
        failures.push_back("materials_science/" + key + " (description): " + std::get<std::string>(r));
    }
  }
  EXPECT_GT(descriptions, 100u);
  // Every character of every tree and description has a glyph in its family.
  MissingGlyphs glyphs(set);
  for (const auto& [key, cap] : caps->members()) {
    if (const Value* purpose = cap.find("purpose"); purpose != nullptr && purpose->is_string())
      for (const FormulaPiece& piece : text_formula_pieces(purpose->text())) typeset_formula(glyphs, piece.node, kFormulaSize);
    if (const Value* math = cap.find("math")) typeset_formula(glyphs, *math, kFormulaSize);
    if (const Value* cond_math = cap.find("cond_math")) {
      for (const Value& tree : cond_math->items()) typeset_formula(glyphs, tree, kConditionSize);
    }
  }
  for (const std::string& m : glyphs.missing) ADD_FAILURE() << "no glyph for " << m;
  ImGui::DestroyContext(context);
  for (const std::string& f : failures) ADD_FAILURE() << "formula not typeset: " << f;
  std::printf("MATH formulas=%zu typeset=%zu (%.2f%%) shown_as_text=%zu conditions=%zu conditions_with_typeset_math=%zu failed=%zu\n",
              formulas, typeset, static_cast<double>(typeset) * 100 / static_cast<double>(formulas == 0 ? 1 : formulas),
              formulas - typeset, conditions, conditions_typeset, failures.size());
  EXPECT_EQ(failures.size(), 0u);
  // Every capability's equation is typeset; a formula shows its equation as text.
  size_t procedures = 0;
  for (const auto& [key, cap] : caps->members()) procedures += cap.find("kind")->text() == "procedure";
  EXPECT_EQ(typeset, procedures);
}

// The shapes the catalog's trees are documented to use, beyond what the typesetter accepts:
// which tags occur and what their arguments hold. A tree outside them typesets but is not
// what the catalog is written in, so it is reported with its capability and path.
class CatalogShapes {
 public:
  std::vector<std::string> problems;
  std::map<std::string, size_t> uses;

  void check(const Value& node, const std::string& where, int depth) {
    const std::string tag(node_tag(node));
    ++uses[tag];
    const size_t n = node.size() - 1;
    const auto text = [&](size_t i) { return std::string(text_arg(node, i)); };
    const auto fail = [&](const std::string& what) { problems.push_back(where + ": " + what); };
    const auto in = [](const std::string& t, std::initializer_list<const char*> set) {
      for (const char* s : set) {
        if (t == s) return true;
      }
      return false;
    };
    if (depth > 16) fail("deeper than 16 arrays");
    if (tag == "g") {
      const size_t count = node_arg(node, 0)->size();
      if (count < 1 || count > 35) fail("a group of " + std::to_string(count) + " nodes");
      for (size_t i = 0; i < count; ++i) check(node_arg(node, 0)->items()[i], where + "/" + std::to_string(i), depth + 2);
    } else if (tag == "i") {
      const std::u32string t = zy::uni::decode_all(text(0));
      const bool letter = t.size() == 1 && ((t[0] < 0x80 && std::isalpha(static_cast<int>(t[0]))) ||
                                            (t[0] >= 0x391 && t[0] <= 0x3C9));
      if (!letter && text(0) != "cos") fail("identifier \"" + text(0) + "\" is not one letter");
    } else if (tag == "n") {
      if (text(0).empty() || text(0).find_first_not_of("0123456789.") != std::string::npos) {
        fail("number \"" + text(0) + "\"");
      }
    } else if (tag == "o") {
      if (!in(text(0), {"=", "−", ">", "+", "<", "≤", "≥", "≠", "×", ":", "∝", "→"})) {
        fail("operator \"" + text(0) + "\"");
      }
    } else if (tag == "p") {
      if (text(0) != ",") fail("punctuation \"" + text(0) + "\"");
    } else if (tag == "k") {
      if (text(0) != "h" && text(0) != "d") fail("bold symbol \"" + text(0) + "\"");
    } else if (tag == "s") {
      const double em = node_arg(node, 0)->as_double();
      if (em != 0.17 && em != 0.25 && em != 1.0 && em != 2.0) fail("space of " + node_arg(node, 0)->text() + " em");
    } else if (tag == "f") {
      if (n != 2) fail("fraction with " + std::to_string(n) + " arguments");
      for (size_t i = 0; i < 2; ++i) check(*node_arg(node, i), where + "/" + tag + std::to_string(i), depth + 1);
    } else if (tag == "q") {
      if (n != 1) fail("root with an index");
      check(*node_arg(node, 0), where + "/q", depth + 1);
    } else if (tag == "^" || tag == "_" || tag == "^_") {
      for (size_t i = 0; i < n; ++i) check(*node_arg(node, i), where + "/" + tag + std::to_string(i), depth + 1);
    } else if (tag == "d") {
      if (!((text(0) == "(" && text(1) == ")") || (text(0) == "[" && text(1) == "]"))) {
        fail("fence \"" + text(0) + "\" \"" + text(1) + "\"");
      }
      check(*node_arg(node, 2), where + "/d", depth + 1);
    } else if (tag == "a") {
      if (text(0) != "bar" && text(0) != "dot") fail("accent \"" + text(0) + "\"");
      check(*node_arg(node, 1), where + "/a", depth + 1);
    } else if (tag == "L") {
      if (!in(text(0), {"∑", "∫", "max"})) fail("big operator \"" + text(0) + "\"");
      for (size_t i = 1; i < 3; ++i) {
        if (!node_arg(node, i)->is_null()) check(*node_arg(node, i), where + "/L" + std::to_string(i), depth + 1);
      }
    } else if (tag != "r" && tag != "t") {
      fail("tag " + tag);
    }
  }
};

TEST(CatalogFormulas, TreesUseTheDocumentedShapes) {
  auto parsed = zy::json::parse(ms::builtin_catalog_text());
  ASSERT_TRUE(parsed.ok());
  CatalogShapes shapes;
  for (const auto& [key, cap] : parsed.value->find("caps")->members()) {
    const Value* math = cap.find("math");
    if (cap.find("kind")->text() == "formula" && math == nullptr) continue;
    ASSERT_TRUE(math != nullptr && !validate_node(*math)) << key;
    EXPECT_EQ(node_tag(*math), "g") << key;
    shapes.check(*math, key, 1);
    if (const Value* cond_math = cap.find("cond_math")) {
      for (size_t i = 0; i < cond_math->size(); ++i) {
        const Value& tree = cond_math->items()[i];
        if (tree.is_null()) continue;
        const std::string where = key + " (condition " + std::to_string(i) + ")";
        ASSERT_FALSE(validate_node(tree)) << where;
        EXPECT_EQ(node_tag(tree), "g") << where;
        shapes.check(tree, where, 1);
      }
    }
  }
  for (const std::string& p : shapes.problems) ADD_FAILURE() << p;
  std::string counts = "tags";
  for (const auto& [tag, count] : shapes.uses) counts += " " + tag + "=" + std::to_string(count);
  std::printf("%s\n", counts.c_str());
}

}  // namespace
}  // namespace qd::math
