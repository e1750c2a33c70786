// The crystal capabilities against a plain-Python transcription of their bodies and checks
// (testdata/reference.py): a few hundred seeded random inputs per capability, plus
// refusals, go through run_capability and through one python3 process per test, and
// every outcome must agree to the bit: the same outputs in the same order with the same
// kinds, JSON texts and doubles, the same residual, the same refusal message.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "procedures/crystal/lattice.h"
#include "procedures/crystal/structures.h"
#include "procedures/testing/reference_harness.h"

namespace ms {
namespace {

using testing::Request;
using testing::Tally;
using zy::eng::InputMap;
using zy::py::PyErrorKind;
using zy::testing::hex_bits;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

std::string reference_script() { return testing::reference_script("crystal"); }

// The returned Tally counts requests that were computed, rejected and failed. A test checks these
// after the comparison, because two sides that both refused everything would also agree.
Tally expect_same_as_reference(const std::vector<Request>& requests) {
  return testing::expect_same_as_reference("crystal", requests);
}

// Seeded inputs in realistic ranges.
class Inputs : public testing::Draw {
 public:
  using Draw::Draw;

  // Drawn evenly in the logarithm, so 1e-11..1e-10 m is as likely as 1e-10..1e-9 m. The same holds
  // for the decades of the two ranges below.
  double length() { return log_uniform(1e-11, 1e-9); }
  double molar_mass() { return log_uniform(0.001, 0.3); }
  double density() { return log_uniform(500.0, 25000.0); }

  // An index triple in -6..6, not all zero.
  std::array<int64_t, 3> indices() {
    for (;;) {
      // The braces fix the order of the three draws. Only one of the 13^3 = 2197 triples is all
      // zero, so a second pass is rare.
      std::array<int64_t, 3> t{integer(-6, 6), integer(-6, 6), integer(-6, 6)};
      if (t[0] != 0 || t[1] != 0 || t[2] != 0) return t;
    }
  }

  // A cell angle: mostly any double in 60..120, sometimes a whole number of degrees
  // (as an int or a float), sometimes exactly a right angle.
  void angle(Request& r, const std::string& name) {
    // One draw picks the branch: 25 percent give exactly 90.0, 10 percent an int, 10 percent a
    // whole float and the remaining 55 percent any double in the range.
    const double u = uniform(0.0, 1.0);
    if (u < 0.25) {
      r.f(name, 90.0);
    } else if (u < 0.35) {
      r.i(name, integer(60, 120));
    } else if (u < 0.45) {
      r.f(name, static_cast<double>(integer(60, 120)));
    } else {
      r.f(name, uniform(60.0, 120.0));
    }
  }

  // A cell: general, or one of the special shapes (cubic, hexagonal, monoclinic).
  void cell(Request& r) {
    // The shares are 15 percent cubic, 15 percent hexagonal, 10 percent monoclinic and 60 percent
    // general. The special shapes need equal edges or exact right angles, which independent draws
    // would almost never produce.
    const double u = uniform(0.0, 1.0);
    if (u < 0.15) {
      const double a = length();
      r.f("a", a).f("b", a).f("c", a).f("alpha", 90.0).f("beta", 90.0).f("gamma", 90.0);
    } else if (u < 0.3) {
      const double a = length();
      r.f("a", a).f("b", a).f("c", length()).f("alpha", 90.0).f("beta", 90.0).f("gamma", 120.0);
    } else if (u < 0.4) {
      r.f("a", length()).f("b", length()).f("c", length()).f("alpha", 90.0).f("beta", uniform(90.0, 120.0));
      r.f("gamma", 90.0);
    } else {
      // With angles in 60..120 the sum stays below 360 and none exceeds the sum of the other two,
      // except at corners such as 60, 60, 120, where the cell is flat. Nearly every general draw
      // is therefore a real cell, though one close to a corner can be almost flat.
      r.f("a", length()).f("b", length()).f("c", length());
      angle(r, "alpha");
      angle(r, "beta");
      angle(r, "gamma");
    }
  }

  // Two index triples; now and then the second is a multiple of the first, so that the
  // parallel and antiparallel snap is reached.
  void index_pair(Request& r, const std::array<const char*, 6>& names) {
    // Both triples are drawn before the choice to overwrite the second. A multiple of a nonzero
    // triple is nonzero too, so the second stays a valid direction, with components up to 12 in
    // size.
    const std::array<int64_t, 3> first = indices();
    std::array<int64_t, 3> second = indices();
    if (chance(0.15)) {
      // A positive factor makes the pair parallel (0 degrees) and a negative one antiparallel (180
      // degrees), where rounding can push a cosine just past 1 in size.
      const int64_t m = pick(std::array<int64_t, 4>{2, -1, -2, 1});
      second = {first[0] * m, first[1] * m, first[2] * m};
    }
    // The first three names receive the first triple and the last three the second, so a caller's
    // name array must keep that grouping.
    for (int j = 0; j < 3; ++j) r.i(names[j], first[j]);
    for (int j = 0; j < 3; ++j) r.i(names[3 + j], second[j]);
  }

};

constexpr std::array<const char*, 4> kCubic = {"SC", "BCC", "FCC", "diamond"};
constexpr std::array<const char*, 5> kStructures = {"SC", "BCC", "FCC", "HCP", "diamond"};
// The planar and linear density tests draw from these three alone, not from the longer lists
// above.
constexpr std::array<const char*, 3> kDensityStructures = {"SC", "BCC", "FCC"};
constexpr std::array<const char*, 4> kPrototypes = {"rocksalt", "CsCl", "zincblende", "fluorite"};
// Grouped by triple, as index_pair and add_angle_refusals expect: the digit in a name tells which
// plane or direction it belongs to.
constexpr std::array<const char*, 6> kPlaneNames = {"h1", "k1", "l1", "h2", "k2", "l2"};
constexpr std::array<const char*, 6> kDirectionNames = {"u1", "v1", "w1", "u2", "v2", "w2"};

TEST(CrystalReference, UnitCellVolume) {
  Inputs in(101);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("unit_cell_volume");
    in.cell(r);
    rs.push_back(r);
  }
  // Angles go in as floats here, even when written as 90; the separate request after the list
  // covers int angles.
  auto cell = [](double a, double b, double c, double al, double be, double ga) {
    Request r("unit_cell_volume");
    r.f("a", a).f("b", b).f("c", c).f("alpha", al).f("beta", be).f("gamma", ga);
    return r;
  };
  // From here on, the requests have a bad edge or a bad angle. The second one has both a negative
  // edge and a zero angle, so its message shows which check runs first.
  rs.push_back(cell(0.0, 6e-10, 7e-10, 90, 90, 90));
  rs.push_back(cell(5e-10, -6e-10, 7e-10, 0, 90, 90));
  rs.push_back(cell(5e-10, 6e-10, kNaN, 90, 90, 90));
  rs.push_back(cell(5e-10, kInf, 7e-10, 90, 90, 90));
  rs.push_back(cell(5e-10, 6e-10, 7e-10, 0, 90, 90));
  rs.push_back(cell(5e-10, 6e-10, 7e-10, 90, 90, 180));
  rs.push_back(cell(5e-10, 6e-10, 7e-10, kNaN, 90, 90));
  rs.push_back(cell(5e-10, 6e-10, 7e-10, 90, -kInf, 90));
  // These angles are each in range but cannot enclose a volume: 3 x 120 = 360 lies flat, 3 x 150 =
  // 450 is too much, 30 + 30 falls short of 90, and 60 + 60 = 120 is flat again.
  rs.push_back(cell(5e-10, 6e-10, 7e-10, 120, 120, 120));
  rs.push_back(cell(5e-10, 6e-10, 7e-10, 150, 150, 150));
  rs.push_back(cell(5e-10, 6e-10, 7e-10, 30, 30, 90));
  rs.push_back(cell(5e-10, 6e-10, 7e-10, 60, 60, 120));
  // Almost flat cells. With two right angles the volume factor is sin(gamma), about 1.75e-6 for
  // 179.9999 and 0.0001 degrees but 8.7e-7 for 179.99995, so both sides must draw the line between
  // cell and no cell at the same place.
  rs.push_back(cell(5e-10, 6e-10, 7e-10, 90, 90, 179.9999));
  rs.push_back(cell(5e-10, 6e-10, 7e-10, 90, 90, 179.99995));
  rs.push_back(cell(5e-10, 6e-10, 7e-10, 90, 90, 0.0001));
  Request ints("unit_cell_volume");
  // A beta of 180 given as an int, so that a refusal is also compared when the offending angle is
  // not a float.
  ints.f("a", 5e-10).f("b", 6e-10).f("c", 7e-10).i("alpha", 90).i("beta", 180).i("gamma", 90);
  rs.push_back(ints);
  const Tally t = expect_same_as_reference(rs);
  // Lower bounds rather than exact counts, because a random general cell may come out too flat.
  // The agreement itself is checked inside the call above.
  EXPECT_GE(t.computed, 380);
  EXPECT_GE(t.rejected, 12);
}

TEST(CrystalReference, HcpCellDensity) {
  Inputs in(102);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("hcp_cell_density");
    const double a = in.length();
    // In one request of five, c/a is sqrt(8/3) = 1.63299..., the ideal ratio for close-packed
    // spheres; otherwise c is drawn independently of a.
    r.f("a", a).f("c", in.chance(0.2) ? a * 1.632993161855452 : in.length()).f("A", in.molar_mass());
    rs.push_back(r);
  }
  const std::array<std::array<double, 3>, 6> bad = {{
      {0.0, 5e-10, 0.02},
      {3e-10, -5e-10, 0.02},
      {3e-10, 5e-10, 0.0},
      {3e-10, 5e-10, kInf},
      {kNaN, 5e-10, 0.02},
      {0.0, 0.0, 0.0},
  }};
  // Five rows break one input each. The last breaks all three, so its message depends on the order
  // of the checks.
  for (const auto& b : bad) {
    Request r("hcp_cell_density");
    r.f("a", b[0]).f("c", b[1]).f("A", b[2]);
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  // Exact counts work here: the random inputs are positive and finite, so none of the 300 may be
  // refused, and each of the six bad rows must be.
  EXPECT_EQ(t.computed, 300);
  EXPECT_EQ(t.rejected, 6);
}

TEST(CrystalReference, CubicLatticeParameter) {
  Inputs in(103);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("cubic_lattice_parameter");
    r.s("structure", in.pick(kCubic)).f("R", in.length());
    rs.push_back(r);
  }
  // Zero, negative, NaN and infinite radii must be refused in words, and with a valid structure
  // the radius is the sole fault.
  for (double R : {0.0, -1e-10, kNaN, kInf}) {
    Request r("cubic_lattice_parameter");
    r.s("structure", "FCC").f("R", R);
    rs.push_back(r);
  }
  // The body itself knows HCP (a = 2R); an unknown key fails at the lookup.
  Request hcp("cubic_lattice_parameter");
  hcp.s("structure", "HCP").f("R", 1.6e-10);
  rs.push_back(hcp);
  Request bct("cubic_lattice_parameter");
  bct.s("structure", "BCT").f("R", 1.6e-10);
  rs.push_back(bct);
  const Tally t = expect_same_as_reference(rs);
  // 300 random requests plus HCP are computed. The unknown BCT counts as failed, not rejected,
  // because the error comes from the table lookup and not from a check with its own wording.
  EXPECT_EQ(t.computed, 301);
  EXPECT_EQ(t.rejected, 4);
  EXPECT_EQ(t.failed, 1);
}

TEST(CrystalReference, TheoreticalDensity) {
  Inputs in(104);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("theoretical_density");
    r.s("structure", in.pick(kStructures)).f("A", in.molar_mass()).f("R", in.length());
    rs.push_back(r);
  }
  const std::array<std::array<double, 2>, 5> bad = {{{0.0, 1.28e-10}, {0.06, 0.0}, {-0.06, -1e-10}, {kNaN, 1e-10}, {0.06, kInf}}};
  // Rows are (A, R). The third breaks both, which fixes the order in which the two are checked.
  for (const auto& b : bad) {
    Request r("theoretical_density");
    r.s("structure", "BCC").f("A", b[0]).f("R", b[1]);
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_EQ(t.computed, 400);
  EXPECT_EQ(t.rejected, 5);
}

TEST(CrystalReference, LatticeParameterFromDensity) {
  Inputs in(105);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("lattice_parameter_from_density");
    // The structure list includes HCP, unlike the one for the cubic lattice parameter, so both
    // hexagonal and cubic geometry are covered.
    r.s("structure", in.pick(kStructures)).f("rho", in.density()).f("A", in.molar_mass());
    rs.push_back(r);
  }
  const std::array<std::array<double, 2>, 5> bad = {{{0.0, 0.06}, {8960.0, 0.0}, {-1.0, -1.0}, {kInf, 0.06}, {8960.0, kNaN}}};
  // Rows are (rho, A), again with one row, (-1, -1), that breaks both inputs.
  for (const auto& b : bad) {
    Request r("lattice_parameter_from_density");
    r.s("structure", "HCP").f("rho", b[0]).f("A", b[1]);
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_EQ(t.computed, 400);
  EXPECT_EQ(t.rejected, 5);
}

TEST(CrystalReference, AtomicPackingFactorAndSpaceGroup) {
  std::vector<Request> rs;
  // The valid inputs form a short list, so this test goes through it in full and needs no random
  // draws.
  for (const char* s : kStructures) {
    Request r("atomic_packing_factor");
    r.s("structure", s);
    rs.push_back(r);
  }
  for (const char* s : {"SC", "BCC", "FCC", "HCP", "diamond", "rocksalt", "CsCl", "zincblende", "fluorite"}) {
    Request r("space_group");
    r.s("structure", s);
    rs.push_back(r);
  }
  // Only the exact keys are in the tables.
  Request lower("atomic_packing_factor");
  lower.s("structure", "hcp");
  rs.push_back(lower);
  Request unknown("space_group");
  unknown.s("structure", "quasicrystal");
  rs.push_back(unknown);
  const Tally t = expect_same_as_reference(rs);
  // Five packing factors and nine space groups make 14; the two unknown keys fail at the lookup.
  EXPECT_EQ(t.computed, 14);
  EXPECT_EQ(t.failed, 2);
}

TEST(CrystalReference, PolymorphicVolumeChange) {
  Inputs in(107);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("polymorphic_volume_change");
    const double R = in.length();
    // One pair in five has equal radii; in the others R_fcc stays within 10 percent of R_bcc.
    r.f("R_bcc", R).f("R_fcc", in.chance(0.2) ? R : R * in.uniform(0.9, 1.1));
    rs.push_back(r);
  }
  for (const auto& b : std::array<std::array<double, 2>, 4>{{{0.0, 1e-10}, {1e-10, -1e-10}, {kNaN, 1e-10}, {1e-10, kInf}}}) {
    Request r("polymorphic_volume_change");
    r.f("R_bcc", b[0]).f("R_fcc", b[1]);
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_EQ(t.computed, 300);
  EXPECT_EQ(t.rejected, 4);
}

TEST(CrystalReference, CeramicDensity) {
  Inputs in(108);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("ceramic_density");
    r.s("prototype", in.pick(kPrototypes)).f("rc", in.length()).f("ra", in.length());
    r.f("Ac", in.molar_mass()).f("Aa", in.molar_mass());
    rs.push_back(r);
  }
  const std::array<std::array<double, 4>, 5> bad = {
      {{0.0, 1.81e-10, 0.023, 0.035}, {1.02e-10, kNaN, 0.023, 0.035}, {1.02e-10, 1.81e-10, 0.0, 0.035},
       {1.02e-10, 1.81e-10, 0.023, -kInf}, {0.0, 1.81e-10, 0.0, 0.035}}};
  // Rows are (rc, ra, Ac, Aa). The last has a zero radius and a zero mass; ceramic_density checks
  // the radii first, so the refusal must name them.
  for (const auto& b : bad) {
    Request r("ceramic_density");
    r.s("prototype", "fluorite").f("rc", b[0]).f("ra", b[1]).f("Ac", b[2]).f("Aa", b[3]);
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_EQ(t.computed, 400);
  EXPECT_EQ(t.rejected, 5);
}

TEST(CrystalReference, RadiusRatioCoordination) {
  Inputs in(109);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("radius_ratio_coordination");
    const double ra = in.length();
    // The ratio runs from 0.01 to 1.05, so about one draw in twenty has a cation larger than the
    // anion.
    r.f("rc", ra * in.uniform(0.01, 1.05)).f("ra", ra);
    rs.push_back(r);
  }
  // The critical ratios themselves, and the doubles on either side of them.
  for (double limit : {0.15470053837925168, 0.22474487139158894, 0.41421356237309515, 0.7320508075688772}) {
    // With ra = 1.0 the division is exact, so the ratio is rc to the last bit. The three values
    // sit just below, on and just above the limit, where < in place of <= would change the answer.
    for (double rc : {std::nextafter(limit, 0.0), limit, std::nextafter(limit, 1.0)}) {
      Request r("radius_ratio_coordination");
      r.f("rc", rc).f("ra", 1.0);
      rs.push_back(r);
    }
  }
  // Equal radii and a cation twice the anion's size come first, then a zero, a NaN and a negative
  // radius.
  for (const auto& b : std::array<std::array<double, 2>, 5>{{{1e-10, 1e-10}, {2e-10, 1e-10}, {0.0, 1e-10}, {1e-10, kNaN}, {-1e-10, 1e-10}}}) {
    Request r("radius_ratio_coordination");
    r.f("rc", b[0]).f("ra", b[1]);
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 380);
  EXPECT_GE(t.rejected, 5);
}

// The indices of the density capabilities: ints in -6..6, sometimes given as whole floats.
void add_indices(Inputs& in, Request& r, const std::array<const char*, 3>& names) {
  const std::array<int64_t, 3> t = in.indices();
  // One choice covers the whole triple, so a request has three ints or three whole floats, never a
  // mix.
  const bool as_floats = in.chance(0.1);
  for (int j = 0; j < 3; ++j) {
    if (as_floats) {
      r.f(names[j], static_cast<double>(t[j]));
    } else {
      r.i(names[j], t[j]);
    }
  }
}

// Refusals shared by the two density capabilities: a bad lattice parameter, zero
// indices, an index with a fraction, a NaN index; an infinite index is a failure.
void add_density_refusals(std::vector<Request>& rs, const char* key, const std::array<const char*, 3>& names) {
  // The lattice parameter comes first in the argument list but last in the request. The structure
  // is always valid, so it never causes the refusal.
  auto req = [&](double a, double x, double y, double z) {
    Request r(key);
    r.s("structure", "FCC").f(names[0], x).f(names[1], y).f(names[2], z).f("a", a);
    rs.push_back(r);
  };
  req(0.0, 1, 1, 1);
  // Both the lattice parameter and the indices are bad, which shows the check that comes first.
  req(-4e-10, 0, 0, 0);
  req(kNaN, 1, 0, 0);
  req(4e-10, 0, 0, 0);
  // Negative zero equals zero, so this triple must count as all zero as well.
  req(4e-10, 0.0, -0.0, 0.0);
  req(4e-10, 1, 2.5, 0);
  // Cutting 0.5 down to an int would make the triple all zero and give a different message, so the
  // fraction has to be noticed first.
  req(4e-10, 0, 0.5, 0);
  req(4e-10, kNaN, 1, 1);
  req(4e-10, 1, kInf, 1);
}

TEST(CrystalReference, PlanarDensity) {
  Inputs in(111);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("planar_density");
    r.s("structure", in.pick(kDensityStructures));
    add_indices(in, r, {"h", "k", "l"});
    r.f("a", in.length());
    rs.push_back(r);
  }
  // Nine requests are added, matching the rejected count below.
  add_density_refusals(rs, "planar_density", {"h", "k", "l"});
  const Tally t = expect_same_as_reference(rs);
  EXPECT_EQ(t.computed, 400);
  // The infinite index is among the nine: it has to end as a refusal, and no request may end as
  // failed.
  EXPECT_EQ(t.rejected, 9);
  EXPECT_EQ(t.failed, 0);
}

TEST(CrystalReference, LinearDensity) {
  Inputs in(112);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("linear_density");
    r.s("structure", in.pick(kDensityStructures));
    add_indices(in, r, {"u", "v", "w"});
    r.f("a", in.length());
    rs.push_back(r);
  }
  // The same nine bad requests as for planes, under the direction's index names, so the two
  // capabilities are held to the same refusals.
  add_density_refusals(rs, "linear_density", {"u", "v", "w"});
  const Tally t = expect_same_as_reference(rs);
  EXPECT_EQ(t.computed, 400);
  EXPECT_EQ(t.rejected, 9);
  EXPECT_EQ(t.failed, 0);
}

// Refusals of the general-cell angle capabilities: the cell first, then each index group.
void add_angle_refusals(std::vector<Request>& rs, const char* key, const std::array<const char*, 6>& names) {
  // The cell is in the order a, b, c, alpha, beta, gamma, and the indices follow the order of
  // names. Indices go in as floats, so fractions and NaN can be passed.
  auto req = [&](std::array<double, 6> cell, std::array<double, 6> idx) {
    Request r(key);
    r.f("a", cell[0]).f("b", cell[1]).f("c", cell[2]).f("alpha", cell[3]).f("beta", cell[4]).f("gamma", cell[5]);
    for (int j = 0; j < 6; ++j) r.f(names[j], idx[j]);
    rs.push_back(r);
  };
  const std::array<double, 6> cubic = {4e-10, 4e-10, 4e-10, 90, 90, 90};
  // Valid on its own: (1 1 1) against (1 1 -1), whose cosine in this cell is 1/3, about 70.5
  // degrees. Requests that use it can fail on the cell alone.
  const std::array<double, 6> ok = {1, 1, 1, 1, 1, -1};
  // A zero edge together with two zero triples: the message must be about the cell.
  req({0.0, 4e-10, 4e-10, 90, 90, 90}, {0, 0, 0, 0, 0, 0});
  req({4e-10, 4e-10, 4e-10, 90, 90, 180}, ok);
  req({4e-10, 4e-10, 4e-10, 120, 120, 120}, ok);
  req({4e-10, 4e-10, 4e-10, 30, 30, 90}, ok);
  req(cubic, {0, 0, 0, 1, 1, 1});
  req(cubic, {1, 1, 1, 0, 0, 0});
  // Both triples are zero here, while the two requests above have one zero triple each, so the
  // message tells which group is looked at first.
  req(cubic, {0, 0, 0, 0, 0, 0});
  req(cubic, {1, 0.5, 1, 1, 1, 1});
  req(cubic, {1, 1, 1, 1, 1, 1.25});
  req(cubic, {1, 1, 1, kNaN, 1, 1});
  // Edges so small that the metric's determinant underflows.
  req({1e-54, 1e-54, 1e-54, 90, 90, 90}, ok);
  // The determinant goes as the sixth power of the edge. (1e-54)^6 = 1e-324 rounds to 0, while
  // (2e-54)^6 = 6.4e-323 is still a nonzero subnormal, so these two requests lie on either side of
  // the underflow.
  req({2e-54, 2e-54, 2e-54, 90, 90, 90}, ok);
}

TEST(CrystalReference, AngleBetweenPlanes) {
  Inputs in(113);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("angle_between_planes");
    in.cell(r);
    in.index_pair(r, kPlaneNames);
    rs.push_back(r);
  }
  add_angle_refusals(rs, "angle_between_planes", kPlaneNames);
  const Tally t = expect_same_as_reference(rs);
  // Bounds again, since a random cell can be nearly flat. The helper adds twelve requests, and the
  // floor of ten leaves room for the two with tiny edges.
  EXPECT_GE(t.computed, 380);
  EXPECT_GE(t.rejected, 10);
}

TEST(CrystalReference, AngleBetweenDirections) {
  Inputs in(114);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("angle_between_directions");
    in.cell(r);
    in.index_pair(r, kDirectionNames);
    rs.push_back(r);
  }
  // The same bad cells and index groups as for planes. Directions use the metric and planes its
  // reciprocal, so the tiny edges can act differently in the two tests.
  add_angle_refusals(rs, "angle_between_directions", kDirectionNames);
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 380);
  EXPECT_GE(t.rejected, 10);
}

TEST(CrystalReference, AngleBetweenDirectionsCubic) {
  Inputs in(115);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("angle_between_directions_cubic");
    // No cell is drawn: this capability takes six indices and nothing else, so no random request
    // can be refused for its geometry.
    in.index_pair(r, kDirectionNames);
    rs.push_back(r);
  }
  for (const auto& idx : std::array<std::array<double, 6>, 5>{
           {{0, 0, 0, 1, 1, 1}, {1, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {1, 1, 0.5, 1, 1, 1}, {1, 1, 1, kInf, 1, 1}}}) {
    Request r("angle_between_directions_cubic");
    for (int j = 0; j < 6; ++j) r.f(kDirectionNames[j], idx[j]);
    rs.push_back(r);
  }
  // Whole floats mix with the int metric.
  Request floats("angle_between_directions_cubic");
  // The first direction is in floats and the second in ints. The dot product is -3 + 4 + 3 = 4 and
  // both squared lengths are 14, so the cosine is 4/14, about 73.4 degrees.
  floats.f("u1", 1.0).f("v1", 2.0).f("w1", 3.0).i("u2", -3).i("v2", 2).i("w2", 1);
  rs.push_back(floats);
  const Tally t = expect_same_as_reference(rs);
  // The 400 random pairs and the mixed one are computed; the five bad rows, infinity included, are
  // refused.
  EXPECT_EQ(t.computed, 401);
  EXPECT_EQ(t.rejected, 5);
  EXPECT_EQ(t.failed, 0);
}

// An intercept as a user might type it: a whole number, a fraction, a decimal, or a
// word for no intercept in any case and spacing.
std::string intercept_text(Inputs& in) {
  // One draw picks the form: 25 percent whole numbers, 30 percent fractions, 20 percent decimals
  // and 25 percent words.
  const double u = in.uniform(0.0, 1.0);
  // One number in five is negative. The sign is drawn for words too but not used there, since the
  // list has its own signed entries.
  const int64_t sign = in.chance(0.2) ? -1 : 1;
  if (u < 0.25) {
    const int64_t n = in.integer(1, 6) * sign;
    return std::to_string(n);
  }
  if (u < 0.55) {
    // Fractions are not reduced, so texts such as 4/6 or 6/1 occur.
    const std::string text = std::to_string(in.integer(1, 6) * sign) + "/" + std::to_string(in.integer(1, 6));
    // One fraction in five is spaced out around the slash and at both ends: "-3/4" becomes " -3 /
    // 4 ".
    return in.chance(0.2) ? " " + text.substr(0, text.find('/')) + " / " + text.substr(text.find('/') + 1) + " " : text;
  }
  if (u < 0.75) {
    static constexpr std::array<const char*, 10> decimals = {"0.5",  "0.25", "1.5", "2.5",  "0.75",
                                                             "1e-2", "2E1",  ".5",  "3.0", "0.125"};
    // The sign goes in front of the text as it stands, giving forms such as "-.5" and "-2E1".
    return (sign < 0 ? "-" : "") + std::string(in.pick(decimals));
  }
  static constexpr std::array<const char*, 12> words = {"inf",      "INF",  " Infinity ", "\u221e",   "+inf", "-inf",
                                                        "parallel", "Parallel", "In f",   "- inf", "+ INF", "infinity"};
  // Spellings vary in case, outer and inner spaces and sign, and include the infinity symbol. Each
  // has to be read as an axis the plane never meets, whose index is 0.
  return in.pick(words);
}

TEST(CrystalReference, MillerIndicesFromIntercepts) {
  Inputs in(116);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("miller_indices_from_intercepts");
    r.s("x", intercept_text(in)).s("y", intercept_text(in)).s("z", intercept_text(in));
    rs.push_back(r);
  }
  // Texts at the edges of the Fraction reading, which is stricter than CPython's.
  const std::array<std::array<const char*, 3>, 30> odd = {{
      {"0", "1", "1"},        {"0.0", "1", "1"},     {"0/5", "1", "1"},      {"abc", "1", "1"},
      {"1/0", "1", "1"},      {"0", "abc", "1"},     {"inf", "parallel", "-inf"}, {"1", "+\u221e", "1"},
      {"1", "1", "1/-2"},     {"1", "1.5/2", "1"},   {"nan", "1", "1"},      {"1", "", "1"},
      {"1_0", "1", "1"},      {"1.", "+2", "2e0"},   {"-1/2", "-1/3", "-1"}, {"1e30", "1", "inf"},
      {"1/1000000000007", "3", "inf"}, {"\t2\n", "1", "inf"},
      {"1_000", "1", "1"},    {"1", "1e", "1"},      {"1", "1", "1e+"},      {"--1", "1", "1"},
      {"1.5e3", "2.5E-3", "inf"}, {"+0/5", "1", "1"}, {"1/2/3", "1", "1"},   {"\u00a02", "1", "inf"},
      {"1", "1e100001", "1"}, {"1e-100001", "1", "1"}, {"1.5e100000", "1", "inf"}, {"+7.", "-.5", "inf"},
  }};
  // Some rows have two faults, such as "0" before "abc", to show which is reported. Others are
  // valid but extreme: 1/1000000000007, 3 and inf have the reciprocals 1000000000007, 1/3 and 0,
  // which times 3 give 3000000000021, 1 and 0.
  for (const auto& o : odd) {
    Request r("miller_indices_from_intercepts");
    r.s("x", o[0]).s("y", o[1]).s("z", o[2]);
    rs.push_back(r);
  }
  // Readings past the limits: an exponent beyond 100000, an index too long to write. (The
  // reference reads digits with CPython's int(), which has a digit limit the runtime's
  // Fraction reading does not, so no intercept here is written with more than 4300.)
  for (const char* x : {"1 E 100001", "-1e-100001", "1e99999", "1e-5000"}) {
    // The first two texts exceed the exponent limit. The last two are within it but lead to long
    // indices: 1e-5000 has the reciprocal 10^5000, a number of 5001 digits.
    Request r("miller_indices_from_intercepts");
    r.s("x", x).s("y", "1").s("z", "1");
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  // Three words in one request leave no plane to index. That happens with a chance of 1/4^3 =
  // 1/64, about six times in 400, so the count of computed answers is not fixed.
  EXPECT_GE(t.computed, 350);
  EXPECT_GE(t.rejected, 8);
}

TEST(CrystalReference, MillerBravaisToThreeIndex) {
  Inputs in(117);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("miller_bravais_to_three_index");
    const int64_t u = in.integer(-6, 6);
    const int64_t v = in.integer(-6, 6);
    // The third index is redundant and must equal -(u + v). In 15 percent of requests it is drawn
    // freely, and since one value in 25 fits by chance, about 58 of the 400 break the rule.
    const int64_t t = in.chance(0.85) ? -(u + v) : in.integer(-12, 12);
    r.i("u", u).i("v", v).i("t", t).i("w", in.integer(-6, 6));
    rs.push_back(r);
  }
  // In order: all zero, a sum that is not zero (1 + 1 + 1), a fraction, a valid direction in whole
  // floats, and NaN.
  for (const auto& b : std::array<std::array<double, 4>, 5>{
           {{0, 0, 0, 0}, {1, 1, 1, 0}, {2, -1, -1, 0.5}, {2.0, -1.0, -1.0, 1.0}, {kNaN, 0, 0, 0}}}) {
    Request r("miller_bravais_to_three_index");
    r.f("u", b[0]).f("v", b[1]).f("t", b[2]).f("w", b[3]);
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  // The floors lie well below the expected numbers, roughly 340 computed and 60 rejected, because
  // the broken third indices are random.
  EXPECT_GE(t.computed, 300);
  EXPECT_GE(t.rejected, 30);
}

TEST(CrystalReference, MillerBravaisDirection) {
  Inputs in(118);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("miller_bravais_direction");
    const std::array<int64_t, 3> t = in.indices();
    r.i("U", t[0]).i("V", t[1]).i("W", t[2]);
    rs.push_back(r);
  }
  // The third row is valid, with its ints written as whole floats. It is the extra one in the 301
  // computed below; the other three rows are refused, the infinite index among them.
  for (const auto& b : std::array<std::array<double, 3>, 4>{{{0, 0, 0}, {1, 0.5, 0}, {2.0, 1.0, 1.0}, {1, 1, kInf}}}) {
    Request r("miller_bravais_direction");
    r.f("U", b[0]).f("V", b[1]).f("W", b[2]);
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_EQ(t.computed, 301);
  EXPECT_EQ(t.rejected, 3);
  EXPECT_EQ(t.failed, 0);
}

// The float inputs of the capabilities that take them, by key (the text inputs first).
struct FloatCapability {
  const char* key;
  // Each pair is an input name and its fixed text, while the names in numbers are filled with a
  // fresh value for every request.
  std::vector<std::pair<const char*, const char*>> texts;
  std::vector<const char*> numbers;
};

const std::vector<FloatCapability>& float_capabilities() {
  static const std::vector<FloatCapability> all = {
      {"unit_cell_volume", {}, {"a", "b", "c"}},
      {"hcp_cell_density", {}, {"a", "c", "A"}},
      {"cubic_lattice_parameter", {{"structure", "diamond"}}, {"R"}},
      {"theoretical_density", {{"structure", "HCP"}}, {"A", "R"}},
      {"theoretical_density", {{"structure", "BCC"}}, {"A", "R"}},
      {"lattice_parameter_from_density", {{"structure", "HCP"}}, {"rho", "A"}},
      {"lattice_parameter_from_density", {{"structure", "FCC"}}, {"rho", "A"}},
      {"polymorphic_volume_change", {}, {"R_bcc", "R_fcc"}},
      {"ceramic_density", {{"prototype", "CsCl"}}, {"rc", "ra", "Ac", "Aa"}},
      {"radius_ratio_coordination", {}, {"rc", "ra"}},
      {"planar_density", {{"structure", "BCC"}}, {"a"}},
      {"linear_density", {{"structure", "FCC"}}, {"a"}},
  };
  // Built once and returned by reference. Two capabilities appear twice, with HCP and with a cubic
  // structure, so both kinds of geometry meet the unusual numbers.
  return all;
}

// The fixed inputs that complete a request of these capabilities.
void complete(Request& r) {
  // These angles form a proper cell (their sum is 275, and each is below the sum of the other
  // two), so a refusal can only come from the edges. Keys not named here are left unchanged.
  if (r.key() == "unit_cell_volume") r.f("alpha", 80.0).f("beta", 95.0).f("gamma", 100.0);
  if (r.key() == "planar_density") r.i("h", 1).i("k", 1).i("l", 0);
  if (r.key() == "linear_density") r.i("u", 1).i("v", 1).i("w", 0);
}

// Magnitudes far outside the realistic ranges: overflow to infinity or an overflowing
// power, underflow to zero and a division by it, subnormal results. Each is an answer or a
// refusal in words, never a failure.
TEST(CrystalReference, ExtremeMagnitudes) {
  Inputs in(120);
  // The values are chosen for their powers: 1e110 cubed is 1e330, past the largest double, and
  // 1e-110 cubed is 1e-330, which becomes 0. The first entry is already subnormal.
  const std::array<double, 10> magnitudes = {4e-320, 1e-200, 1e-110, 1e-30, 0.5, 3.0, 1e30, 1e110, 1e200, 1.7e308};
  std::vector<Request> rs;
  for (const FloatCapability& cap : float_capabilities()) {
    for (int n = 0; n < 40; ++n) {
      Request r(cap.key);
      for (const auto& [name, text] : cap.texts) r.s(name, text);
      // The factor varies the digits. It can also turn the largest magnitude into infinity:
      // 1.7e308 times anything above about 1.058 overflows, so infinite inputs occur as well.
      for (const char* name : cap.numbers) r.f(name, in.pick(magnitudes) * in.uniform(1.0, 2.0));
      complete(r);
      rs.push_back(r);
    }
  }
  // Outputs a step past a float's range would show as 0: both sides refuse them alike.
  Request tiny_edge("unit_cell_volume");
  // The product of the edges is about 4e-339, far below the smallest subnormal double.
  tiny_edge.f("a", 1e-320).f("b", 6e-10).f("c", 7e-10);
  complete(tiny_edge);
  rs.push_back(tiny_edge);
  Request dense("lattice_parameter_from_density");
  // The cube of the edge would be 4 x 0.06355 / (1e308 x 6.022e23), about 4e-333, too small for a
  // double.
  dense.s("structure", "FCC").f("rho", 1e308).f("A", 0.06355);
  rs.push_back(dense);
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GT(t.computed, 0);
  EXPECT_GT(t.rejected, 0);
  // The main rule of this test: overflow and division by an underflowed zero must be turned into
  // refusals in words, never passed on as raw errors.
  EXPECT_EQ(t.failed, 0);
}

// Ints and bools where the package declares floats: called directly, the bodies compute
// with them as Python would (int products stay exact, true division gives floats).
TEST(CrystalReference, IntAndBoolInputs) {
  Inputs in(121);
  std::vector<Request> rs;
  for (const FloatCapability& cap : float_capabilities()) {
    for (int n = 0; n < 20; ++n) {
      Request r(cap.key);
      for (const auto& [name, text] : cap.texts) r.s(name, text);
      for (const char* name : cap.numbers) {
        const double u = in.uniform(0.0, 1.0);
        // 40 percent are ints from 1 to 9, 10 percent ints from -2 to 0, 10 percent bools and 40
        // percent floats. Within one request the kinds mix, so int and float arithmetic meet in
        // the same formula.
        if (u < 0.4) {
          r.i(name, in.integer(1, 9));
        } else if (u < 0.5) {
          r.i(name, in.integer(-2, 0));
        } else if (u < 0.6) {
          // Python computes with True as 1 and False as 0, so a false value acts as a zero input.
          r.b(name, in.chance(0.7));
        } else {
          r.f(name, in.uniform(0.1, 9.0));
        }
      }
      complete(r);
      rs.push_back(r);
    }
  }
  const Tally t = expect_same_as_reference(rs);
  // 12 entries with 20 requests each make 240. How many contain a zero or negative value depends
  // on the draws, hence the low floors.
  EXPECT_GT(t.computed, 100);
  EXPECT_GT(t.rejected, 10);
}

// A routine's result in the reference's encoding: the value with its kind, or the error.
std::string encode(const zy::py::PyValue& v) {
  // Bools have their own letter, because True and 1 are equal in Python and the tag alone shows
  // that the kind differs.
  if (v.is_bool()) return v.bool_value() ? "bTrue" : "bFalse";
  if (v.is_small_int()) return "i" + std::to_string(v.int_value());
  if (v.is_big_int()) return "i" + v.bigint().get_str();
  // The bits in hex make the comparison exact: 0.0 and -0.0 differ, and so do neighbouring
  // doubles.
  if (v.is_float()) return "f" + hex_bits(v.float_value());
  if (v.is_list()) {
    std::string text = "[";
    // The text starts as "[", so its size is above 1 from the second item on, and the comma is
    // written there. Nested lists, such as the rows of a metric, go through the same call.
    for (const auto& item : v.list().items) text += (text.size() > 1 ? "," : "") + encode(item);
    return text + "]";
  }
  return "?";
}

// Adds exactly one field to results, for a value or an error, so the columns stay aligned with the
// reference's line. The value is returned for the next routine, or nullopt after an error.
std::optional<zy::py::PyValue> attempt(std::vector<std::string>& results, const zy::py::PyResult& r) {
  if (r.ok()) {
    results.push_back(encode(*r));
    return *r;
  }
  switch (r.error().kind) {
    // Only a value error is compared with its message; for the other kinds the type of the error
    // is enough.
    case PyErrorKind::Value: results.push_back("EValue:" + r.error().message); break;
    case PyErrorKind::ZeroDivision: results.push_back("EZeroDivision"); break;
    case PyErrorKind::Overflow: results.push_back("EOverflow"); break;
    default: results.push_back("E?"); break;
  }
  return std::nullopt;
}

std::string join_tabs(const std::vector<std::string>& parts) {
  std::string line;
  // The tab depends on the line being non-empty, so the first part must not be an empty string.
  // The fields written by attempt never are.
  for (const auto& p : parts) line += (line.empty() ? "" : "\t") + p;
  return line;
}

// The finishing to 12 significant digits hides most last-bit differences of the angle
// and cell capabilities, so the routines under them are held to the reference unfinished.
TEST(CrystalReference, LatticeRoutinesUnfinished) {
  using zy::py::PyValue;
  Inputs in(119);
  std::vector<Request> rs;
  std::vector<std::string> want_lines;
  struct Case {
    // Holds a, b, c, alpha, beta, gamma, in the argument order of validate_cell and cell_metric.
    std::array<PyValue, 6> cell;
    PyValue u, v, structure, edge;
  };
  std::vector<Case> cases;
  // Keeps the int or float kind of the input. A value that is neither makes std::get throw, so
  // text inputs such as the structure must not go through here.
  auto value_of = [](const zy::eng::CoercedValue& c) {
    if (const auto* f = std::get_if<zy::eng::coerced::Float>(&c)) return PyValue::from_double(f->value);
    return PyValue::from_int(std::get<zy::eng::coerced::Int>(c).value);
  };
  for (int n = 0; n < 1500; ++n) {
    // This key is no capability: the request serves to send inputs to the script, while the C++
    // routines are called directly below.
    Request r("@lattice");
    if (in.chance(0.1)) {
      // Angles that no cell has, or far outside (0, 180): the metric is built anyway.
      r.f("a", in.length()).f("b", in.length()).f("c", in.length());
      for (const char* name : {"alpha", "beta", "gamma"}) {
        if (in.chance(0.5)) {
          // Multiples of 90 from -720 to 720, as ints. At 180, for example, the sine is 0 and the
          // cosine -1, so the metric can be singular.
          r.i(name, in.integer(-8, 8) * 90);
        } else {
          r.f(name, in.uniform(-720.0, 720.0));
        }
      }
    } else {
      in.cell(r);
    }
    // In these names the letter stands for the triple and the digit for the component, the reverse
    // of kDirectionNames.
    in.index_pair(r, {"u1", "u2", "u3", "v1", "v2", "v3"});
    r.s("structure", in.pick(kStructures));
    // Half of the edges are realistic lengths in metres and half lie between 1 and 5, where the
    // cube is not tiny.
    r.f("edge", in.chance(0.5) ? in.length() : in.uniform(1.0, 5.0));
    // The arguments are read back from the request, so both sides start from the same values and
    // kinds.
    const InputMap& m = r.inputs();
    Case c{{value_of(m.at("a")), value_of(m.at("b")), value_of(m.at("c")), value_of(m.at("alpha")),
            value_of(m.at("beta")), value_of(m.at("gamma"))},
           zy::py::make_list({value_of(m.at("u1")), value_of(m.at("u2")), value_of(m.at("u3"))}),
           zy::py::make_list({value_of(m.at("v1")), value_of(m.at("v2")), value_of(m.at("v3"))}),
           zy::py::make_str(std::get<zy::eng::coerced::Text>(m.at("structure")).value),
           value_of(m.at("edge"))};
    cases.push_back(std::move(c));
    rs.push_back(r);
  }
  std::vector<std::string> lines;
  for (const Request& r : rs) lines.push_back(r.line());
  // All 1500 requests go to one Python process, which answers with one line for each.
  const std::vector<std::string> want = zy::testing::run_python_batch(reference_script(), lines);
  // Stops the test on a wrong count, because the loop below reads want at every index of cases.
  ASSERT_EQ(want.size(), rs.size());
  int mismatches = 0;
  for (size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    std::vector<std::string> got;
    // The outcome is recorded but not acted on: the metric is built even for a cell that was
    // refused.
    attempt(got, validate_cell(c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5]));
    const auto G = attempt(got, cell_metric(c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5]));
    // The metric must come out for any angles, impossible ones included. The test ends here
    // otherwise, since G is dereferenced in the next lines.
    ASSERT_TRUE(G.has_value());
    // This step may fail, for instance on a singular metric; Gs is then empty and the error itself
    // is the recorded field.
    const auto Gs = attempt(got, reciprocal_metric(*G));
    attempt(got, metric_dot(*G, c.u, c.v));
    attempt(got, angle_from_metric(*G, c.u, c.v));
    if (Gs) {
      attempt(got, metric_dot(*Gs, c.u, c.v));
      attempt(got, angle_from_metric(*Gs, c.u, c.v));
    } else {
      // Two placeholders for the two skipped results, so the line has eight fields in both cases
      // and the volume stays in the last one.
      got.insert(got.end(), {"-", "-"});
    }
    attempt(got, cell_volume(c.structure, c.edge));
    const std::string line = join_tabs(got);
    // The counter goes up only when the lines differ. The first ten differences are printed in
    // full, and the check after the loop covers the rest.
    if (line != want[n] && ++mismatches <= 10) {
      ADD_FAILURE() << "request " << rs[n].line() << "\n  runtime:   " << line << "\n  reference: " << want[n];
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace ms
