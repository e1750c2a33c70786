#include "procedures/crystal/structures.h"

#include <gtest/gtest.h>

#include <thread>

#include "py/repr.h"
#include "py/sequence.h"
#include "py/testing/values.h"

namespace ms {
namespace {

using namespace zy::py;
using namespace zy::py::testing;

TEST(CellVolume, PrismAndCube) {
  EXPECT_EQ(show(cell_volume(S("HCP"), F(1.0))), "float:4.242640687119286");
  EXPECT_EQ(show(cell_volume(S("HCP"), F(2.0))), "float:33.941125496954285");
  EXPECT_EQ(show(cell_volume(S("SC"), F(2.0))), "float:8.0");
  EXPECT_EQ(show(cell_volume(S("FCC"), F(2.8284271247461903))), "float:22.627416997969526");
  EXPECT_EQ(show(cell_volume(S("diamond"), F(4.618802153517007))), "float:98.53444594169618");
  // Only the exact key selects the prism.
  EXPECT_EQ(show(cell_volume(S("hcp"), F(1.0))), "float:1.0");
  EXPECT_EQ(show(cell_volume(S("SC"), F(1e103))), "Overflow");
  EXPECT_EQ(show(cell_volume(S("HCP"), F(1e103))), "float:inf");
  EXPECT_EQ(show(cell_volume(S("SC"), S("x"))), "Type(\"unsupported operand for **\")");
}

TEST(StructureTables, ValuesAndOrder) {
  EXPECT_EQ(show(sqrt_3()), "float:1.7320508075688772");
  EXPECT_EQ(show(sqrt_8_over_3()), "float:1.632993161855452");
  EXPECT_EQ(py_repr(*lattice_factor_table()),
            "{'SC': 2.0, 'BCC': 2.3094010767585034, 'FCC': 2.8284271247461903, 'diamond': 4.618802153517007, "
            "'HCP': 2.0}");
  EXPECT_EQ(py_repr(*atoms_per_cell_table()), "{'SC': 1, 'BCC': 2, 'FCC': 4, 'diamond': 8, 'HCP': 6}");
  EXPECT_EQ(py_repr(*coordination_number_table()), "{'SC': 6, 'BCC': 8, 'FCC': 12, 'diamond': 4, 'HCP': 12}");
  EXPECT_EQ(py_repr(*ceramic_prototype_table()),
            "{'rocksalt': (4, 1, 2.0), 'CsCl': (1, 1, 1.1547005383792517), 'zincblende': (4, 1, "
            "2.3094010767585034), 'fluorite': (4, 2, 2.3094010767585034)}");
  EXPECT_EQ(py_repr(*radius_ratio_table()),
            "[(0.15470053837925168, 3, 'triangular'), (0.22474487139158894, 4, 'tetrahedral'), "
            "(0.41421356237309515, 6, 'octahedral'), (0.7320508075688772, 8, 'cubic')]");
  EXPECT_EQ(show(py_getitem(*space_group_table(), S("zincblende"))), "tuple:(216, 'F-43m')");
  EXPECT_EQ(py_repr(*py_len(*space_group_table())), "9");
  EXPECT_EQ(show(py_getitem(*lattice_factor_table(), S("hcp"))), "Key(\"'hcp'\")");
}

TEST(StructureTables, OneObjectPerThread) {
  PyValue first = *lattice_factor_table();
  PyValue second = *lattice_factor_table();
  EXPECT_EQ(first.box(), second.box());
  Box* other = nullptr;
  std::thread([&] { other = lattice_factor_table()->box(); }).join();
  EXPECT_NE(other, first.box());
}

}  // namespace
}  // namespace ms
