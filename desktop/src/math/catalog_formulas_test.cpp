// Every formula and condition formula of the built-in catalog follows the tree grammar and
// typesets with the real fonts, as the self-test's MATH pass requires.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdio>

#include "fonts/fonts.h"
#include "lib/documents.h"
#include "math/paint.h"

namespace qd::math {
namespace {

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
    // The catalog's trees are all groups at the root.
    if (has_math) EXPECT_EQ(node_tag(*math), "g") << key;
  }
  ImGui::DestroyContext(context);
  for (const std::string& f : failures) ADD_FAILURE() << "formula not typeset: " << f;
  std::printf("MATH formulas=%zu typeset=%zu shown_as_text=%zu conditions=%zu conditions_with_typeset_math=%zu failed=%zu\n",
              formulas, typeset, formulas - typeset, conditions, conditions_typeset, failures.size());
  EXPECT_EQ(failures.size(), 0u);
  EXPECT_EQ(typeset, caps->size());
}

}  // namespace
}  // namespace qd::math
