// The diffraction capabilities against a plain-Python transcription of their bodies and
// checks (testdata/reference.py): a few hundred seeded random inputs per capability, plus
// refusals and failures, go through run_capability and through one python3 process per
// test, and every outcome must agree to the bit: the same outputs in the same order with
// the same kinds, JSON texts and doubles, the same residual, the same refusal message.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/json.h"
#include "procedures/testing/reference_harness.h"

namespace ms {
namespace {

using testing::Request;
using testing::Tally;
using zy::eng::CapabilityOutcome;
using zy::testing::hex_bits;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The shared output text plus lists, which the reflection lists need.
std::string output_text(const zy::json::Value& v) {
  if (v.is_array()) return "l:" + zy::json::write_compact(v);
  return testing::output_text(v);
}

std::string outcome_line(const CapabilityOutcome& o) {
  if (o.which != CapabilityOutcome::Case::Computed) return testing::outcome_line(o);
  std::string line = "C\t" + hex_bits(o.residual);
  for (const auto& [name, value] : o.outputs) line += "\t" + name + "=" + output_text(value);
  return line;
}

Tally expect_same_as_reference(const std::vector<Request>& requests) {
  return testing::expect_same_as_reference("diffraction", requests, [](const Request& r) {
    return outcome_line(run_capability(r.key(), r.inputs()));
  });
}

// Seeded inputs in realistic ranges.
class Inputs : public testing::Draw {
 public:
  using Draw::Draw;

  double length() { return log_uniform(5e-11, 2e-9); }
  double wavelength() { return log_uniform(3e-11, 3e-10); }

  // An order: absent (the default 1), or 1 to 10, now and then 0 or negative.
  void order(Request& r) {
    const double u = uniform(0.0, 1.0);
    if (u < 0.3) return;
    if (u < 0.35) {
      r.i("n", integer(-2, 0));
    } else if (u < 0.4) {
      r.f("n", uniform(0.5, 4.0));  // cut toward zero, as int() does
    } else {
      r.i("n", integer(1, 10));
    }
  }

  // A Bragg angle in degrees: mostly inside (0, 90), as a float or a whole int, now and
  // then on or beyond the bounds.
  void bragg_theta(Request& r) {
    const double u = uniform(0.0, 1.0);
    if (u < 0.1) {
      r.i("theta", integer(1, 89));
    } else if (u < 0.15) {
      r.f("theta", pick(std::array<double, 6>{0.0, 90.0, -5.0, 95.0, 180.0, kNaN}));
    } else {
      r.f("theta", uniform(0.01, 89.99));
    }
  }

  // Miller indices in -6..6 (not all zero), sometimes as whole floats, now and then large,
  // all zero or with a fraction.
  void indices(Request& r) {
    std::array<int64_t, 3> t{integer(-6, 6), integer(-6, 6), integer(-6, 6)};
    if (t[0] == 0 && t[1] == 0 && t[2] == 0) t[0] = 1;
    const double u = uniform(0.0, 1.0);
    if (u < 0.03) {
      t = {0, 0, 0};
    } else if (u < 0.06) {
      t[integer(0, 2)] = integer(-3000000000LL, 3000000000LL);
    }
    const char* names[] = {"h", "k", "l"};
    if (uniform(0.0, 1.0) < 0.1) {
      for (int j = 0; j < 3; ++j) r.f(names[j], static_cast<double>(t[j]));
      if (chance(0.3)) r.f(names[integer(0, 2)], 0.5);
    } else {
      for (int j = 0; j < 3; ++j) r.i(names[j], t[j]);
    }
  }

  // A cell angle: mostly any double in 60..120, sometimes a whole number of degrees (as an
  // int or a float), sometimes exactly a right angle.
  void angle(Request& r, const std::string& name) {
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

  // A length, now and then zero, negative, infinite or NaN.
  double maybe_bad_length() {
    if (chance(0.04)) return pick(std::array<double, 4>{0.0, -2e-10, kInf, kNaN});
    return length();
  }

};

constexpr std::array<const char*, 4> kCubic = {"SC", "BCC", "FCC", "diamond"};

TEST(DiffractionReference, BraggAngle) {
  Inputs in(201);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("bragg_angle");
    const double d = in.maybe_bad_length();
    // Wavelengths mostly below 2d, so that most requests reflect.
    r.f("d", d).f("lam", in.chance(0.8) && d > 0 ? d * in.uniform(0.05, 1.9) : in.wavelength());
    in.order(r);
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 180);
  EXPECT_GE(t.rejected, 60);
}

TEST(DiffractionReference, BraggSpacingAndWavelength) {
  Inputs in(202);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request spacing("bragg_spacing");
    spacing.f("lam", in.chance(0.96) ? in.wavelength() : in.maybe_bad_length());
    in.bragg_theta(spacing);
    in.order(spacing);
    rs.push_back(spacing);
    Request wavelength("bragg_wavelength");
    wavelength.f("d", in.maybe_bad_length());
    in.bragg_theta(wavelength);
    in.order(wavelength);
    rs.push_back(wavelength);
  }
  // An angle so small that its sine is 0.0: the spacing divides by zero.
  Request tiny("bragg_spacing");
  tiny.f("lam", 1.542e-10).f("theta", std::numeric_limits<double>::denorm_min());
  rs.push_back(tiny);
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 550);
  EXPECT_GE(t.rejected, 81);
  EXPECT_EQ(t.failed, 0);
}

TEST(DiffractionReference, CubicReflectionAngle) {
  Inputs in(203);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("cubic_reflection_angle");
    r.f("a", in.maybe_bad_length());
    in.indices(r);
    r.f("lam", in.wavelength());
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 150);
  EXPECT_GE(t.rejected, 100);
}

TEST(DiffractionReference, StructureFactor) {
  Inputs in(204);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("structure_factor_cubic");
    r.s("structure", in.pick(kCubic));
    in.indices(r);
    rs.push_back(r);
  }
  // Indices far past where a float phase of a half-index keeps its angle, to the ends of a
  // 64-bit integer: answered and checked like small ones.
  for (const char* structure : {"SC", "BCC", "FCC", "diamond"})
    for (const std::array<int64_t, 3>& hkl : std::vector<std::array<int64_t, 3>>{
             {3, 2, 4194304},
             {3, 2, 4194305},
             {1, 1, 2700001},
             {INT64_MAX, INT64_MAX, INT64_MAX},
             {INT64_MIN, 0, 0},
             {INT64_MIN, INT64_MAX, 1},
             {9007199254740993, -9007199254740993, 4},
         }) {
      Request big("structure_factor_cubic");
      big.s("structure", structure).i("h", hkl[0]).i("k", hkl[1]).i("l", hkl[2]);
      rs.push_back(big);
    }
  // Outside the table (a direct call only): the diamond rules, and a check that cannot look it up.
  Request unknown("structure_factor_cubic");
  unknown.s("structure", "BCT").i("h", 2).i("k", 2).i("l", 0);
  rs.push_back(unknown);
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 350);
  EXPECT_GE(t.rejected, 10);
}

TEST(DiffractionReference, AllowedReflections) {
  std::vector<Request> rs;
  for (const char* structure : kCubic) {
    Request absent("allowed_reflections_cubic");
    absent.s("structure", structure);
    rs.push_back(absent);
    for (int64_t count = -1; count <= 17; ++count) {
      Request r("allowed_reflections_cubic");
      r.s("structure", structure).i("count", count);
      rs.push_back(r);
    }
    for (double count : {2.9, 15.5, 0.5}) {
      Request r("allowed_reflections_cubic");
      r.s("structure", structure).f("count", count);
      rs.push_back(r);
    }
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_EQ(t.computed, 4 * (1 + 15 + 2));
  EXPECT_EQ(t.rejected, 4 * (4 + 1));
}

// The indices and the lengths of a spacing request, the lengths named in order.
void spacing_request(Inputs& in, Request& r, std::initializer_list<const char*> lengths) {
  for (const char* name : lengths) r.f(name, in.maybe_bad_length());
  in.indices(r);
}

TEST(DiffractionReference, InterplanarSpacings) {
  Inputs in(205);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request cubic("d_spacing_cubic");
    spacing_request(in, cubic, {"a"});
    rs.push_back(cubic);
    Request tetragonal("d_spacing_tetragonal");
    spacing_request(in, tetragonal, {"a", "c"});
    rs.push_back(tetragonal);
    Request orthorhombic("d_spacing_orthorhombic");
    spacing_request(in, orthorhombic, {"a", "b", "c"});
    rs.push_back(orthorhombic);
    Request hexagonal("d_spacing_hexagonal");
    spacing_request(in, hexagonal, {"a", "c"});
    const double u = in.uniform(0.0, 1.0);
    if (u < 0.4) {
      // The right i, as the request would state it; a wrong one now and then.
      const auto& m = hexagonal.inputs();
      auto whole = [](const zy::eng::CoercedValue& v) {
        if (const auto* f = std::get_if<zy::eng::coerced::Float>(&v)) return static_cast<int64_t>(f->value);
        return std::get<zy::eng::coerced::Int>(v).value;
      };
      const int64_t i = -(whole(m.at("h")) + whole(m.at("k")));
      hexagonal.i("i", in.chance(0.8) ? i : i + 1);
    }
    rs.push_back(hexagonal);
    Request triclinic("d_spacing_triclinic");
    triclinic.f("a", in.maybe_bad_length()).f("b", in.length()).f("c", in.length());
    in.angle(triclinic, "alpha");
    in.angle(triclinic, "beta");
    in.angle(triclinic, "gamma");
    in.indices(triclinic);
    rs.push_back(triclinic);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 1200);
  EXPECT_GE(t.rejected, 150);
}

// Lattice parameters at the ends of a float's range, alone and beside ordinary ones: the
// check's general cell holds their squares and sixth powers in units of a power of two,
// and refuses only edges too far apart in size for any such unit.
TEST(DiffractionReference, SpacingsAtTheEndsOfTheFloatRange) {
  std::vector<Request> rs;
  const double ends[] = {5e-324, 1e-320, 1e-300, 1e-160, 1e-60, 1e60, 1e160, 1e300, 1.7e308};
  for (const double x : ends)
    for (const std::array<int64_t, 3>& hkl : std::vector<std::array<int64_t, 3>>{{1, 1, 1}, {1, 0, 0}, {0, 0, 1}}) {
      Request cubic("d_spacing_cubic");
      cubic.f("a", x).i("h", hkl[0]).i("k", hkl[1]).i("l", hkl[2]);
      rs.push_back(cubic);
      Request tetragonal("d_spacing_tetragonal");
      tetragonal.f("a", x).f("c", 5e-10).i("h", hkl[0]).i("k", hkl[1]).i("l", hkl[2]);
      rs.push_back(tetragonal);
      Request orthorhombic("d_spacing_orthorhombic");
      orthorhombic.f("a", x).f("b", 2 * x).f("c", 3 * x).i("h", hkl[0]).i("k", hkl[1]).i("l", hkl[2]);
      rs.push_back(orthorhombic);
      Request hexagonal("d_spacing_hexagonal");
      hexagonal.f("a", 3.2e-10).f("c", x).i("h", hkl[0]).i("k", hkl[1]).i("l", hkl[2]);
      rs.push_back(hexagonal);
      // Edges far apart in size, each with an index: every one of them a value.
      Request apart("d_spacing_orthorhombic");
      apart.f("a", x).f("b", 5e-10).f("c", 1.0 / x).i("h", hkl[0]).i("k", 1).i("l", hkl[2]);
      rs.push_back(apart);
      Request oblique("d_spacing_triclinic");
      oblique.f("a", x).f("b", 6e-10).f("c", 7e-10).f("alpha", 80.0).f("beta", 95.0).f("gamma", 105.0);
      oblique.i("h", hkl[0]).i("k", hkl[1]).i("l", hkl[2]);
      rs.push_back(oblique);
    }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 40);
  EXPECT_GE(t.rejected, 20);
  EXPECT_EQ(t.failed, 0);
}

// Cells that no crystal has, and the hexagonal (0 0 1) whose spacing is c.
TEST(DiffractionReference, CellRefusalsAndSpecialPlanes) {
  std::vector<Request> rs;
  auto triclinic = [&](double a, double al, double be, double ga, int64_t h, int64_t k, int64_t l) {
    Request r("d_spacing_triclinic");
    r.f("a", a).f("b", 6e-10).f("c", 7e-10).f("alpha", al).f("beta", be).f("gamma", ga);
    r.i("h", h).i("k", k).i("l", l);
    rs.push_back(r);
  };
  triclinic(5e-10, 120, 120, 120, 1, 1, 0);
  triclinic(5e-10, 150, 150, 150, 1, 1, 0);
  triclinic(5e-10, 0, 90, 90, 1, 1, 0);
  triclinic(5e-10, 90, 180, 90, 1, 1, 0);
  triclinic(5e-10, 90, 90, kNaN, 1, 1, 0);
  triclinic(0.0, 90, 90, 90, 0, 0, 0);
  triclinic(5e-10, 90, 90, 90, 0, 0, 0);
  triclinic(5e-10, 60, 60, 60, 1, 1, 1);
  triclinic(5e-10, 30, 30, 90, 1, 0, 0);
  triclinic(5e-10, 90, 90, 179.9999, 1, 0, 0);
  for (int64_t i : {0, 1, -1}) {
    Request r("d_spacing_hexagonal");
    r.f("a", 3.209e-10).f("c", 5.211e-10).i("h", 0).i("k", 0).i("l", 1).i("i", i);
    rs.push_back(r);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GE(t.computed, 3);
  EXPECT_GE(t.rejected, 8);
}

// Magnitudes far outside the realistic ranges: squares that underflow to 0.0 and divide
// by zero, overflow to infinity, subnormal results.
TEST(DiffractionReference, ExtremeMagnitudes) {
  Inputs in(206);
  const std::array<double, 10> magnitudes = {4e-320, 1e-200, 1.5e-162, 1e-110, 1e-30, 0.5, 1e30, 1e110, 1e200, 1.7e308};
  std::vector<Request> rs;
  for (int n = 0; n < 40; ++n) {
    auto length = [&] { return in.pick(magnitudes) * in.uniform(1.0, 2.0); };
    Request angle("bragg_angle");
    angle.f("d", length()).f("lam", length());
    rs.push_back(angle);
    Request spacing("bragg_spacing");
    spacing.f("lam", length()).f("theta", in.chance(0.5) ? length() : in.uniform(0.0, 90.0));
    rs.push_back(spacing);
    Request wavelength("bragg_wavelength");
    wavelength.f("d", length()).f("theta", in.chance(0.5) ? length() : in.uniform(0.0, 90.0));
    rs.push_back(wavelength);
    Request reflection("cubic_reflection_angle");
    reflection.f("a", length()).i("h", 1).i("k", 1).i("l", 1).f("lam", length());
    rs.push_back(reflection);
    Request cubic("d_spacing_cubic");
    cubic.f("a", length()).i("h", 1).i("k", 2).i("l", 3);
    rs.push_back(cubic);
    Request tetragonal("d_spacing_tetragonal");
    tetragonal.f("a", length()).f("c", length()).i("h", 0).i("k", 0).i("l", 1);
    rs.push_back(tetragonal);
    Request orthorhombic("d_spacing_orthorhombic");
    orthorhombic.f("a", length()).f("b", length()).f("c", length()).i("h", 1).i("k", 1).i("l", 1);
    rs.push_back(orthorhombic);
    Request hexagonal("d_spacing_hexagonal");
    hexagonal.f("a", length()).f("c", length()).i("h", 1).i("k", 0).i("l", 1);
    rs.push_back(hexagonal);
    Request triclinic("d_spacing_triclinic");
    triclinic.f("a", length()).f("b", length()).f("c", length()).f("alpha", 80.0).f("beta", 95.0).f("gamma", 105.0);
    triclinic.i("h", 1).i("k", 1).i("l", 0);
    rs.push_back(triclinic);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GT(t.computed, 0);
  EXPECT_GT(t.rejected, 0);
  EXPECT_EQ(t.failed, 0);
}

// Ints and bools where the package declares floats: called directly, the bodies compute
// with them as Python would (int products stay exact, true division gives floats).
TEST(DiffractionReference, IntAndBoolInputs) {
  Inputs in(207);
  std::vector<Request> rs;
  auto number = [&](Request& r, const char* name) {
    const double u = in.uniform(0.0, 1.0);
    if (u < 0.4) {
      r.i(name, in.integer(1, 9));
    } else if (u < 0.5) {
      r.i(name, in.integer(-2, 0));
    } else if (u < 0.6) {
      r.b(name, in.chance(0.7));
    } else {
      r.f(name, in.uniform(0.1, 9.0));
    }
  };
  for (int n = 0; n < 60; ++n) {
    Request angle("bragg_angle");
    number(angle, "d");
    number(angle, "lam");
    rs.push_back(angle);
    Request wavelength("bragg_wavelength");
    number(wavelength, "d");
    number(wavelength, "theta");
    number(wavelength, "n");
    rs.push_back(wavelength);
    Request reflection("cubic_reflection_angle");
    number(reflection, "a");
    number(reflection, "lam");
    reflection.i("h", 1).b("k", true).i("l", 0);
    rs.push_back(reflection);
    Request tetragonal("d_spacing_tetragonal");
    number(tetragonal, "a");
    number(tetragonal, "c");
    tetragonal.i("h", 1).i("k", 0).b("l", true);
    rs.push_back(tetragonal);
    Request triclinic("d_spacing_triclinic");
    number(triclinic, "a");
    number(triclinic, "b");
    number(triclinic, "c");
    triclinic.i("alpha", 90).i("beta", 90).i("gamma", 120).i("h", 1).i("k", 1).i("l", 1);
    rs.push_back(triclinic);
  }
  const Tally t = expect_same_as_reference(rs);
  EXPECT_GT(t.computed, 100);
  EXPECT_GT(t.rejected, 10);
}

}  // namespace
}  // namespace ms
