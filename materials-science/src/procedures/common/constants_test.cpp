#include "procedures/common/constants.h"

#include <gtest/gtest.h>

#include <thread>

#include "py/repr.h"
#include "py/sequence.h"

namespace ms {
namespace {

using namespace zy::py;

TEST(ModuleConstants, ValuesAsWritten) {
  EXPECT_EQ(gas_constant()->float_value(), 8.31446261815324);
  EXPECT_EQ(boltzmann_constant()->float_value(), 1.380649e-23);
  EXPECT_EQ(elementary_charge()->float_value(), 1.602176634e-19);
  EXPECT_EQ(avogadro_constant()->float_value(), 6.02214076e23);
  EXPECT_EQ(sqrt_2()->float_value(), 1.4142135623730951);
  EXPECT_EQ(py_repr(*burgers_notation_table()), "{'SC': '<100>', 'BCC': 'a/2<111>', 'FCC': 'a/2<110>'}");
  EXPECT_EQ(py_repr(*burgers_factor_table()), "{'SC': 1.0, 'BCC': 0.8660254037844386, 'FCC': 0.7071067811865475}");
}

TEST(ModuleConstants, AtomicMassTable) {
  PyValue table = *atomic_mass_table();
  const auto& items = table.dict().items;
  ASSERT_EQ(items.size(), 94u);
  EXPECT_EQ(items.front().first.str(), "H");
  EXPECT_EQ(items.front().second.float_value(), 1.00794);
  EXPECT_EQ(items.back().first.str(), "Pu");
  EXPECT_EQ(items.back().second.float_value(), 244.0);
  EXPECT_EQ(items[25].first.str(), "Fe");  // atomic number 26
  EXPECT_EQ(py_repr(*py_getitem(table, make_str("Rn"))), "220.0");
  PyValue tc = *py_getitem(table, make_str("Tc"));
  EXPECT_TRUE(tc.is_float());
  EXPECT_EQ(tc.float_value(), 98.0);
  PyResult missing = py_getitem(table, make_str("D"));
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), PyError::key("'D'"));
}

TEST(ModuleConstants, OneObjectPerThread) {
  PyValue first = *atomic_mass_table();
  PyValue second = *atomic_mass_table();
  EXPECT_EQ(first.box(), second.box());
  const Box* other_thread = nullptr;
  std::string other_repr;
  std::thread([&] {
    PyValue mine = *atomic_mass_table();
    other_thread = mine.box();
    other_repr = py_repr(mine);
  }).join();
  EXPECT_NE(other_thread, first.box());
  EXPECT_EQ(other_repr, py_repr(first));
}

}  // namespace
}  // namespace ms
