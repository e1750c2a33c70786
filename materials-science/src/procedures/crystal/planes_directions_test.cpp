/*
 * Pins the printed results and error texts of the density and angle functions for cubic and
 * general cells. The tables feed plain numbers through small wrappers and compare the whole
 * printed outcome, so a changed digit, key or message fails a row. The refusal tests also fix the
 * order of the input checks by passing several bad inputs at once. The last test hands finished
 * angles back to the check functions and expects zero deviation, a relative deviation or inf.
 */
#include "procedures/crystal/angle_between_directions.h"
#include "procedures/crystal/angle_between_directions_cubic.h"
#include "procedures/crystal/angle_between_planes.h"
#include "procedures/crystal/linear_density.h"
#include "procedures/crystal/planar_density.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "py/testing/values.h"

namespace ms {
namespace {

using namespace zy::py;
using namespace zy::py::testing;

// One row shape serves both density tables: i, j, k are plane indices in one and direction indices
// in the other. The lattice parameter a is in metres, and want is the full printed dict after
// rounding to 12 digits.
struct DensityCase {
  const char* structure;
  int64_t i, j, k;
  double a;
  const char* want;
};

// Covers planes with and without the halved spacing. FCC (1 1 1) keeps d = 4e-10 / sqrt3 =
// 2.309e-10, and 6.25e28 atoms per cubic metre times d gives 1.443e19, or 14.43 per square
// nanometre.
TEST(PlanarDensity, Table) {
  // The FCC (2 0 0) row must equal (1 0 0) because the triple is reduced first. Likewise (2 2 0)
  // becomes (1 1 0), whose spacing 2.828e-10 is halved to 1.414e-10, giving 8.84e18.
  const DensityCase cases[] = {
      {"FCC", 1, 0, 0, 4e-10, "dict:{'PD_per_nm2': 12.5, 'PD': 1.25e+19, 'PPF': 0.785398163397}"},
      {"FCC", 2, 0, 0, 4e-10, "dict:{'PD_per_nm2': 12.5, 'PD': 1.25e+19, 'PPF': 0.785398163397}"},
      {"FCC", 1, 1, 1, 4e-10, "dict:{'PD_per_nm2': 14.4337567297, 'PD': 1.44337567297e+19, 'PPF': 0.906899682117}"},
      {"FCC", -1, 1, 1, 4e-10, "dict:{'PD_per_nm2': 14.4337567297, 'PD': 1.44337567297e+19, 'PPF': 0.906899682117}"},
      {"FCC", 2, 2, 0, 4e-10, "dict:{'PD_per_nm2': 8.83883476483, 'PD': 8.83883476483e+18, 'PPF': 0.55536036727}"},
      {"BCC", 1, 1, 0, 2.866e-10, "dict:{'PD_per_nm2': 17.2172040168, 'PD': 1.72172040168e+19, 'PPF': 0.833040550905}"},
      {"BCC", 1, 0, 0, 2.866e-10, "dict:{'PD_per_nm2': 12.1744017134, 'PD': 1.21744017134e+19, 'PPF': 0.589048622548}"},
      {"SC", 1, 0, 0, 4e-10, "dict:{'PD_per_nm2': 6.25, 'PD': 6.25e+18, 'PPF': 0.785398163397}"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(show(planar_density(S(c.structure), I(c.i), I(c.j), I(c.k), F(c.a))), c.want)
        << c.structure << " (" << c.i << " " << c.j << " " << c.k << ")";
}

// Checks the repeat length along with the densities. FCC [1 1 0] has length 3.615e-10 * sqrt2 =
// 5.112e-10, halved to 2.556e-10, which is one atom diameter, hence LPF 1.0.
TEST(LinearDensity, Table) {
  // The halving depends on structure and parity together. FCC [1 1 1] has three odd indices and
  // BCC [1 1 0] has two, and neither is halved: their repeats stay at a sqrt3 = 0.626 nm and a
  // sqrt2 = 0.405 nm.
  const DensityCase cases[] = {
      {"FCC", 1, 1, 0, 3.615e-10,
       "dict:{'LD_per_nm': 3.91207071196, 'LD': 3912070711.96, 'repeat_nm': 0.255619101399, 'LPF': 1.0}"},
      {"FCC", 2, 2, 0, 3.615e-10,
       "dict:{'LD_per_nm': 3.91207071196, 'LD': 3912070711.96, 'repeat_nm': 0.255619101399, 'LPF': 1.0}"},
      {"FCC", 1, 1, 1, 3.615e-10,
       "dict:{'LD_per_nm': 1.59709618033, 'LD': 1597096180.33, 'repeat_nm': 0.626136366936, 'LPF': 0.408248290464}"},
      {"FCC", 1, 0, 0, 3.615e-10,
       "dict:{'LD_per_nm': 2.76625172891, 'LD': 2766251728.91, 'repeat_nm': 0.3615, 'LPF': 0.707106781187}"},
      {"BCC", 1, 1, 1, 2.866e-10,
       "dict:{'LD_per_nm': 4.02896210181, 'LD': 4028962101.81, 'repeat_nm': 0.248202880725, 'LPF': 1.0}"},
      {"BCC", -1, 1, 1, 2.866e-10,
       "dict:{'LD_per_nm': 4.02896210181, 'LD': 4028962101.81, 'repeat_nm': 0.248202880725, 'LPF': 1.0}"},
      {"BCC", 2, 2, 2, 2.866e-10,
       "dict:{'LD_per_nm': 4.02896210181, 'LD': 4028962101.81, 'repeat_nm': 0.248202880725, 'LPF': 1.0}"},
      {"BCC", 1, 1, 0, 2.866e-10,
       "dict:{'LD_per_nm': 2.46722533561, 'LD': 2467225335.61, 'repeat_nm': 0.405313606976, 'LPF': 0.612372435696}"},
      {"BCC", 1, 0, 0, 2.866e-10,
       "dict:{'LD_per_nm': 3.48918353105, 'LD': 3489183531.05, 'repeat_nm': 0.2866, 'LPF': 0.866025403784}"},
      {"SC", 1, 1, 1, 4e-10,
       "dict:{'LD_per_nm': 1.44337567297, 'LD': 1443375672.97, 'repeat_nm': 0.692820323028, 'LPF': 0.57735026919}"},
      // [2 0 0] in FCC reduces to [1 0 0], one odd index: not halved.
      {"FCC", 2, 0, 0, 3.615e-10,
       "dict:{'LD_per_nm': 2.76625172891, 'LD': 2766251728.91, 'repeat_nm': 0.3615, 'LPF': 0.707106781187}"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(show(linear_density(S(c.structure), I(c.i), I(c.j), I(c.k), F(c.a))), c.want)
        << c.structure << " [" << c.i << " " << c.j << " " << c.k << "]";
}

// Fixes which error wins when several inputs are bad: first the lattice parameter, then the
// indices. Callers see these texts, so rewording a message or swapping the checks breaks this
// test.
TEST(PlanarAndLinearDensity, Refusals) {
  const std::string positive = "Value(\"the lattice parameter must be a positive number\")";
  // The lattice parameter is looked at before the indices.
  EXPECT_EQ(show(planar_density(S("FCC"), I(0), I(0), I(0), F(0.0))), positive);
  EXPECT_EQ(show(linear_density(S("FCC"), I(0), I(0), I(0), F(-1e-10))), positive);
  // With a valid lattice parameter the zero triple is now what gets refused, and the message names
  // the kind of indices the caller passed.
  EXPECT_EQ(show(planar_density(S("FCC"), I(0), I(0), I(0), F(4e-10))),
            "Value(\"the Miller indices must not all be zero\")");
  EXPECT_EQ(show(linear_density(S("FCC"), I(0), I(0), I(0), F(3.615e-10))),
            "Value(\"the direction indices must not all be zero\")");
  // The fractional index sits in the second place here and in the first place in the direction
  // case below, so the check has to look beyond a single position.
  EXPECT_EQ(show(planar_density(S("FCC"), I(1), F(0.5), I(0), F(4e-10))),
            "Value(\"the Miller indices must be whole numbers\")");
  EXPECT_EQ(show(linear_density(S("BCC"), F(1.5), I(0), I(0), F(4e-10))),
            "Value(\"the direction indices must be whole numbers\")");
  // Outside the declared choices a direct call ends in the lookup's Key error.
  EXPECT_EQ(show(planar_density(S("HCP"), I(1), I(0), I(0), F(4e-10))), "Key(\"'HCP'\")");
  // The name matches neither BCC nor FCC, so no halving applies and the error arises only at the
  // factor table lookup, after the length is computed.
  EXPECT_EQ(show(linear_density(S("diamond"), I(1), I(0), I(0), F(4e-10))), "Key(\"'diamond'\")");
}

// The functions themselves set no upper limit that refuses an index of 5 or 7. Only success is
// asserted here, not the values.
TEST(PlanarAndLinearDensity, LargerIndicesComputeWhenCalledDirectly) {
  EXPECT_TRUE(planar_density(S("SC"), I(5), I(0), I(1), F(4e-10)).ok());
  EXPECT_TRUE(linear_density(S("SC"), I(7), I(0), I(1), F(4e-10)).ok());
}

// The result is stored rather than the arguments, so each call runs while the array is being
// built, before the comparing loop starts. The label in what is the only hint to the failing row.
struct AngleCase {
  const char* what;
  PyResult got;
  const char* want;
};

// Takes the three cell lengths, the three cell angles in degrees and then two plane triples. The
// indices are integers here, so fractional ones need a direct call.
PyResult planes(double a, double b, double c, double alpha, double beta, double gamma, int64_t h1, int64_t k1,
                int64_t l1, int64_t h2, int64_t k2, int64_t l2) {
  return angle_between_planes(F(a), F(b), F(c), F(alpha), F(beta), F(gamma), I(h1), I(k1), I(l1), I(h2), I(k2), I(l2));
}
// Same argument order as planes, but the triples are directions. Outside cubic cells the two
// differ: in the 3.2e-10 by 5.2e-10 hexagonal cell, (1 0 1) and (0 0 1) give 61.9 degrees as
// planes and 31.6 as directions.
PyResult directions(double a, double b, double c, double alpha, double beta, double gamma, int64_t u1, int64_t v1,
                    int64_t w1, int64_t u2, int64_t v2, int64_t w2) {
  return angle_between_directions(F(a), F(b), F(c), F(alpha), F(beta), F(gamma), I(u1), I(v1), I(w1), I(u2), I(v2),
                                  I(w2));
}
// Needs no cell, because the edge length cancels from the cosine. For [1 0 0] and [1 1 1] it is 1
// / sqrt3, or 54.7 degrees.
PyResult cubic(int64_t u1, int64_t v1, int64_t w1, int64_t u2, int64_t v2, int64_t w2) {
  return angle_between_directions_cubic(I(u1), I(v1), I(w1), I(u2), I(v2), I(w2));
}

// Parallel and antiparallel rows matter most: float rounding can push a cosine just past 1 or -1,
// where the arc cosine has no real value, yet exactly 0.0 and 180.0 are expected.
TEST(Angles, Table) {
  const AngleCase cases[] = {
      {"planes, cubic example", planes(4e-10, 4e-10, 4e-10, 90, 90, 90, 1, 1, 1, 1, 1, -1),
       "dict:{'angle_deg': 70.5287793655}"},
      {"planes, hexagonal template", planes(3.2e-10, 3.2e-10, 5.2e-10, 90, 90, 120, 1, 0, 1, 0, 0, 1),
       "dict:{'angle_deg': 61.9451190845}"},
      {"directions in the same cell", directions(3.2e-10, 3.2e-10, 5.2e-10, 90, 90, 120, 1, 0, 1, 0, 0, 1),
       "dict:{'angle_deg': 31.6075022462}"},
      {"directions, hexagonal example", directions(3e-10, 3e-10, 5e-10, 90, 90, 120, 1, 0, 0, 0, 1, 0),
       "dict:{'angle_deg': 120.0}"},
      {"directions, hexagonal template", directions(3e-10, 3e-10, 5e-10, 90, 90, 120, 1, 0, 0, 0, 0, 1),
       "dict:{'angle_deg': 90.0}"},
      {"cubic example", cubic(1, 0, 0, 1, 1, 1), "dict:{'angle_deg': 54.7356103172}"},
      {"cubic [100] [110]", cubic(1, 0, 0, 1, 1, 0), "dict:{'angle_deg': 45.0}"},
      {"cubic [100] [010]", cubic(1, 0, 0, 0, 1, 0), "dict:{'angle_deg': 90.0}"},
      {"cubic [123] [-321]", cubic(1, 2, 3, -3, 2, 1), "dict:{'angle_deg': 73.398450401}"},
      {"cubic parallel", cubic(1, 1, 1, 2, 2, 2), "dict:{'angle_deg': 0.0}"},
      {"cubic antiparallel", cubic(1, 1, 1, -1, -1, -1), "dict:{'angle_deg': 180.0}"},
      {"cubic bounds", cubic(6, -6, 6, -6, 6, -6), "dict:{'angle_deg': 180.0}"},
      {"hexagonal directions parallel", directions(3.2e-10, 3.2e-10, 5.2e-10, 90, 90, 120, 1, 1, 0, 2, 2, 0),
       "dict:{'angle_deg': 0.0}"},
      {"hexagonal directions antiparallel", directions(3.2e-10, 3.2e-10, 5.2e-10, 90, 90, 120, 1, 1, 0, -1, -1, 0),
       "dict:{'angle_deg': 180.0}"},
      {"hexagonal planes parallel", planes(3.2e-10, 3.2e-10, 5.2e-10, 90, 90, 120, 1, 1, 0, 2, 2, 0),
       "dict:{'angle_deg': 0.0}"},
      {"hexagonal planes antiparallel", planes(3.2e-10, 3.2e-10, 5.2e-10, 90, 90, 120, 1, 0, 1, -1, 0, -1),
       "dict:{'angle_deg': 180.0}"},
      // In a cubic cell the three capabilities agree.
      {"cubic cell planes", planes(5e-10, 5e-10, 5e-10, 90, 90, 90, 1, 0, 0, 1, 1, 1),
       "dict:{'angle_deg': 54.7356103172}"},
      {"cubic cell directions", directions(5e-10, 5e-10, 5e-10, 90, 90, 90, 1, 0, 0, 1, 1, 1),
       "dict:{'angle_deg': 54.7356103172}"},
      {"cubic cell planes 45", planes(5e-10, 5e-10, 5e-10, 90, 90, 90, 1, 0, 0, 1, 1, 0), "dict:{'angle_deg': 45.0}"},
      {"cubic cell directions 45", directions(5e-10, 5e-10, 5e-10, 90, 90, 90, 1, 0, 0, 1, 1, 0),
       "dict:{'angle_deg': 45.0}"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(c.got), c.want) << c.what;
}

// The rows fix the order of checks: cell first, then the first triple, then the second. The row
// with a zero length and zero indices must report the length, and two zero triples must report the
// first.
TEST(Angles, Refusals) {
  const char* lengths = "Value(\"the cell lengths must be a positive number\")";
  const char* range = "Value(\"cell angles must lie between 0 and 180 degrees\")";
  // Three angles at 120 add up to 360 and flatten the cell to zero volume. With 30, 30 and 90 the
  // two small angles cannot span the large one.
  const char* incompatible = "Value(\"the cell angles are incompatible (no cell has them)\")";
  // For the tiny cell the metric entries are 1e-108 and their product 1e-324, which rounds to zero
  // in a double, so the plane case is refused although its angles are valid.
  const AngleCase cases[] = {
      {"zero length", planes(0, 1, 1, 90, 90, 90, 1, 0, 0, 0, 1, 0), lengths},
      {"negative length", directions(1, -1, 1, 90, 90, 90, 1, 0, 0, 0, 1, 0), lengths},
      {"gamma 180", planes(1, 1, 1, 90, 90, 180, 1, 0, 0, 0, 1, 0), range},
      {"alpha 0", directions(1, 1, 1, 0, 90, 90, 1, 0, 0, 0, 1, 0), range},
      {"all 120", planes(1, 1, 1, 120, 120, 120, 1, 0, 0, 0, 1, 0), incompatible},
      {"30 30 90", directions(1, 1, 1, 30, 30, 90, 1, 0, 0, 0, 1, 0), incompatible},
      {"cell before indices", planes(0, 1, 1, 90, 90, 90, 0, 0, 0, 0, 0, 0), lengths},
      {"first plane zero", planes(1, 1, 1, 90, 90, 90, 0, 0, 0, 0, 0, 0),
       "Value(\"the first plane must not all be zero\")"},
      {"second plane zero", planes(1, 1, 1, 90, 90, 90, 1, 0, 0, 0, 0, 0),
       "Value(\"the second plane must not all be zero\")"},
      {"first direction zero", directions(1, 1, 1, 90, 90, 90, 0, 0, 0, 1, 1, 1),
       "Value(\"the first direction must not all be zero\")"},
      {"second direction zero", directions(1, 1, 1, 90, 90, 90, 1, 0, 0, 0, 0, 0),
       "Value(\"the second direction must not all be zero\")"},
      {"cubic question two", cubic(0, 0, 0, 1, 1, 1), "Value(\"the first direction must not all be zero\")"},
      {"cubic both zero", cubic(0, 0, 0, 0, 0, 0), "Value(\"the first direction must not all be zero\")"},
      {"cubic second zero", cubic(1, 0, 0, 0, 0, 0), "Value(\"the second direction must not all be zero\")"},
      // A cell whose metric has no inverse in floats.
      {"tiny cell", planes(1e-54, 1e-54, 1e-54, 90, 90, 90, 1, 0, 0, 0, 1, 0),
       "Value(\"the cell parameters do not form a cell (the angles are incompatible)\")"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(c.got), c.want) << c.what;
  // Called directly because the cubic wrapper accepts only integers. The message must name the
  // first direction.
  EXPECT_EQ(show(angle_between_directions_cubic(I(1), F(0.5), I(0), I(1), I(1), I(1))),
            "Value(\"the first direction must be whole numbers\")");
  // The first plane is valid, so the error has to name the second.
  EXPECT_EQ(show(angle_between_planes(F(1), F(1), F(1), F(90), F(90), F(90), I(1), I(0), I(0), I(1), F(2.5), I(0))),
            "Value(\"the second plane must be whole numbers\")");
  // The tiny cell's directions need no inverse.
  EXPECT_EQ(show(directions(1e-54, 1e-54, 1e-54, 90, 90, 90, 1, 0, 0, 0, 1, 0)), "dict:{'angle_deg': 90.0}");
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

using namespace zy::py;
using namespace zy::py::testing;

// Each check recomputes its angle from the inputs and compares it with the returned dict, so the
// expected values below are those of the angle functions themselves.
TEST(Angles, CheckCoresRerunTheBody) {
  // One dict carries the symbols for all three checks, so each is also handed keys it has no use
  // for; the cubic check, for example, receives cell lengths. Planes and directions use the same
  // index numbers, (1 0 1) and (0 0 1).
  PyValue cell_inputs = make_dict({{S("a"), F(3.2e-10)},
                                   {S("b"), F(3.2e-10)},
                                   {S("c"), F(5.2e-10)},
                                   {S("alpha"), F(90.0)},
                                   {S("beta"), F(90.0)},
                                   {S("gamma"), F(120.0)},
                                   {S("h1"), I(1)},
                                   {S("k1"), I(0)},
                                   {S("l1"), I(1)},
                                   {S("h2"), I(0)},
                                   {S("k2"), I(0)},
                                   {S("l2"), I(1)},
                                   {S("u1"), I(1)},
                                   {S("v1"), I(0)},
                                   {S("w1"), I(1)},
                                   {S("u2"), I(0)},
                                   {S("v2"), I(0)},
                                   {S("w2"), I(1)}});
  // These are the 12-digit values from the angle table. The deviation must be exactly 0.0, so the
  // recomputed angle has to be rounded the same way before comparing.
  PyValue planes_result = make_dict({{S("angle_deg"), F(61.9451190845)}});
  PyValue directions_result = make_dict({{S("angle_deg"), F(31.6075022462)}});
  // In a cubic crystal [1 0 1] and [0 0 1] have cosine 1 / sqrt2, hence 45 degrees. Returning 90
  // instead gives |45 - 90| / 90 = 0.5 below; dividing by the recomputed 45 would give 1.0.
  PyValue cubic_result = make_dict({{S("angle_deg"), F(45.0)}});
  EXPECT_EQ(show(check_core_angle_between_planes(cell_inputs, planes_result)), "float:0.0");
  EXPECT_EQ(show(check_core_angle_between_directions(cell_inputs, directions_result)), "float:0.0");
  EXPECT_EQ(show(check_core_angle_between_directions_cubic(cell_inputs, cubic_result)), "float:0.0");
  // A returned value that differs, or lacks the output, is measured relative to it.
  EXPECT_EQ(show(check_core_angle_between_directions_cubic(cell_inputs, make_dict({{S("angle_deg"), F(90.0)}}))),
            "float:0.5");
  // A missing output comes back as an infinite deviation rather than an error, so it exceeds any
  // finite tolerance.
  EXPECT_EQ(show(check_core_angle_between_directions_cubic(cell_inputs, make_dict({}))), "float:inf");
  // A re-run that cannot read its inputs gives inf.
  EXPECT_EQ(show(check_core_angle_between_planes(make_dict({{S("a"), F(1.0)}}), planes_result)), "float:inf");
}

}  // namespace
}  // namespace ms
