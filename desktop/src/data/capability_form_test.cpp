#include "data/capability_form.h"

#include <gtest/gtest.h>

#include "data/catalog.h"

namespace qd {
namespace {

TEST(CapabilityForm, ProcedureRowsPrefilledFromTheWorkedExample) {
  std::optional<CapabilityForm> form = capability_form("cubic_lattice_parameter");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->key, "cubic_lattice_parameter");
  EXPECT_EQ(form->model_id, "materials_science");
  EXPECT_FALSE(form->is_relation);
  EXPECT_FALSE(form->target);
  EXPECT_FALSE(form->example_target);
  ASSERT_EQ(form->rows.size(), 2u);

  const FormRow& structure = form->rows[0];
  EXPECT_EQ(structure.name, "structure");
  EXPECT_EQ(structure.type, "choice");
  EXPECT_EQ(structure.choices, (std::vector<std::string>{"SC", "BCC", "FCC", "diamond"}));
  EXPECT_TRUE(structure.required);
  EXPECT_EQ(structure.kind_unit, "");  // the kind "number" is no kind of the package
  EXPECT_EQ(structure.value, "FCC");
  EXPECT_EQ(structure.unit, "");
  EXPECT_EQ(structure.example_value, "FCC");
  EXPECT_EQ(structure.example_unit, "");

  // A length whose example gives no unit is written in the unit its documented question
  // uses ("... R = 0.1278 nm"), not in metres.
  const FormRow& radius = form->rows[1];
  EXPECT_EQ(radius.name, "R");
  EXPECT_EQ(radius.type, "number");
  EXPECT_TRUE(radius.choices.empty());
  EXPECT_EQ(radius.kind_unit, "m");
  EXPECT_EQ(radius.value, "0.1278");
  EXPECT_EQ(radius.unit, "nm");
  EXPECT_EQ(radius.example_value, "0.1278");
  EXPECT_EQ(radius.example_unit, "nm");

}

TEST(CapabilityForm, AllowedReflections) {
  std::optional<CapabilityForm> allowed = capability_form("allowed_reflections_cubic");
  ASSERT_TRUE(allowed);
  EXPECT_FALSE(allowed->target);
  ASSERT_EQ(allowed->rows.size(), 2u);
  const FormRow& structure = allowed->rows[0];
  EXPECT_EQ(structure.name, "structure");
  EXPECT_EQ(structure.type, "choice");
  EXPECT_EQ(structure.choices, (std::vector<std::string>{"SC", "BCC", "FCC", "diamond"}));
  EXPECT_TRUE(structure.required);
  EXPECT_EQ(structure.value, "BCC");
  EXPECT_EQ(structure.unit, "");
  const FormRow& count = allowed->rows[1];
  EXPECT_EQ(count.name, "count");
  EXPECT_EQ(count.type, "integer");
  EXPECT_FALSE(count.required);
  EXPECT_EQ(count.value, "6");
  EXPECT_EQ(count.unit, "");
}

TEST(CapabilityForm, UnknownKeysGiveNoForm) {
  for (const char* key : {"", "no_such_capability", "cubic_lattice_parameter ", "Cubic_lattice_parameter"}) {
    EXPECT_FALSE(capability_form(key)) << key;
  }
}

TEST(CapabilityForm, SiUnitOfKind) {
  const zy::eng::ModelData& data = model_table()[0].model().data;
  EXPECT_EQ(si_unit_of_kind(data, "length"), "m");
  EXPECT_EQ(si_unit_of_kind(data, "molar_mass"), "kg/mol");
  EXPECT_EQ(si_unit_of_kind(data, "number"), "");
  EXPECT_EQ(si_unit_of_kind(data, ""), "");
}

}  // namespace
}  // namespace qd
