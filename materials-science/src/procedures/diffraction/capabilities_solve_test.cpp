// The diffraction capabilities as a request reaches them: through solve with the built-in
// model (coercion, dispatch, check, answer) and through the capability function itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/solve.h"
#include "lib/capability_table.h"
#include "lib/model.h"
#include "platform/json.h"
#include "procedures/common/literals.h"
#include "procedures/testing/solve_helpers.h"

namespace ms {
namespace {

using testing::in;
using zy::eng::Answer;
using zy::eng::CapabilityOutcome;
using zy::eng::GivenInput;
using zy::eng::InputMap;
namespace coerced = zy::eng::coerced;

GivenInput in_float(const char* name, double x) { return {name, zy::eng::input_float(x)}; }

// "name=value unit, ..." with lists written out, or "OUTCOME: message"; a NEEDS_INPUT
// message quotes the example and an INTERNAL_ERROR one is fixed, so only the outcome counts.
std::string answer_text(const Answer& a) {
  if (a.outcome == "NEEDS_INPUT" || a.outcome == "INTERNAL_ERROR") return a.outcome;
  // For a refusal the message is part of the comparison. A request with several bad inputs
  // therefore also pins which one is reported first: d = 0 m with lam = -1 m must name the
  // lengths, not the missing reflection.
  if (a.outcome != "SOLVED") return a.outcome + ": " + a.message;
  std::string text;
  // The values are joined in the order the answer lists them, so an expected string fails when two
  // outputs swap places even though both are right.
  for (const auto& out : a.values) {
    if (!text.empty()) text += ", ";
    // text() serves numbers and strings, and the next two lines replace it for the kinds that need
    // another form. Numbers are compared by their spelling: 30.0 and 30 would differ, and so would
    // a result that changes in its twelfth significant digit.
    std::string value = out.value.text();
    if (out.value.is_array()) value = zy::json::write_compact(out.value);
    if (out.value.is_bool()) value = out.value.as_bool() ? "true" : "false";
    text += out.name + "=" + value;
    if (!out.unit.empty()) text += " " + out.unit;
  }
  return text;
}

void expect_answers(const std::vector<testing::SolveCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(answer_text(testing::ask(c.key, c.inputs)), c.want) << c.key;
}

TEST(DiffractionSolve, BraggsLaw) {
  const std::string angle = "INVALID_INPUT: Bragg angle of a reflection: ";
  const std::string spacing = "INVALID_INPUT: Interplanar spacing from Bragg's law: ";
  const std::string wavelength = "INVALID_INPUT: X-ray wavelength from Bragg's law: ";
  const std::string order = "the order n must be a positive whole number.";
  const std::string range = "the Bragg angle theta must lie between 0 and 90 degrees.";
  // The angle comes from sin theta = n lambda / 2d. With d and lambda both 2e-10 m the sine is 0.5
  // and theta 30; with lambda 4e-10 m it is exactly 1 and already refused, so the bound is strict.
  // For d = 2.087e-10 m and lambda = 1.542e-10 m, n = 2 doubles the sine from 0.3694 to 0.7389,
  // which takes theta from 21.68 to 47.63 and not to twice the angle. The wavelength
  // 1.5420000000000002e-10 m must print the same digits as 1.542e-10 m.
  expect_answers({
      {"bragg_angle",
       {in("d", "2.087e-10 m"), in("lam", "1.542e-10 m")},
       "theta_deg=21.6804560949, two_theta_deg=43.3609121898"},
      {"bragg_angle",
       {in("d", "2.087e-10 m"), in("lam", "1.5420000000000002e-10 m"), in("n", 2)},
       "theta_deg=47.6343619912, two_theta_deg=95.2687239823"},
      {"bragg_angle",
       {in("d", "2.087e-10 m"), in("lam", "1.542e-10 m"), in("n", 2)},
       "theta_deg=47.6343619912, two_theta_deg=95.2687239823"},
      {"bragg_angle",
       {in("d", "0.2087 nm"), in("lam", "0.1542 nm")},
       "theta_deg=21.6804560949, two_theta_deg=43.3609121898"},
      {"bragg_angle", {in("d", "2e-10 m"), in("lam", "2e-10 m")}, "theta_deg=30.0, two_theta_deg=60.0"},
      {"bragg_angle",
       {in("d", "2e-10 m"), in("lam", "4e-10 m")},
       angle + "n lambda must be smaller than 2d (no reflection otherwise)."},
      {"bragg_angle",
       {in("d", "1e-10 m"), in("lam", "3e-10 m")},
       angle + "n lambda must be smaller than 2d (no reflection otherwise)."},
      {"bragg_angle",
       {in("d", "0 m"), in("lam", "-1 m")},
       angle + "the spacing and wavelength must be a positive number."},
      // The package bounds the order by 1 to 10, so solve refuses n = 0 before the body sees it.
      {"bragg_angle",
       {in("d", "2e-10 m"), in("lam", "1e-10 m"), in("n", 0)},
       "INVALID_INPUT: n: must be at least 1, got 0."},
      {"bragg_angle", {in("d", "2e-10 m")}, "NEEDS_INPUT"},
      {"bragg_wavelength", {in("d", "2e-10 m"), in("theta", 30)}, "lam=2e-10 m, lam_nm=0.2"},
      {"bragg_wavelength",
       {in("d", "2e-10 m"), in("theta", 40), in("n", 2)},
       "lam=1.28557521937e-10 m, lam_nm=0.128557521937"},
      {"bragg_wavelength",
       {in("d", "-2e-10 m"), in("theta", 0), in("n", 2)},
       wavelength + "the spacing must be a positive number."},
      {"bragg_spacing", {in("lam", "1.542e-10 m"), in("theta", 30)}, "d=1.542e-10 m, d_nm=0.1542"},
      {"bragg_spacing",
       {in("lam", "1.5420000000000002e-10 m"), in("theta", 30), in("n", 2)},
       "d=3.084e-10 m, d_nm=0.3084"},
      {"bragg_spacing", {in("lam", "0 m"), in("theta", 30)}, spacing + "the wavelength must be a positive number."},
  });
  // Both ends are excluded, and NaN has to be refused as well although it compares false with
  // every bound. The range test is what stops 95 degrees: its sine, about 0.996, would give a
  // plausible spacing and wavelength.
  for (double theta : {0.0, 90.0, 95.0, -10.0, std::nan("")}) {
    EXPECT_EQ(answer_text(testing::ask("bragg_spacing", {in("lam", "1.542e-10 m"), in_float("theta", theta)})),
              spacing + range)
        << theta;
    EXPECT_EQ(answer_text(testing::ask("bragg_wavelength", {in("d", "2e-10 m"), in_float("theta", theta)})),
              wavelength + range)
        << theta;
  }
  EXPECT_EQ(testing::ask("bragg_spacing", {in("lam", "1.542e-10 m"), in_float("theta", 89.999)}).outcome, "SOLVED");

  // Called directly, the bodies refuse an order below 1 themselves and take one above 10.
  struct Order {
    const char* key;
    InputMap inputs;
  };
  // The inputs must stay valid at order 11 too. For the angle that needs a short wavelength: 11 x
  // 1e-11 m = 1.1e-10 m is below 2d = 4e-10 m, while 1e-10 m would give 1.1e-9 m and be refused
  // for want of a reflection, not for the order.
  const std::vector<Order> orders = {
      {"bragg_angle", {{"d", coerced::Float{2e-10}}, {"lam", coerced::Float{1e-11}}}},
      {"bragg_spacing", {{"lam", coerced::Float{1e-10}}, {"theta", coerced::Float{30.0}}}},
      {"bragg_wavelength", {{"d", coerced::Float{2e-10}}, {"theta", coerced::Float{30.0}}}},
  };
  for (const Order& o : orders) {
    for (int64_t n : {0, -1}) {
      InputMap inputs = o.inputs;
      inputs.emplace("n", coerced::Int{n});
      const CapabilityOutcome refused = run_capability(o.key, inputs);
      EXPECT_EQ(refused.which, CapabilityOutcome::Case::Rejected) << o.key << " " << n;
      EXPECT_EQ(refused.message, "the order n must be a positive whole number") << o.key << " " << n;
    }
    InputMap eleven = o.inputs;
    eleven.emplace("n", coerced::Int{11});
    EXPECT_EQ(run_capability(o.key, eleven).which, CapabilityOutcome::Case::Computed) << o.key;
  }
}

TEST(DiffractionSolve, CubicReflectionAngle) {
  const std::string refused = "INVALID_INPUT: Reflection angles of a cubic (hkl) plane: ";
  auto request = [](const char* a, int h, int k, int l, const char* lam) {
    return std::vector<GivenInput>{in("a", a), in("h", h), in("k", k), in("l", l), in("lam", lam)};
  };
  // The spacing is a / sqrt(h^2 + k^2 + l^2), then Bragg's law gives the angle. For (1 1 1) that
  // is 3.615 / 1.7321 = 2.0871 angstrom and a sine of 1.542 / 4.1742 = 0.3694. For (3 3 3) with a
  // = 3e-10 m, 2d is only 1.155e-10 m, less than the wavelength 2e-10 m, so no angle exists. The
  // request with a negative a and all-zero indices shows that the lengths are checked before the
  // indices.
  expect_answers({
      {"cubic_reflection_angle", request("3.615e-10 m", 1, 1, 1, "1.542e-10 m"),
       "d_nm=0.208712122312, theta_deg=21.6791331135, two_theta_deg=43.358266227"},
      {"cubic_reflection_angle", request("3.615e-10 m", 2, 0, 0, "1.542e-10 m"),
       "d_nm=0.18075, theta_deg=25.2491940018, two_theta_deg=50.4983880036"},
      {"cubic_reflection_angle", request("3e-10 m", 3, 3, 3, "2e-10 m"),
       refused + "this reflection does not occur at this wavelength (lambda >= 2d)."},
      {"cubic_reflection_angle", request("3.615e-10 m", 0, 0, 0, "1.542e-10 m"),
       refused + "the Miller indices must not all be zero."},
      {"cubic_reflection_angle", request("-3.615e-10 m", 0, 0, 0, "1.542e-10 m"),
       refused + "the lattice parameter and wavelength must be a positive number."},
      {"cubic_reflection_angle", request("3.615e-10 m", 1, 1, 1, "0 m"),
       refused + "the lattice parameter and wavelength must be a positive number."},
  });
}

TEST(DiffractionSolve, AllowedReflections) {
  // The answer names N_last before N_first, the reverse of this helper's arguments, which follow
  // the list.
  auto listed = [](const std::string& values, int first, int last) {
    return "N_values=" + values + ", N_last=" + std::to_string(last) + ", N_first=" + std::to_string(first);
  };
  // N is h^2 + k^2 + l^2, and each structure drops different values. SC skips 7 and 15, which are
  // no sum of three squares, so fifteen entries end at 17. BCC keeps the even sums, without 28.
  // FCC needs all indices odd or all even, and diamond also loses 4, 12, 20 and 36, where the
  // indices are even but h + k + l is not a multiple of 4. The name is matched in either case of
  // letters, and a missing count yields six values.
  expect_answers({
      {"allowed_reflections_cubic", {in("structure", "SC"), in("count", 6)}, listed("[1,2,3,4,5,6]", 1, 6)},
      {"allowed_reflections_cubic",
       {in("structure", "sc"), in("count", 15)},
       listed("[1,2,3,4,5,6,8,9,10,11,12,13,14,16,17]", 1, 17)},
      {"allowed_reflections_cubic", {in("structure", "BCC")}, listed("[2,4,6,8,10,12]", 2, 12)},
      {"allowed_reflections_cubic",
       {in("structure", "BCC"), in("count", 15)},
       listed("[2,4,6,8,10,12,14,16,18,20,22,24,26,30,32]", 2, 32)},
      {"allowed_reflections_cubic", {in("structure", "FCC"), in("count", 6)}, listed("[3,4,8,11,12,16]", 3, 16)},
      {"allowed_reflections_cubic",
       {in("structure", "fcc"), in("count", 15)},
       listed("[3,4,8,11,12,16,19,20,24,27,32,35,36,40,43]", 3, 43)},
      {"allowed_reflections_cubic", {in("structure", "diamond"), in("count", 6)}, listed("[3,8,11,16,19,24]", 3, 24)},
      {"allowed_reflections_cubic",
       {in("structure", "Diamond"), in("count", 15)},
       listed("[3,8,11,16,19,24,27,32,35,40,43,48,51,56,59]", 3, 59)},
      {"allowed_reflections_cubic", {in("structure", "SC"), in("count", 1)}, listed("[1]", 1, 1)},
      {"allowed_reflections_cubic", {in("structure", "BCC"), in("count", 1)}, listed("[2]", 2, 2)},
      {"allowed_reflections_cubic", {in("structure", "FCC"), in("count", 1)}, listed("[3]", 3, 3)},
      {"allowed_reflections_cubic", {in("structure", "diamond"), in("count", 1)}, listed("[3]", 3, 3)},
      {"allowed_reflections_cubic", {in("count", 6)}, "NEEDS_INPUT"},
  });
  // The declared bounds are the form's; the body refuses on its own when called directly.
  for (int64_t count : {0, 16, 40}) {
    InputMap inputs{{"structure", coerced::Text{"FCC"}}, {"count", coerced::Int{count}}};
    CapabilityOutcome o = run_capability("allowed_reflections_cubic", inputs);
    EXPECT_EQ(o.which, CapabilityOutcome::Case::Rejected) << count;
    EXPECT_EQ(o.message, "count must be between 1 and 15") << count;
  }
  // The same count of 40 through solve stops at the declared bound, so the message names the input
  // and the value it got and carries no capability title.
  EXPECT_EQ(answer_text(testing::ask("allowed_reflections_cubic", {in("structure", "FCC"), in("count", 40)})),
            "INVALID_INPUT: count: must be at most 15, got 40.");
}

TEST(DiffractionSolve, StructureFactor) {
  struct Case {
    const char* structure;
    int h, k, l;
    const char* want;
  };
  const char* strong = "F_over_f=4.0, F2_over_f2=16.0, allowed=true";
  const char* extinct = "F_over_f=0.0, F2_over_f2=0.0, allowed=false";
  const char* bcc = "F_over_f=2.0, F2_over_f2=4.0, allowed=true";
  // Diamond with all indices odd: the four face-centred positions agree and the second atom of
  // each pair is a quarter turn off, so the size is 4 x sqrt(2) = 5.65685424949 and its square 32.
  const char* odd = "F_over_f=5.65685424949, F2_over_f2=32.0, allowed=true";
  // Diamond with even indices and h + k + l a multiple of 4: all eight atoms scatter in phase. (2
  // 0 0) and (2 2 2), with sums 2 and 6, put the pair half a turn apart and cancel.
  const char* even = "F_over_f=8.0, F2_over_f2=64.0, allowed=true";
  // The negative indices check that only parity and divisibility count: (-4 0 0) has the sum -4,
  // still a multiple of 4, and gives the same 8.0 as (4 0 0).
  const Case cases[] = {
      {"FCC", 1, 1, 1, strong},
      {"FCC", 2, 0, 0, strong},
      {"FCC", 1, 0, 0, extinct},
      {"FCC", 2, 1, 0, extinct},
      {"BCC", 1, 0, 0, extinct},
      {"BCC", 1, 1, 0, bcc},
      {"BCC", 2, 0, 0, bcc},
      {"SC", 1, 0, 0, "F_over_f=1.0, F2_over_f2=1.0, allowed=true"},
      {"SC", 3, -2, 7, "F_over_f=1.0, F2_over_f2=1.0, allowed=true"},
      {"diamond", 1, 1, 1, odd},
      {"diamond", 3, 1, 1, odd},
      {"diamond", 2, 2, 0, even},
      {"diamond", 4, 0, 0, even},
      {"diamond", 2, 0, 0, extinct},
      {"diamond", 2, 2, 2, extinct},
      {"diamond", 2, 1, 1, extinct},
      {"FCC", -1, 1, 1, strong},
      {"BCC", -1, 1, 0, bcc},
      {"diamond", -4, 0, 0, even},
  };
  for (const Case& c : cases) {
    const Answer a = testing::ask("structure_factor_cubic",
                                  {in("structure", c.structure), in("h", c.h), in("k", c.k), in("l", c.l)});
    EXPECT_EQ(answer_text(a), c.want) << c.structure << " " << c.h << c.k << c.l;
  }
  // For (0 0 0) every phase factor is 1 and the sum would be the full atom count, an allowed
  // reflection by the rules, so the indices have to be refused explicitly.
  EXPECT_EQ(
      answer_text(testing::ask("structure_factor_cubic", {in("structure", "FCC"), in("h", 0), in("k", 0), in("l", 0)})),
      "INVALID_INPUT: Structure factor and extinction of a cubic reflection: the Miller indices must not all be zero.");
}

TEST(DiffractionSolve, InterplanarSpacings) {
  const std::string cubic = "INVALID_INPUT: Interplanar spacing of a cubic crystal: ";
  const std::string tetragonal = "INVALID_INPUT: Interplanar spacing of a tetragonal crystal: ";
  const std::string orthorhombic = "INVALID_INPUT: Interplanar spacing of an orthorhombic crystal: ";
  const std::string hexagonal = "INVALID_INPUT: Interplanar spacing of a hexagonal crystal: ";
  const std::string triclinic = "INVALID_INPUT: Interplanar spacing of a general (triclinic) cell: ";
  const std::string zero = "the Miller indices must not all be zero.";
  auto hkl = [](int h, int k, int l) { return std::vector<GivenInput>{in("h", h), in("k", k), in("l", l)}; };
  // Both lists are taken by value, so appending changes only the local copy, and hex and tri below
  // stay usable for further rows. The calls nest: with(hkl(1, 0, 1), ...) adds i after the
  // indices.
  auto with = [](std::vector<GivenInput> cell, std::vector<GivenInput> rest) {
    cell.insert(cell.end(), rest.begin(), rest.end());
    return cell;
  };
  const std::vector<GivenInput> hex = {in("a", "3.209e-10 m"), in("c", "5.211e-10 m")};
  // All angles are 90 degrees, so the triclinic formula has to reduce to the orthorhombic one: 1 /
  // sqrt(1/25 + 1/36) = 3.8411 angstrom for (1 1 0).
  const std::vector<GivenInput> tri = {in("a", "5e-10 m"), in("b", "6e-10 m"), in("c", "7e-10 m"),
                                       in("alpha", 90),    in("beta", 90),     in("gamma", 90)};
  // The index i may be left out, but if given it must be -(h + k): for (1 0 1), -1 passes and 1 is
  // refused. Three angles of 120 degrees each pass the 0 to 180 range, yet the volume term 1 - 3
  // cos^2 + 2 cos^3 is 1 - 0.75 - 0.25 = 0, so the cell is flat and refused. Bad lengths are
  // reported before zero indices. In the last triclinic row the 1e-300 m edge decides alone, and d
  // is a sin(100 degrees) = 0.9848 a.
  expect_answers({
      {"d_spacing_cubic", with({in("a", "3.615e-10 m")}, hkl(1, 1, 1)), "d=2.08712122312e-10 m, d_nm=0.208712122312"},
      {"d_spacing_cubic", with({in("a", "3.615e-10 m")}, hkl(-1, -1, -1)),
       "d=2.08712122312e-10 m, d_nm=0.208712122312"},
      {"d_spacing_cubic", with({in("a", "2.866e-10 m")}, hkl(2, 1, 1)), "d=1.17003960047e-10 m, d_nm=0.117003960047"},
      {"d_spacing_tetragonal", with({in("a", "3e-10 m"), in("c", "5e-10 m")}, hkl(1, 0, 1)),
       "d=2.57247877714e-10 m, d_nm=0.257247877714"},
      {"d_spacing_orthorhombic", with({in("a", "4e-10 m"), in("b", "5e-10 m"), in("c", "6e-10 m")}, hkl(1, 1, 0)),
       "d=3.12347523777e-10 m, d_nm=0.312347523777"},
      {"d_spacing_hexagonal", with(hex, hkl(1, 0, 1)), "d=2.45214978145e-10 m, d_nm=0.245214978145"},
      {"d_spacing_hexagonal", with(hex, with(hkl(1, 0, 1), {in("i", -1)})),
       "d=2.45214978145e-10 m, d_nm=0.245214978145"},
      {"d_spacing_hexagonal", with(hex, with(hkl(1, 0, 1), {in("i", 1)})),
       hexagonal + "in (h k i l) the index i must equal -(h + k)."},
      {"d_spacing_hexagonal", with(hex, with(hkl(0, 0, 1), {in("i", 0)})), "d=5.211e-10 m, d_nm=0.5211"},
      {"d_spacing_triclinic", with(tri, hkl(1, 1, 0)), "d=3.84110639799e-10 m, d_nm=0.384110639799"},
      {"d_spacing_cubic", with({in("a", "0 m")}, hkl(1, 1, 1)),
       cubic + "the lattice parameter must be a positive number."},
      {"d_spacing_cubic", with({in("a", "-1 m")}, hkl(0, 0, 0)),
       cubic + "the lattice parameter must be a positive number."},
      {"d_spacing_cubic", with({in("a", "3.615e-10 m")}, hkl(0, 0, 0)), cubic + zero},
      {"d_spacing_tetragonal", with({in("a", "3e-10 m"), in("c", "0 m")}, hkl(1, 0, 1)),
       tetragonal + "the lattice parameters must be a positive number."},
      {"d_spacing_tetragonal", with({in("a", "3e-10 m"), in("c", "5e-10 m")}, hkl(0, 0, 0)), tetragonal + zero},
      {"d_spacing_orthorhombic", with({in("a", "4e-10 m"), in("b", "-5e-10 m"), in("c", "6e-10 m")}, hkl(1, 1, 0)),
       orthorhombic + "the lattice parameters must be a positive number."},
      {"d_spacing_orthorhombic", with({in("a", "4e-10 m"), in("b", "5e-10 m"), in("c", "6e-10 m")}, hkl(0, 0, 0)),
       orthorhombic + zero},
      {"d_spacing_hexagonal", with({in("a", "0 m"), in("c", "5.211e-10 m")}, hkl(1, 0, 1)),
       hexagonal + "the lattice parameters must be a positive number."},
      {"d_spacing_hexagonal", with(hex, hkl(0, 0, 0)), hexagonal + zero},
      {"d_spacing_triclinic", with(tri, hkl(0, 0, 0)), triclinic + zero},
      {"d_spacing_triclinic",
       with({in("a", "5e-10 m"), in("b", "6e-10 m"), in("c", "7e-10 m"), in("alpha", 120), in("beta", 120),
             in("gamma", 120)},
            hkl(1, 1, 0)),
       triclinic + "the cell angles are incompatible (no cell has them)."},
      {"d_spacing_triclinic",
       with({in("a", "5e-10 m"), in("b", "6e-10 m"), in("c", "7e-10 m"), in("alpha", 0), in("beta", 90),
             in("gamma", 90)},
            hkl(1, 1, 0)),
       triclinic + "cell angles must lie between 0 and 180 degrees."},
      {"d_spacing_triclinic",
       with({in("a", "0 m"), in("b", "6e-10 m"), in("c", "7e-10 m"), in("alpha", 90), in("beta", 90), in("gamma", 90)},
            hkl(0, 0, 0)),
       triclinic + "the cell lengths must be a positive number."},
      // The square of a length of 1.5e-162 m underflows to 0.0, but an edge whose indices are
      // zero takes no part in the spacing; nor does the far longer edge beside a short one.
      {"d_spacing_tetragonal", with({in("a", "1.5e-162 m"), in("c", "5e-10 m")}, hkl(0, 0, 1)), "d=5e-10 m, d_nm=0.5"},
      {"d_spacing_tetragonal", with({in("a", "1.5e-162 m"), in("c", "5e-10 m")}, hkl(1, 0, 1)),
       "d=1.5e-162 m, d_nm=1.5e-153"},
      {"d_spacing_tetragonal", with({in("a", "1e160 nm"), in("c", "0.5 nm")}, hkl(1, 0, 1)), "d=5e-10 m, d_nm=0.5"},
      {"d_spacing_orthorhombic",
       with({in("a", "1e160 nm"), in("b", "0.5 nm"), in("c", "0.6 nm")}, hkl(1, 1, 0)), "d=5e-10 m, d_nm=0.5"},
      {"d_spacing_hexagonal", with({in("a", "0.3209 nm"), in("c", "1e160 nm")}, hkl(1, 0, 1)),
       "d=2.77907552074e-10 m, d_nm=0.277907552074"},
      {"d_spacing_triclinic",
       with({in("a", "1e-300 m"), in("b", "6e-10 m"), in("c", "1e300 m"), in("alpha", 90), in("beta", 100),
             in("gamma", 90)},
            hkl(1, 1, 1)),
       "d=9.84807753012e-301 m, d_nm=9.84807753012e-292"},
      {"d_spacing_cubic", hkl(1, 1, 1), "NEEDS_INPUT"},
  });
  const Answer oblique =
      testing::ask("d_spacing_triclinic", with({in("a", "5e-10 m"), in("b", "6e-10 m"), in("c", "7e-10 m"),
                                                in("alpha", 80), in("beta", 95), in("gamma", 105)},
                                               hkl(1, 1, 0)));
  // Has to stop the test on any other outcome, since values[1] below is read without a look at the
  // size of the list.
  ASSERT_EQ(oblique.outcome, "SOLVED");
  // values[1] is d_nm. Ten characters are the leading 0. and eight decimals, so the last digits
  // may move by rounding without failing the test.
  EXPECT_EQ(oblique.values[1].value.text().substr(0, 10), "0.33064405");
}

// The Bragg, reflection-angle and allowed-reflection checks rerun their own bodies: every
// accepted request has the residual 0.0 exactly.
TEST(DiffractionSolve, RerunChecksGiveResidualZero) {
  // Only capabilities whose check repeats the body belong here; spacings and structure factor are
  // recomputed by a second route and may leave a small rounding residual. Some requests omit n or
  // count, so the default that the check takes must be the same as the body's.
  const std::vector<std::pair<const char*, InputMap>> requests = {
      {"bragg_angle", {{"d", coerced::Float{2.087e-10}}, {"lam", coerced::Float{1.542e-10}}}},
      {"bragg_angle", {{"d", coerced::Float{2.087e-10}}, {"lam", coerced::Float{1.542e-10}}, {"n", coerced::Int{2}}}},
      {"bragg_spacing", {{"lam", coerced::Float{1.542e-10}}, {"theta", coerced::Float{30.0}}}},
      {"bragg_wavelength", {{"d", coerced::Float{2e-10}}, {"theta", coerced::Float{40.0}}, {"n", coerced::Int{2}}}},
      {"cubic_reflection_angle",
       {{"a", coerced::Float{3.615e-10}},
        {"h", coerced::Int{1}},
        {"k", coerced::Int{1}},
        {"l", coerced::Int{1}},
        {"lam", coerced::Float{1.542e-10}}}},
      {"allowed_reflections_cubic", {{"structure", coerced::Text{"diamond"}}, {"count", coerced::Int{15}}}},
      {"allowed_reflections_cubic", {{"structure", coerced::Text{"BCC"}}}},
  };
  for (const auto& [key, inputs] : requests) {
    const CapabilityOutcome o = run_capability(key, inputs);
    ASSERT_EQ(o.which, CapabilityOutcome::Case::Computed) << key;
    // Equality is meant: the rerun performs the same operations on the same inputs, so even the
    // last bit has to agree.
    EXPECT_EQ(o.residual, 0.0) << key;
  }
}

}  // namespace
}  // namespace ms
