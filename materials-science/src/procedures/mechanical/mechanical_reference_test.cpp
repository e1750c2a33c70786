// The mechanical-property, fracture and composite capabilities against a plain-Python
// transcription of their bodies and checks (testdata/reference.py): a few hundred seeded
// random inputs per capability, plus refusals, go through run_capability and through one
// python3 process per test, and every outcome must agree to the bit: the same outputs in
// the same order with the same kinds, JSON texts and doubles, the same residual, the same
// refusal message.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "procedures/testing/reference_harness.h"

namespace ms {
namespace {

using testing::Request;
using testing::Tally;

// NaN has two uses here: as a bad input, and in the request-building lambdas as the mark for
// leaving an optional field out of the request.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Binds the reference group shared by all the tests here. The returned tally lets a test also
// demand a minimum of computed and refused cases, so that agreement is not reached merely because
// nearly everything was refused.
Tally expect_same_as_reference(const std::vector<Request>& requests) {
  return testing::expect_same_as_reference("mechanical", requests);
}

// Seeded inputs in realistic ranges.
class Inputs : public testing::Draw {
 public:
  using Draw::Draw;

  // Log-uniform draws give each decade the same weight; a plain uniform draw up to 5e11 would
  // almost never yield a modulus near 1e9 Pa.
  double modulus() { return log_uniform(1e9, 5e11); }
  double strength() { return log_uniform(1e6, 5e9); }
  // A number as users type it: now and then a round one.
  double rounded(double x, int digits) {
    if (!chance(0.3)) return x;
    // The scale keeps `digits` significant digits: 12345 with three digits has floor(log10) = 4,
    // so the scale is 0.01 and the result 12300. Zero has no leading digit: log10 gives minus
    // infinity, the scale becomes infinite and 0 times infinity is NaN.
    const double scale = std::pow(10.0, digits - 1 - std::floor(std::log10(std::fabs(x))));
    return std::round(x * scale) / scale;
  }
  // n strains from 0 in increasing steps of up to `step`.
  std::vector<double> rising(int n, double step, double start = 0.0) {
    std::vector<double> xs;
    double x = start;
    for (int i = 0; i < n; ++i) {
      // The value is stored before it is advanced, so the first one is exactly `start`. Each gap
      // is at least a tenth of `step`, so for a positive step of these sizes no two values
      // coincide.
      xs.push_back(x);
      x += uniform(0.1, 1.0) * step;
    }
    return xs;
  }

};

// ---------------------------------------------------------------- elastic constants and deformation

TEST(MechanicalReference, YoungsModulusFromData) {
  // Each test owns its generator, so a change to the draws of one leaves the inputs of the others
  // alone. Within a test, an added, removed or reordered draw shifts every later input and can
  // move the counts expected at the end.
  Inputs in(201);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    const int points = static_cast<int>(in.integer(2, 9));
    const std::vector<double> strain = in.rising(points, 0.001);
    const double E_MPa = in.log_uniform(5e3, 5e5);
    // Four curves in ten pass through the origin, the others are shifted by up to 20 MPa, so the
    // fit meets lines with and without an intercept.
    const double intercept = in.chance(0.4) ? 0.0 : in.uniform(-20.0, 20.0);
    std::vector<double> stress;
    // Stress is in MPa, matching E_MPa. The 2 % scatter is applied to the elastic part only, so
    // the intercept stays the same for all points of a curve.
    for (double e : strain) stress.push_back(in.rounded(intercept + E_MPa * e * (1.0 + in.uniform(-0.02, 0.02)), 4));
    Request r("youngs_modulus_from_data");
    r.v("strain", strain).v("stress", stress);
    rs.push_back(r);
  }
  // Beside an exact line of 200000 MPa and a slightly bent one, the rows hold unequal lengths, a
  // falling line, a flat line, two equal strains (no slope exists), strains close to zero, a
  // single point and a NaN.
  const std::vector<std::pair<std::vector<double>, std::vector<double>>> edges = {
      {{0, 0.001, 0.002}, {0, 200, 400}},
      {{0, 0.001, 0.002, 0.003}, {0, 205, 411, 618}},
      {{0, 0.001, 0.002}, {0, 200}},
      {{0, 0.001, 0.002}, {400, 200, 0}},
      {{0, 0.001, 0.002}, {300, 300, 300}},
      {{0.001, 0.001}, {100, 200}},
      {{1e-13, 2e-13}, {100, 200}},
      {{0.001}, {100}},
      {{0, kNaN}, {0, 100}},
  };
  for (const auto& [strain, stress] : edges) {
    Request r("youngs_modulus_from_data");
    r.v("strain", strain).v("stress", stress);
    rs.push_back(r);
  }
  // A stress drawn at zero strain with no intercept rounds to NaN; the fit then has no value
  // and is refused, so not every drawn curve is computed.
  const Tally t = expect_same_as_reference(rs);
  // These are lower bounds, not exact counts, because how many curves contain a rounded zero
  // depends on the draws.
  EXPECT_GE(t.computed, 260);
  EXPECT_GE(t.rejected, 6);
}

TEST(MechanicalReference, IsotropicConstantsAndRod) {
  Inputs in(202);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    // Zero is chosen directly, since a continuous draw would hardly ever hit it. The same ratio
    // goes to both requests of the round.
    const double nu = in.chance(0.1) ? 0.0 : in.rounded(in.uniform(-0.99, 0.499), 2);
    Request r("isotropic_elastic_constants");
    r.f("E", in.rounded(in.modulus(), 3)).f("nu", nu);
    rs.push_back(r);
    Request rod("elastic_deformation_of_a_rod");
    rod.f("F", in.rounded(in.log_uniform(1.0, 1e6), 3))
        .f("d0", in.log_uniform(1e-4, 0.1))
        .f("l0", in.log_uniform(1e-3, 10.0));
    rod.f("E", in.modulus()).f("nu", nu);
    rs.push_back(rod);
  }
  // The first two ratios are the limits themselves: 0.5 makes 1 - 2 nu zero and -1 makes 1 + nu
  // zero. The other rows put a zero, negative, infinite or NaN value in one field while the second
  // stays valid.
  for (const auto& [E, nu] : std::vector<std::pair<double, double>>{
           {2e11, 0.5}, {2e11, -1.0}, {0.0, 0.3}, {-2e11, 0.3}, {kInf, 0.3}, {2e11, kNaN}, {kNaN, 0.3}, {2e11, 0.7}}) {
    Request r("isotropic_elastic_constants");
    r.f("E", E).f("nu", nu);
    rs.push_back(r);
  }
  // Columns are F, d0, l0, E and nu. The row with a negative force also has nu = 0.7, so it shows
  // that a compressive load does not change how the ratio is treated.
  for (const auto& b : std::vector<std::array<double, 5>>{{15000, 0.0, 0.3, 1.1e11, 0.34},
                                                          {0.0, 0.01, 0.3, 1.1e11, 0.34},
                                                          {15000, 0.01, -0.3, 1.1e11, 0.34},
                                                          {15000, 0.01, 0.3, kNaN, 0.34},
                                                          {15000, 0.01, 0.3, 1.1e11, 0.7},
                                                          {-15000, 0.01, 0.3, 1.1e11, 0.7},
                                                          // (pi d0) d0 underflows: the division is refused.
                                                          {15000, 1e-170, 0.3, 1.1e11, 0.34},
                                                          // A change of diameter as the diameter: it would contract past nothing.
                                                          {10000, 3e-6, 0.3, 9.7e10, 0.34}}) {
    Request r("elastic_deformation_of_a_rod");
    r.f("F", b[0]).f("d0", b[1]).f("l0", b[2]).f("E", b[3]).f("nu", b[4]);
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  // Eight of the drawn rods are loaded past a contraction of their whole diameter: refused.
  EXPECT_EQ(t.computed, 592);
  // The loop makes 600 requests and the tables 16, which gives 592 + 24. Beyond the eight drawn
  // rods, the refusals are the eight rows of each table. These counts are exact, so any change to
  // the draws means working them out again.
  EXPECT_EQ(t.rejected, 24);
  EXPECT_EQ(t.failed, 0);
}

TEST(MechanicalReference, TrueStressAndThermalStress) {
  Inputs in(203);
  std::vector<Request> rs;
  constexpr std::array<const char*, 3> kConstraints = {"uniaxial", "biaxial", "triaxial"};
  for (int n = 0; n < 300; ++n) {
    Request r("true_stress_and_strain");
    // Strain stays above -1 because the true strain is ln(1 + strain), which needs a positive
    // argument; -0.99 leaves 0.01.
    r.f("stress", in.rounded(in.uniform(-2e9, 2e9), 3)).f("strain", in.chance(0.05) ? 0.0 : in.uniform(-0.99, 3.0));
    rs.push_back(r);
    Request th("thermal_stress");
    th.f("E", in.modulus()).f("alpha", in.log_uniform(1e-7, 1e-4)).f("dT", in.rounded(in.uniform(-500.0, 500.0), 3));
    // The constraint and the ratio are left out independently, so the requests cover the default
    // constraint as well as named constraints that come without a Poisson's ratio.
    if (in.chance(0.7)) th.s("constraint", in.pick(kConstraints));
    if (in.chance(0.8)) th.f("nu", in.uniform(-0.5, 0.49));
    rs.push_back(th);
  }
  // At -1 the logarithm's argument is exactly zero and at -2 it is negative; the rest are not
  // finite.
  for (double strain : {-1.0, -2.0, kNaN, -kInf, kInf}) {
    Request r("true_stress_and_strain");
    r.f("stress", 4e8).f("strain", strain);
    rs.push_back(r);
  }
  // The strain is valid here, so the outcome depends on how the infinite stress alone is handled.
  Request infinite_stress("true_stress_and_strain");
  infinite_stress.f("stress", -kInf).f("strain", 0.2);
  rs.push_back(infinite_stress);
  for (double dT : {kInf, -kInf}) {
    Request r("thermal_stress");
    r.f("E", 9.7e10).f("alpha", 2e-5).f("dT", dT);
    rs.push_back(r);
  }
  // The temperature change is fixed at -100, a cooling, so these calls vary only the modulus,
  // expansion coefficient, constraint and ratio. A NaN ratio would leave the field out.
  auto thermal = [&](double E, double alpha, const char* constraint, double nu) {
    Request r("thermal_stress");
    r.f("E", E).f("alpha", alpha).f("dT", -100.0).s("constraint", constraint);
    if (!std::isnan(nu)) r.f("nu", nu);
    rs.push_back(r);
  };
  thermal(0.0, 2e-5, "uniaxial", 0.3);
  thermal(7e10, -2e-5, "uniaxial", 0.3);
  // The ratio limits are tried under different constraints. For triaxial constraint the stress has
  // 1 - 2 nu as divisor, for biaxial 1 - nu, and the uniaxial stress does not involve nu at all,
  // so the last call pins what happens to a bad ratio that the formula would not need.
  thermal(7e10, 2.3e-5, "biaxial", 0.5);
  thermal(7e10, 2.3e-5, "triaxial", -1.0);
  thermal(7e10, 2.3e-5, "uniaxial", 0.7);
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 500);
  EXPECT_GE(t.rejected, 30);
}

// ---------------------------------------------------------------- tensile-curve measures

TEST(MechanicalReference, ResilienceAndToughness) {
  Inputs in(204);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("modulus_of_resilience");
    r.f("sy", in.rounded(in.strength(), 3)).f("E", in.rounded(in.modulus(), 3));
    rs.push_back(r);
    const int points = static_cast<int>(in.integer(2, 12));
    std::vector<double> strain = in.rising(points, 0.03);
    // Copying the third strain onto the second makes a step of zero width, which adds no area
    // under the curve. The guard on `points` keeps index 2 inside the vector.
    if (points > 2 && in.chance(0.2)) strain[1] = strain[2];
    std::vector<double> stress;
    // The 5 % chance is drawn again for each point, so a curve can mix ordinary stresses with an
    // occasional one from the range that reaches down to -100.
    for (int i = 0; i < points; ++i) stress.push_back(in.rounded(in.uniform(in.chance(0.05) ? -100.0 : 0.0, 800.0), 3));
    Request tough("tensile_toughness");
    tough.v("strain", strain).v("stress", stress);
    rs.push_back(tough);
  }
  for (const auto& [sy, E] :
       std::vector<std::pair<double, double>>{{0.0, 2e11}, {4e8, -1.0}, {kNaN, 2e11}, {4e8, kInf}}) {
    Request r("modulus_of_resilience");
    r.f("sy", sy).f("E", E);
    rs.push_back(r);
  }
  // The strains go back from 0.1 to 0.05 in the first curve; then come unequal lengths, a single
  // point, and a repeated strain, which is the one that must still be computed.
  for (const auto& [strain, stress] :
       std::vector<std::pair<std::vector<double>, std::vector<double>>>{{{0, 0.1, 0.05}, {0, 400, 500}},
                                                                        {{0, 0.1, 0.2}, {0, 400}},
                                                                        {{0}, {0}},
                                                                        {{0, 0.1, 0.1, 0.2}, {0, 100, 200, 200}}}) {
    Request r("tensile_toughness");
    r.v("strain", strain).v("stress", stress);
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  // All 600 drawn requests plus the curve with the repeated strain make 601. The seven refusals
  // are the four resilience rows and the other three curves.
  EXPECT_EQ(t.computed, 601);
  EXPECT_EQ(t.rejected, 7);
}

TEST(MechanicalReference, OffsetYieldStrength) {
  Inputs in(205);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    // E is in Pa but the stresses are in MPa, hence the division by 1e6 wherever the two meet: E =
    // 2e11 and a yield of 400 give a yield strain of 400 / 200000 = 0.002.
    const double E = in.rounded(in.log_uniform(5e10, 4e11), 3);
    const double yield = in.uniform(100.0, 1000.0);
    const double hardening = in.uniform(0.0, 5000.0);
    const int points = static_cast<int>(in.integer(3, 15));
    // Points reaching well past the yield strain, so that most curves cross the line.
    const double reach = yield / (E / 1e6) + in.uniform(0.005, 0.03);
    // A gap averages 0.55 of the step, so with a step of 2 reach / (points - 1) the last strain
    // lies on average near 1.1 reach. One curve in five starts at 0.0005 instead of zero.
    const std::vector<double> strain = in.rising(points, 2.0 * reach / (points - 1), in.chance(0.8) ? 0.0 : 0.0005);
    std::vector<double> stress;
    for (double e : strain) {
      const double elastic = E / 1e6 * e;
      // The curve is two straight pieces that meet at the yield strain: the elastic line below it,
      // and a line of slope `hardening` above it, which starts from the yield stress so there is
      // no jump.
      stress.push_back(in.rounded(elastic < yield ? elastic : yield + hardening * (e - yield / (E / 1e6)), 4));
    }
    Request r("offset_yield_strength");
    r.v("strain", strain).v("stress", stress).f("E", E);
    // Half the requests leave the offset to the default; of the others, half give the customary
    // 0.002 and half a random one.
    if (in.chance(0.5)) r.f("offset", in.chance(0.5) ? 0.002 : in.uniform(0.0002, 0.01));
    rs.push_back(r);
  }
  const std::vector<double> curve = {0, 0.002, 0.004, 0.006, 0.008};
  const std::vector<double> stresses = {0, 400, 520, 560, 580};
  auto req = [&](std::vector<double> strain, std::vector<double> stress, double E, double offset) {
    Request r("offset_yield_strength");
    r.v("strain", std::move(strain)).v("stress", std::move(stress)).f("E", E);
    if (!std::isnan(offset)) r.f("offset", offset);
    rs.push_back(r);
  };
  req(curve, stresses, 2e11, kNaN);
  req(curve, stresses, 2e11, 0.001);
  // With no offset the line runs along the first segment of the curve, so they share a whole
  // stretch and not one point.
  req(curve, stresses, 2e11, 0.0);
  // The line starts at strain 0.05, far beyond the last measured strain of 0.008, so there is no
  // crossing to find.
  req(curve, stresses, 2e11, 0.05);
  // This curve is purely elastic with the same slope as the line, so the two stay parallel and
  // never meet.
  req({0, 0.001, 0.002}, {0, 200, 400}, 2e11, kNaN);
  // The stress drops back to zero at strain 0.002, where a line offset by 0.002 starts: they touch
  // exactly at the last point. The next call has the same contact at the first point.
  req({0, 0.001, 0.002}, {0, 300, 0}, 2e11, kNaN);
  req({0.002, 0.004, 0.006}, {0, 100, 200}, 2e11, kNaN);
  req(curve, {0, 400, 1e300, 560, 580}, 2e11, kNaN);
  req(curve, {0, 400, 521, 560, 580}, 2e11, 0.0015);
  // From here the inputs are malformed: a repeated strain, a zero modulus, only two points, and
  // lists of different lengths.
  req({0, 0.002, 0.002}, {0, 400, 520}, 2e11, 0.07);
  req({0, 0.002, 0.004}, {0, 400, 520}, 0.0, 0.07);
  req({0, 0.002}, {0, 400}, 2e11, kNaN);
  req({0, 0.002, 0.004}, {0, 400}, 2e11, kNaN);
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 250);
  EXPECT_GE(t.rejected, 8);
}

// ---------------------------------------------------------------- hardening and grain size

TEST(MechanicalReference, HollomonAndHallPetch) {
  Inputs in(206);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    const int points = static_cast<int>(in.integer(2, 10));
    const double K = in.uniform(200.0, 1500.0);
    const double exponent = in.uniform(0.05, 0.6);
    std::vector<double> strain;
    std::vector<double> stress;
    for (int i = 0; i < points; ++i) {
      // The strains are drawn independently and left unsorted, since a fit in logarithms does not
      // depend on the order of its points.
      const double e = in.rounded(in.log_uniform(0.005, 1.5), 3);
      strain.push_back(e);
      stress.push_back(in.rounded(K * std::pow(e, exponent) * (1.0 + in.uniform(-0.03, 0.03)), 4));
    }
    Request r("strain_hardening_exponent");
    r.v("true_strain", strain).v("true_stress", stress);
    // A target of 1 is given on purpose now and then: 1 raised to the exponent is 1, so the
    // predicted stress is the strength coefficient itself.
    if (in.chance(0.5)) r.f("strain_target", in.chance(0.1) ? 1.0 : in.log_uniform(0.01, 2.0));
    rs.push_back(r);

    const double s0 = in.uniform(0.0, 300.0);
    // The slope may be negative, because hall_petch reports yields that fall with finer grains
    // instead of refusing them.
    const double k = in.uniform(-100.0, 1000.0);
    std::vector<double> d;
    std::vector<double> y;
    for (int i = 0; i < points; ++i) {
      const double di = in.rounded(in.log_uniform(0.5, 500.0), 2);
      d.push_back(di);
      // Before the scatter, s0 = 100, k = 500 and a 25 um grain give 100 + 500 / 5 = 200 MPa.
      y.push_back(in.rounded(s0 + k / std::sqrt(di) + in.uniform(-5.0, 5.0), 4));
    }
    Request hp("hall_petch");
    hp.v("d_um", d).v("yield_MPa", y);
    if (in.chance(0.5)) hp.f("d_target_um", in.log_uniform(0.5, 500.0));
    rs.push_back(hp);
  }
  auto hollomon = [&](std::vector<double> e, std::vector<double> s, double target) {
    Request r("strain_hardening_exponent");
    r.v("true_strain", std::move(e)).v("true_stress", std::move(s));
    if (!std::isnan(target)) r.f("strain_target", target);
    rs.push_back(r);
  };
  hollomon({0.1, -0.2}, {415, 470}, kNaN);
  // Two faults at once, a length mismatch and a negative strain. Messages must match the
  // reference, so such inputs fix the order of the checks; the equal strains with a target of -1
  // do the same.
  hollomon({0.1, 0.2, -0.3}, {415, 470}, kNaN);
  hollomon({0.2, 0.2}, {415, 470}, kNaN);
  hollomon({0.1, 0.2}, {415, 470}, 0.0);
  hollomon({0.2, 0.2}, {415, 470}, -1.0);
  hollomon({0.1, 0.2}, {0.0, 470}, kNaN);
  // One point reaches the body only by a direct call: the line fit refuses it.
  hollomon({0.1}, {415}, kNaN);
  // An intercept beyond exp's range: Overflow, a failure.
  hollomon({1e-300, 1e-299}, {1e200, 1e300}, kNaN);
  auto petch = [&](std::vector<double> d, std::vector<double> y, double target) {
    Request r("hall_petch");
    r.v("d_um", std::move(d)).v("yield_MPa", std::move(y));
    if (!std::isnan(target)) r.f("d_target_um", target);
    rs.push_back(r);
  };
  // Equal diameters give equal values of d^-0.5, so the points stand on a vertical line and no
  // slope exists.
  petch({100, 100}, {150, 350}, kNaN);
  petch({100, 0}, {150, 350}, kNaN);
  petch({100, 4, 1}, {150, 350}, kNaN);
  // The fit itself works: d = 100 and 4 give x = 0.1 and 0.5, so k = 200 / 0.4 = 500 and sigma0 =
  // 100. Only then does hall_petch check the target, and it refuses the negative one.
  petch({100, 4}, {150, 350}, -25.0);
  // Here k = 375 and sigma0 = -187.5, so the yield at 25 um is -112.5 MPa. hall_petch itself puts
  // no sign test on yields, and the reference has to agree.
  petch({100, 4}, {-150, 0}, 25.0);
  petch({100}, {150}, kNaN);
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 590);
  EXPECT_GE(t.rejected, 10);
  EXPECT_EQ(t.failed, 0);
}

// ---------------------------------------------------------------- slip

std::vector<double> cross(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  // The cross product is perpendicular to both arguments, so a direction made from the plane
  // normal lies in that plane. With small integer indices it is exact, with no rounding to disturb
  // the perpendicularity.
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

TEST(MechanicalReference, SchmidFactors) {
  Inputs in(207);
  std::vector<Request> rs;
  auto index = [&] { return static_cast<double>(in.integer(-4, 4)); };
  // FCC appears twice to be drawn more often, and the lower-case spelling checks that letter case
  // is treated as the reference treats it.
  constexpr std::array<const char*, 4> kStructures = {"FCC", "BCC", "FCC", "fcc"};
  for (int n = 0; n < 300; ++n) {
    // Elements of a braced list are evaluated left to right, so the three draws have a fixed
    // order; as plain function arguments they would not, and the inputs could differ between
    // compilers.
    std::array<double, 3> plane = {index(), index(), index()};
    if (plane[0] == 0 && plane[1] == 0 && plane[2] == 0) plane[2] = 1;
    std::vector<double> direction = cross(plane, {index(), index(), index()});
    // The product is zero when the random vector is zero or parallel to the normal. The x axis
    // then serves, unless the normal lies along x itself, in which case the y axis on the next
    // line must work.
    if (direction[0] == 0 && direction[1] == 0 && direction[2] == 0) direction = cross(plane, {1, 0, 0});
    if (direction[0] == 0 && direction[1] == 0 && direction[2] == 0) direction = cross(plane, {0, 1, 0});
    std::vector<double> load = {index(), index(), index()};
    if (in.chance(0.3)) load = {in.uniform(-1, 1), in.uniform(-1, 1), in.uniform(-1, 1)};
    // A load along the plane normal is perpendicular to the direction, so the Schmid factor is
    // zero and a yield stress found by dividing by it does not exist.
    if (in.chance(0.05)) load = {plane[0], plane[1], plane[2]};
    Request r("schmid_factor");
    r.v("load", load).v("plane", {plane[0], plane[1], plane[2]}).v("direction", direction);
    if (in.chance(0.5)) r.f("sigma", in.rounded(in.uniform(-1e8, 3e8), 3));
    if (in.chance(0.5)) r.f("tau_crss", in.rounded(in.log_uniform(1e5, 1e8), 3));
    rs.push_back(r);

    Request m("max_schmid_factor");
    m.s("structure", in.pick(kStructures)).v("load", load);
    if (in.chance(0.5)) m.f("tau_crss", in.rounded(in.log_uniform(1e5, 1e8), 3));
    rs.push_back(m);
  }
  auto schmid = [&](std::vector<double> load, std::vector<double> plane, std::vector<double> direction, double tau) {
    Request r("schmid_factor");
    r.v("load", std::move(load)).v("plane", std::move(plane)).v("direction", std::move(direction)).f("sigma", 5.2e7);
    if (!std::isnan(tau)) r.f("tau_crss", tau);
    rs.push_back(r);
  };
  schmid({0, 1, 0}, {1, 1, 0}, {-1, 1, 1}, 3e7);
  // The direction is tilted out of the plane by 1e-10 here and by 1e-8 in the next call, to probe
  // both sides of the tolerance on perpendicularity.
  schmid({0, 0, 1}, {1, 1, 1}, {1, -1, 1e-10}, kNaN);
  schmid({0, 0, 1}, {1, 1, 1}, {1, -1, 1e-8}, kNaN);
  schmid({0, 0, 1}, {1, 1, 1}, {1, -1, 0}, 1e6);
  schmid({1, 1, 0}, {1, 1, 0}, {-1, 1, 1}, kNaN);
  // Several vectors are zero at once in this call and the next, so the message shows which one is
  // checked first.
  schmid({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, kNaN);
  schmid({0, 0, 1}, {0, 0, 0}, {0, 0, 0}, kNaN);
  schmid({0, 0, 1}, {1, 1, 1}, {0, 0, 0}, kNaN);
  schmid({0, 1}, {1, 1, 0}, {-1, 1, 1}, kNaN);
  schmid({0, 1, 0}, {1, 1, 0}, {-1, 1, 1}, 0.0);
  // The lambda above always sends 5.2e7 as sigma, so an infinite stress needs a request of its
  // own.
  Request infinite_sigma("schmid_factor");
  infinite_sigma.v("load", {0, 1, 0}).v("plane", {1, 1, 0}).v("direction", {-1, 1, 1}).f("sigma", kInf);
  rs.push_back(infinite_sigma);
  // max_schmid_factor checks the load, then the structure, then tau_crss. A zero load with HCP
  // therefore tests the first against the second, and HCP with a negative tau_crss the second
  // against the third.
  for (const char* structure : {"FCC", "BCC", "HCP"}) {
    Request r("max_schmid_factor");
    r.s("structure", structure).v("load", {0, 0, 0});
    rs.push_back(r);
    Request t("max_schmid_factor");
    t.s("structure", structure).v("load", {1, 2, 3}).f("tau_crss", -3e7);
    rs.push_back(t);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 500);
  EXPECT_GE(t.rejected, 20);
}

// ---------------------------------------------------------------- creep

TEST(MechanicalReference, Creep) {
  Inputs in(208);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    // The rate law has three unknowns (a prefactor, the stress exponent and the activation
    // energy), so three points are the fewest that can determine them.
    const int points = static_cast<int>(in.integer(3, 10));
    const double exponent = in.uniform(1.0, 8.0);
    const double Q = in.uniform(1e5, 5e5);
    std::vector<double> stress;
    std::vector<double> T;
    std::vector<double> rate;
    for (int i = 0; i < points; ++i) {
      const double s = in.rounded(in.log_uniform(10.0, 500.0), 3);
      const double temperature = in.rounded(in.uniform(700.0, 1300.0), 3);
      stress.push_back(s);
      T.push_back(temperature);
      // The rates follow A s^n exp(-Q / RT). The scatter factor runs from 0.8 to 1.25, which are
      // reciprocals, so in logarithms it is symmetric about zero.
      rate.push_back(in.rounded(
          1e5 * std::pow(s, exponent) * std::exp(-Q / (8.314 * temperature)) * in.log_uniform(0.8, 1.25), 3));
    }
    Request r("creep_parameters_fit");
    r.v("stress_MPa", stress).v("T", T).v("rate", rate);
    rs.push_back(r);

    Request lmp("larson_miller_parameter");
    lmp.f("T", in.rounded(in.uniform(500.0, 1500.0), 4)).f("t_r", in.rounded(in.log_uniform(60.0, 1e10), 3));
    // The drawn range of 4 to 52 passes both ends of the accepted 5 to 50, so a few of these
    // requests are refused.
    if (in.chance(0.5)) lmp.f("C", in.chance(0.5) ? 20.0 : in.uniform(4.0, 52.0));
    if (in.chance(0.6)) lmp.f("T2", in.rounded(in.uniform(400.0, 2000.0), 4));
    rs.push_back(lmp);
  }
  const std::vector<double> rates = {1e-7, 1.6e-6, 2.5e-6};
  auto creep = [&](std::vector<double> s, std::vector<double> T, std::vector<double> r) {
    Request q("creep_parameters_fit");
    q.v("stress_MPa", std::move(s)).v("T", std::move(T)).v("rate", std::move(r));
    rs.push_back(q);
  };
  // Three points fix the law exactly: doubling the stress at 900 K raises the rate 16 times, so
  // the exponent is 4, and going to 1000 K raises it 25 times, so Q is about 2.41e5 J/mol.
  creep({100, 200, 100}, {900, 900, 1000}, rates);
  // With one temperature the activation energy cannot be told from the prefactor. The next call
  // has one stress, so the exponent is open, and the one after has two identical conditions,
  // leaving two for three unknowns.
  creep({100, 200, 100}, {900, 900, 900}, rates);
  creep({100, 100, 100}, {900, 950, 1000}, rates);
  creep({100, 200, 200}, {900, 1000, 1000}, rates);
  creep({100, 200, 100}, {900, 900, 1000}, {1e-7, 1.6e-6, 2.5e-6, 3e-6});
  creep({100, 100}, {900, 900}, {1e-7, 1e-7});
  creep({100, 100, 100}, {900, 900, 0}, rates);
  creep({100, 200, 100}, {900, 900, 1000}, {1e-7, kNaN, 2.5e-6});
  auto lmp = [&](double T, double t_r, double C, double T2) {
    Request r("larson_miller_parameter");
    r.f("T", T).f("t_r", t_r).f("C", C);
    if (!std::isnan(T2)) r.f("T2", T2);
    rs.push_back(r);
  };
  lmp(1073, 3.6e6, 20.0, 1000.0);
  // 24679 / 771.21875 is exactly 32, so log10 of the time is 12, which is still accepted. At 771.2
  // the quotient is slightly larger and the time passes the limit of 1e12 hours.
  lmp(1073, 3.6e6, 20.0, 771.21875);
  lmp(1073, 3.6e6, 20.0, 771.2);
  // The huge T2 makes LMP / T2 practically zero, so the time is 10^-5 hours; C sits on its lower
  // bound, which is allowed.
  lmp(1073, 3.6e6, 5.0, 1e300);
  lmp(1073, 3.6e6, 4.99, kNaN);
  lmp(1073, 3.6e6, kInf, kNaN);
  lmp(1073, 0.0, 20.0, kNaN);
  lmp(1073, 3.6e6, 20.0, 0.0);
  // t_r / 3600 underflows to 0: log10 refuses with the math domain error.
  lmp(1073, 5e-324, 20.0, kNaN);
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 450);
  EXPECT_GE(t.rejected, 30);
}

// ---------------------------------------------------------------- fracture mechanics and Weibull

TEST(FractureReference, CriticalStressesAndCrackLength) {
  Inputs in(209);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request g("griffith_critical_stress");
    g.f("E", in.rounded(in.modulus(), 3)).f("gamma_s", in.log_uniform(0.05, 5.0)).f("a", in.log_uniform(1e-8, 1e-2));
    rs.push_back(g);
    Request s("fracture_critical_stress");
    s.f("K_IC", in.rounded(in.log_uniform(5e5, 2e8), 3)).f("a", in.log_uniform(1e-6, 0.1));
    if (in.chance(0.6)) s.f("Y", in.rounded(in.uniform(0.5, 3.0), 3));
    rs.push_back(s);
    Request c("critical_crack_length");
    c.f("K_IC", in.log_uniform(5e5, 2e8)).f("sigma", in.rounded(in.strength(), 3));
    if (in.chance(0.6)) c.f("Y", in.uniform(0.5, 3.0));
    rs.push_back(c);
  }
  // Columns are E, gamma_s and a. In the last row all three are positive and finite, but the
  // product of E and gamma_s is beyond the range of a double.
  for (const auto& b : std::vector<std::array<double, 3>>{
           {0, 0.3, 5e-7}, {6.9e10, -0.3, 5e-7}, {6.9e10, 0.3, kInf}, {kNaN, 0.3, 5e-7}, {1e308, 1e308, 1e-300}}) {
    Request r("griffith_critical_stress");
    r.f("E", b[0]).f("gamma_s", b[1]).f("a", b[2]);
    rs.push_back(r);
  }
  // Each row feeds two capabilities, so the middle number is a crack length for one and a stress
  // for the other. In the last row Y times sigma, 1e-200 * 1e-300, underflows to zero.
  for (const auto& b : std::vector<std::array<double, 3>>{
           {2.6e7, 0.002, 0}, {-2.6e7, 0.002, 1.2}, {2.6e7, kNaN, 1.2}, {2.6e7, 1e-300, 1e-200}}) {
    Request r("fracture_critical_stress");
    r.f("K_IC", b[0]).f("a", b[1]).f("Y", b[2]);
    rs.push_back(r);
    Request c("critical_crack_length");
    c.f("K_IC", b[0]).f("sigma", b[1]).f("Y", b[2]);
    rs.push_back(c);
  }
  // The squared ratio overflows: Python's float power raises, and the answer is a refusal.
  Request square("critical_crack_length");
  square.f("K_IC", 1e300).f("sigma", 1e-10).f("Y", 1.0);
  rs.push_back(square);
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 900);
  EXPECT_GE(t.rejected, 12);
  EXPECT_EQ(t.failed, 0);
}

TEST(FractureReference, Weibull) {
  Inputs in(210);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    const int count = static_cast<int>(in.integer(3, 25));
    const double scale = in.uniform(50.0, 800.0);
    const double spread = in.uniform(0.02, 0.3);
    std::vector<double> strengths;
    for (int i = 0; i < count; ++i) strengths.push_back(in.rounded(scale * (1.0 + spread * in.uniform(-1.0, 1.0)), 3));
    // Two equal strengths make a tie in the ranking that a Weibull fit rests on.
    if (in.chance(0.1)) strengths[1] = strengths[0];
    Request fit("weibull_modulus_fit");
    fit.v("strengths", strengths);
    rs.push_back(fit);
    Request statistics("measured_value_statistics");
    // The request calls its input `measurements`, although the C++ parameter is `values`.
    statistics.v("measurements", strengths);
    rs.push_back(statistics);

    const double sigma0 = in.rounded(in.strength(), 3);
    Request p("weibull_failure_probability");
    // The stress is drawn as a multiple of sigma0 because the probability depends on their ratio;
    // independent draws would mostly land at nearly 0 or nearly 1.
    p.f("sigma", sigma0 * in.log_uniform(0.05, 2.0)).f("sigma0", sigma0).f("m", in.rounded(in.uniform(1.0, 40.0), 2));
    if (in.chance(0.5)) p.f("V_ratio", in.log_uniform(0.01, 100.0));
    rs.push_back(p);

    Request d("weibull_design_stress");
    // The log-uniform half reaches very small probabilities, where 1 - P is so close to 1 that
    // ln(1 - P) is sensitive to how it is computed.
    d.f("P_failure", in.chance(0.5) ? in.log_uniform(1e-12, 0.5) : in.uniform(0.0, 1.0)).f("sigma0", sigma0);
    d.f("m", in.uniform(1.0, 40.0));
    if (in.chance(0.5)) d.f("V_ratio", in.log_uniform(0.01, 100.0));
    rs.push_back(d);
  }
  // Among these are strengths that are all equal, which leave no spread to fit, and a set that
  // differs only in the tenth decimal, which comes close to that.
  for (const auto& strengths : std::vector<std::vector<double>>{{310, 342, 365, 380, 395, 410, 432},
                                                                {100, 200, 300},
                                                                {250, 250, 300},
                                                                {250, 250, 250},
                                                                {250, 0, 250},
                                                                {250, kNaN, 300},
                                                                {310, 342},
                                                                {100, 100, 100.0000000001}}) {
    Request r("weibull_modulus_fit");
    r.v("strengths", strengths);
    rs.push_back(r);
  }
  // The first set has mean 441 / 7 = 63 and squared deviations adding up to 28, so s = sqrt(28 /
  // 6) = 2.16. In the last one the large values cancel in the sum, but their squares overflow.
  for (const auto& values : std::vector<std::vector<double>>{{63, 61, 65, 66, 62, 64, 60},
                                                             {471, 478, 480, 476, 475, 469},
                                                             {-3.5, 0.0, 2.25},
                                                             {1e-9, 1e-9},
                                                             {7.5},
                                                             {250, kNaN, 300},
                                                             {1e300, -1e300, 5}}) {
    Request r("measured_value_statistics");
    r.v("measurements", values);
    rs.push_back(r);
  }
  // Columns are sigma, sigma0, m and V_ratio. In the fourth row the ratio 1e10 to the power 40
  // overflows; in the last sigma equals sigma0, so P = 1 - 1/e, about 0.632, whatever m is.
  for (const auto& b : std::vector<std::array<double, 4>>{
           {3e8, 4e8, -2, 1}, {3e8, 4e8, 10, 0}, {0, 4e8, 10, 1}, {1e10, 1.0, 40, 1}, {4e8, 4e8, 10, 1}}) {
    Request r("weibull_failure_probability");
    r.f("sigma", b[0]).f("sigma0", b[1]).f("m", b[2]).f("V_ratio", b[3]);
    rs.push_back(r);
  }
  // Probabilities of 0 and 1 are the ends of the scale, where the logarithm is zero or does not
  // exist. The last row is 1 - 1/e, for which the design stress comes back as sigma0.
  for (const auto& b : std::vector<std::array<double, 3>>{{0.0, 4e8, 10},
                                                          {1.0, 4e8, 10},
                                                          {1.5, 4e8, 10},
                                                          {1.5, 4e8, -2},
                                                          {kNaN, 4e8, 10},
                                                          {0.6321205588285577, 4e8, 3}}) {
    Request r("weibull_design_stress");
    r.f("P_failure", b[0]).f("sigma0", b[1]).f("m", b[2]);
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 880);
  EXPECT_GE(t.rejected, 14);
  EXPECT_EQ(t.failed, 0);
}

// ---------------------------------------------------------------- fibre composites

TEST(CompositesReference, RuleOfMixturesAndCriticalLength) {
  Inputs in(211);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("composite_rule_of_mixtures");
    // Fibre and matrix moduli come from the same range, so the fibre is sometimes the softer one.
    // Rounding to two digits can lift a volume fraction of 0.995 or more to exactly 1.
    r.f("Ef", in.rounded(in.modulus(), 3))
        .f("Em", in.rounded(in.modulus(), 3))
        .f("Vf", in.rounded(in.uniform(0.001, 0.999), 2));
    rs.push_back(r);
    Request c("critical_fiber_length");
    c.f("sigma_f", in.rounded(in.strength(), 3))
        .f("d", in.log_uniform(1e-6, 1e-3))
        .f("tau_c", in.log_uniform(1e6, 1e8));
    rs.push_back(c);
  }
  // The rows are meant for the rule of mixtures: a fraction above 1, both ends of the range, and
  // bad moduli. The fibre-length request reuses the numbers under other names, where they make no
  // physical sense but still must give the same outcome on both sides.
  for (const auto& b : std::vector<std::array<double, 3>>{{6.9e10, 3.4e9, 1.4},
                                                          {6.9e10, 3.4e9, 0.0},
                                                          {6.9e10, 3.4e9, 1.0},
                                                          {-6.9e10, 3.4e9, 1.4},
                                                          {6.9e10, kNaN, 0.4},
                                                          {6.9e10, 3.4e9, kNaN}}) {
    Request r("composite_rule_of_mixtures");
    r.f("Ef", b[0]).f("Em", b[1]).f("Vf", b[2]);
    rs.push_back(r);
    Request c("critical_fiber_length");
    c.f("sigma_f", b[0]).f("d", b[1]).f("tau_c", b[2]);
    rs.push_back(c);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 600);
  EXPECT_GE(t.rejected, 9);
}

}  // namespace
}  // namespace ms
