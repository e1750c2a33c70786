// Every crystal routine and body against the reference interpreter on generated inputs:
// general cells, odd angles, every structure, negative indices. The finished outputs keep
// 12 digits, so the raw metric and angle routines are compared too, where the order of
// the operations shows in the last bit. This transcription was written apart from the one in
// testdata/reference.py (which drives whole capabilities through run_capability); two readings
// of the same formulas agreeing with the code is the point, so neither derives from the other.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "procedures/crystal/angle_between_directions.h"
#include "procedures/crystal/angle_between_directions_cubic.h"
#include "procedures/crystal/angle_between_planes.h"
#include "procedures/crystal/ceramic_density.h"
#include "procedures/crystal/cubic_lattice_parameter.h"
#include "procedures/crystal/hcp_cell_density.h"
#include "procedures/crystal/lattice.h"
#include "procedures/crystal/lattice_parameter_from_density.h"
#include "procedures/crystal/linear_density.h"
#include "procedures/crystal/miller_bravais_direction.h"
#include "procedures/crystal/miller_bravais_to_three_index.h"
#include "procedures/crystal/miller_indices_from_intercepts.h"
#include "procedures/crystal/planar_density.h"
#include "procedures/crystal/polymorphic_volume_change.h"
#include "procedures/crystal/radius_ratio_coordination.h"
#include "procedures/crystal/structures.h"
#include "procedures/crystal/theoretical_density.h"
#include "procedures/crystal/unit_cell_volume.h"
#include "py/arith.h"
#include "py/repr.h"
#include "py/sequence.h"
#include "py/testing/cpython_run.h"
#include "py/testing/values.h"

namespace ms {
namespace {

using namespace zy::py;
using namespace zy::py::testing;

// The same arithmetic in the reference interpreter, operation for operation. Its sum of
// floats is the compensated one of newer interpreters, spelled out for older ones.
const char* kReference = R"py(import sys, math
from fractions import Fraction
def psum(items):
    if sys.version_info >= (3, 12): return sum(items)
    acc, i = 0, 0
    while i < len(items) and type(items[i]) is int: acc += items[i]; i += 1
    if i == len(items): return acc
    s, c = acc + items[i], 0.0
    for x in items[i + 1:]:
        t = s + x
        c += (s - t) + x if abs(s) >= abs(x) else (x - t) + s
        s = t
    return s + c if c and math.isfinite(c) else s
def cosd(x):
    if x % 90 == 0: return [1.0, 0.0, -1.0, 0.0][int(x // 90) % 4]
    return math.cos(math.radians(x))
def positive(name, vs):
    for v in vs:
        if not (isinstance(v, (bool, int, float)) and math.isfinite(v) and v > 0): raise ValueError(name + " must be a positive number")
def rv(v):
    if isinstance(v, (bool, int, str)): return v
    if v == 0: return 0.0
    return v if not math.isfinite(v) else float(format(v, '.12g'))
def fin(d): return {k: rv(v) for k, v in d.items()}
def vcell(a, b, c, al, be, ga):
    positive("the cell lengths", (a, b, c))
    for x in (al, be, ga):
        if not (0 < x < 180): raise ValueError("cell angles must lie between 0 and 180 degrees")
    ca, cb, cg = cosd(al), cosd(be), cosd(ga)
    q = 1 - ca*ca - cb*cb - cg*cg + 2*ca*cb*cg
    if q <= 1e-12: raise ValueError("the cell angles are incompatible (no cell has them)")
    return q
def vind(name, xs):
    for x in xs:
        if not (isinstance(x, (bool, int)) or (isinstance(x, float) and x == int(x))): raise ValueError(name + " must be whole numbers")
    if all([int(x) == 0 for x in xs]): raise ValueError(name + " must not all be zero")
    return [int(x) for x in xs]
def metric(a, b, c, al, be, ga):
    ca, cb, cg = cosd(al), cosd(be), cosd(ga)
    return [[a*a, a*b*cg, a*c*cb], [a*b*cg, b*b, b*c*ca], [a*c*cb, b*c*ca, c*c]]
def recip(g):
    det = g[0][0]*(g[1][1]*g[2][2] - g[1][2]*g[2][1]) - g[0][1]*(g[1][0]*g[2][2] - g[1][2]*g[2][0]) + g[0][2]*(g[1][0]*g[2][1] - g[1][1]*g[2][0])
    if det <= 0: raise ValueError("the cell parameters do not form a cell (the angles are incompatible)")
    return [[x / det for x in row] for row in adj(g)]
def adj(g):
    return [[g[1][1]*g[2][2] - g[1][2]*g[2][1], g[0][2]*g[2][1] - g[0][1]*g[2][2], g[0][1]*g[1][2] - g[0][2]*g[1][1]],
            [g[1][2]*g[2][0] - g[1][0]*g[2][2], g[0][0]*g[2][2] - g[0][2]*g[2][0], g[0][2]*g[1][0] - g[0][0]*g[1][2]],
            [g[1][0]*g[2][1] - g[1][1]*g[2][0], g[0][1]*g[2][0] - g[0][0]*g[2][1], g[0][0]*g[1][1] - g[0][1]*g[1][0]]]
def mdot(G, u, v): return psum([u[i]*G[i][j]*v[j] for i in range(3) for j in range(3)])
def angle(G, u, v):
    uu, vv, x = mdot(G, u, u), mdot(G, v, v), mdot(G, u, v)
    s2 = uu*vv - x*x
    if s2 <= 1e-2*uu*vv:
        w = [u[1]*v[2] - u[2]*v[1], u[2]*v[0] - u[0]*v[2], u[0]*v[1] - u[1]*v[0]]
        s2 = mdot(adj(G), w, w)
        if s2 <= 0: return 0.0 if 0 < x else 180.0
    return math.degrees(math.atan2(math.sqrt(s2), x))
NA, SQ3, S83, SQ2 = 6.02214076e23, 1.7320508075688772, 1.632993161855452, 1.4142135623730951
LF = {"SC": 2.0, "BCC": 2.3094010767585034, "FCC": 2.8284271247461903, "diamond": 4.618802153517007, "HCP": 2.0}
APC = {"SC": 1, "BCC": 2, "FCC": 4, "diamond": 8, "HCP": 6}
CER = {"rocksalt": (4, 1, 2.0), "CsCl": (1, 1, 1.1547005383792517), "zincblende": (4, 1, 2.3094010767585034), "fluorite": (4, 2, 2.3094010767585034)}
RR = [(0.15470053837925168, 3, "triangular"), (0.22474487139158894, 4, "tetrahedral"), (0.41421356237309515, 6, "octahedral"), (0.7320508075688772, 8, "cubic")]
BF = {"SC": 1.0, "BCC": 0.8660254037844386, "FCC": 0.7071067811865475}
def cvol(s, a):
    if s == "HCP": return 1.5*SQ3*a*a*(S83*a)
    return a ** 3
def gcd3(xs):
    g = 0
    for x in xs: g = math.gcd(g, abs(int(x)))
    return g
def reduce(xs):
    g = 0
    for x in xs: g = math.gcd(g, abs(x))
    return [x // g for x in xs]
def rlv(s, h, k, l):
    if s == "SC": return True
    if s == "BCC": return (h + k + l) % 2 == 0
    return h % 2 == k % 2 and k % 2 == l % 2
def certain(x, e):
    if not (e > 0) or not math.isfinite(e) or x == 0 or not math.isfinite(x): return x
    n = math.floor(-math.log10(e))
    return x if n >= 12 else float(format(x, "." + str(max(n, 1)) + "g"))
def vol_error(al, be, ga):
    u = 2.0 ** -53
    c = [float(cosd(x)) for x in (al, be, ga)]
    e = [u*abs(ci) + 2.0*u*math.sqrt(max(0.0, 1.0 - ci*ci))*abs(math.radians(float(x))) for ci, x in zip(c, (al, be, ga))]
    aa, bb, gg = c[0]*c[0], c[1]*c[1], c[2]*c[2]
    p1 = 1.0 - aa; p2 = p1 - bb; p3 = p2 - gg; t = 2.0*c[0]*c[1]*c[2]; q = p3 + t
    r = u*(aa + bb + gg + 3.0*abs(t) + abs(p1) + abs(p2) + abs(p3) + abs(q))
    k = abs(2.0*c[1]*c[2] - 2.0*c[0])*e[0] + abs(2.0*c[0]*c[2] - 2.0*c[1])*e[1] + abs(2.0*c[0]*c[1] - 2.0*c[2])*e[2]
    return (r + k)/(2.0*q) + 8.0*u
def unit_cell_volume(a, b, c, al, be, ga):
    q = vcell(a, b, c, al, be, ga); V = a*b*c*math.sqrt(q); e = vol_error(al, be, ga)
    return fin({"V": certain(V, e), "V_nm3": certain(V*1e27, e)})
def hcp_cell_density(a, c, A):
    positive("a", (a,)); positive("c", (c,)); positive("the molar mass", (A,))
    V = 1.5*SQ3*a*a*c; rho = 6*A/(V*NA)
    return fin({"V": V, "V_nm3": V*1e27, "rho": rho, "rho_gcc": rho/1000, "c_over_a": c/a})
def cubic_lattice_parameter(s, R):
    positive("the atomic radius", (R,)); a = LF[s]*R
    return fin({"a": a, "a_nm": a*1e9, "nearest_neighbour_nm": 2*R*1e9})
def theoretical_density(s, A, R):
    positive("the molar mass", (A,)); positive("the atomic radius", (R,))
    a = LF[s]*R; rho = APC[s]*A/(cvol(s, a)*NA)
    return fin({"rho": rho, "rho_gcc": rho/1000, "a_nm": a*1e9})
def lattice_parameter_from_density(s, rho, A):
    positive("the density", (rho,)); positive("the molar mass", (A,))
    if s == "HCP": a = (APC["HCP"]*A/(rho*NA*1.5*SQ3*S83))**(1/3)
    else: a = (APC[s]*A/(rho*NA))**(1/3)
    return fin({"a": a, "a_nm": a*1e9, "R_nm": a/LF[s]*1e9})
def polymorphic_volume_change(Rb, Rf):
    positive("the atomic radii", (Rb, Rf))
    VB = (4*Rb/SQ3)**3/2; VF = (2*SQ2*Rf)**3/4
    return fin({"volume_change_percent": (VF - VB)/VB*100, "V_atom_bcc_nm3": VB*1e27, "V_atom_fcc_nm3": VF*1e27})
def ceramic_density(p, rc, ra, Ac, Aa):
    positive("the ionic radii", (rc, ra)); positive("the molar masses", (Ac, Aa))
    n, k, f = CER[p]; a = f*(rc + ra); rho = n*(Ac + k*Aa)/(a**3*NA)
    return fin({"a": a, "a_nm": a*1e9, "rho": rho, "rho_gcc": rho/1000})
def radius_ratio_coordination(rc, ra):
    positive("the ionic radii", (rc, ra)); ratio = rc/ra
    if 1 <= ratio: raise ValueError("the cation must be smaller than the anion (rc/ra < 1) for the radius-ratio rules")
    cn, geo = 2, "linear"
    for lim, c, g in RR:
        if lim <= ratio: cn, geo = c, g
    return {"ratio": rv(ratio), "CN": cn, "geometry": geo}
def planar_density(s, h, k, l, a):
    positive("the lattice parameter", (a,))
    h, k, l = vind("the Miller indices", (h, k, l)); g = gcd3((h, k, l)); h, k, l = h//g, k//g, l//g
    d = a/math.sqrt(h*h + k*k + l*l); d = d/(2 - (1 if rlv(s, h, k, l) else 0))
    PD = APC[s]/a**3*d; R = BF[s]*a/2
    return fin({"PD_per_nm2": PD*1e-18, "PD": PD, "PPF": PD*math.pi*R*R})
def linear_density(s, u, v, w, a):
    positive("the lattice parameter", (a,))
    u, v, w = vind("the direction indices", (u, v, w)); g = gcd3((u, v, w)); u, v, w = u//g, v//g, w//g
    L = a*math.sqrt(u*u + v*v + w*w); odd = sum([u % 2, v % 2, w % 2])
    if (s == "BCC" and odd == 3) or (s == "FCC" and odd == 2): L = L/2
    LD = 1/L
    return fin({"LD_per_nm": LD*1e-9, "LD": LD, "repeat_nm": L*1e9, "LPF": BF[s]*a*LD})
def angle_between_planes(a, b, c, al, be, ga, *i):
    vcell(a, b, c, al, be, ga); p1 = vind("the first plane", i[:3]); p2 = vind("the second plane", i[3:])
    return fin({"angle_deg": angle(recip(metric(a, b, c, al, be, ga)), p1, p2)})
def angle_between_directions(a, b, c, al, be, ga, *i):
    vcell(a, b, c, al, be, ga); d1 = vind("the first direction", i[:3]); d2 = vind("the second direction", i[3:])
    return fin({"angle_deg": angle(metric(a, b, c, al, be, ga), d1, d2)})
def angle_between_directions_cubic(*i):
    d1 = vind("the first direction", i[:3]); d2 = vind("the second direction", i[3:])
    return fin({"angle_deg": angle([[1, 0, 0], [0, 1, 0], [0, 0, 1]], d1, d2)})
def miller_bravais_to_three_index(*i):
    u, v, t, w = vind("the direction indices", i)
    if t != -(u + v): raise ValueError("in [u v t w] the index t must equal -(u + v)")
    U, V, W = reduce([u - t, v - t, w])
    return {"U": U, "V": V, "W": W, "indices": f"[{U} {V} {W}]"}
def miller_bravais_direction(*i):
    U, V, W = vind("the direction indices", i)
    u, v, t, w = reduce([2*U - V, 2*V - U, -(U + V), 3*W])
    return {"u": u, "v": v, "t": t, "w": w, "indices": f"[{u} {v} {t} {w}]"}
def intercept(value, name):
    t = str(value).strip().lower().replace(" ", "")
    if t in ("inf", "infinity", "\u221e", "+inf", "-inf", "parallel"): return None
    try: f = Fraction(t)
    except (ValueError, ZeroDivisionError): raise ValueError(name + ": write a number, a fraction such as 1/2, or inf")
    if f == 0: raise ValueError("an intercept of 0 means the plane passes through the origin: move the origin first")
    return f
def miller_indices_from_intercepts(x, y, z):
    vs = [intercept(x, "x"), intercept(y, "y"), intercept(z, "z")]
    if all(v is None for v in vs): raise ValueError("at least one intercept must be finite")
    rs = [Fraction(0) if v is None else 1 / v for v in vs]; m = 1
    for r in rs: m = m*r.denominator // math.gcd(m, r.denominator)
    n = [int(r*m) for r in rs]; g = gcd3(tuple(n)); h, k, l = [x // g for x in n]
    return {"h": h, "k": k, "l": l, "indices": f"({h} {k} {l})"}
FUN = dict(globals())
FUN.update(validate_cell=vcell, cell_metric=metric, cell_volume=cvol,
           reciprocal_of=lambda *a: recip(metric(*a)),
           plane_angle_raw=lambda *a: angle(recip(metric(*a[:6])), list(a[6:9]), list(a[9:])),
           dir_angle_raw=lambda *a: angle(metric(*a[:6]), list(a[6:9]), list(a[9:])))
def arg(t):
    k, v = t[0], t[2:]
    return float.fromhex(v) if k == 'f' else int(v) if k == 'i' else h(v)
for line in lines:
    f, *args = line.split()
    try: print(repr(FUN[f](*[arg(t) for t in args])))
    except ValueError as e: print('Value("%s")' % e)
    except ZeroDivisionError: print("ZeroDivision")
    except OverflowError: print("Overflow")
)py";

struct Call {
  std::string name;
  std::vector<PyValue> args;
};

std::string token(const PyValue& v) {
  if (v.is_float()) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "f:%a", v.float_value());
    return buf;
  }
  if (v.is_small_int()) return "i:" + std::to_string(v.int_value());
  return "s:" + zy::py::testing::hex_text(py_str(v));
}

PyResult run(const Call& c) {
  const std::vector<PyValue>& x = c.args;
  auto list3 = [&](size_t from) { return make_list({x[from], x[from + 1], x[from + 2]}); };
  const std::string& f = c.name;
  if (f == "validate_cell") return validate_cell(x[0], x[1], x[2], x[3], x[4], x[5]);
  if (f == "cell_metric") return cell_metric(x[0], x[1], x[2], x[3], x[4], x[5]);
  if (f == "cell_volume") return cell_volume(x[0], x[1]);
  if (f == "reciprocal_of" || f == "plane_angle_raw" || f == "dir_angle_raw") {
    PyValue G = TRY(cell_metric(x[0], x[1], x[2], x[3], x[4], x[5]));
    if (f != "dir_angle_raw") G = TRY(reciprocal_metric(G));
    if (f == "reciprocal_of") return G;
    return angle_from_metric(G, list3(6), list3(9));
  }
  if (f == "unit_cell_volume") return unit_cell_volume(x[0], x[1], x[2], x[3], x[4], x[5]);
  if (f == "hcp_cell_density") return hcp_cell_density(x[0], x[1], x[2]);
  if (f == "cubic_lattice_parameter") return cubic_lattice_parameter(x[0], x[1]);
  if (f == "theoretical_density") return theoretical_density(x[0], x[1], x[2]);
  if (f == "lattice_parameter_from_density") return lattice_parameter_from_density(x[0], x[1], x[2]);
  if (f == "polymorphic_volume_change") return polymorphic_volume_change(x[0], x[1]);
  if (f == "ceramic_density") return ceramic_density(x[0], x[1], x[2], x[3], x[4]);
  if (f == "radius_ratio_coordination") return radius_ratio_coordination(x[0], x[1]);
  if (f == "planar_density") return planar_density(x[0], x[1], x[2], x[3], x[4]);
  if (f == "linear_density") return linear_density(x[0], x[1], x[2], x[3], x[4]);
  if (f == "angle_between_planes")
    return angle_between_planes(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10], x[11]);
  if (f == "angle_between_directions")
    return angle_between_directions(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10], x[11]);
  if (f == "angle_between_directions_cubic") return angle_between_directions_cubic(x[0], x[1], x[2], x[3], x[4], x[5]);
  if (f == "miller_bravais_to_three_index") return miller_bravais_to_three_index(x[0], x[1], x[2], x[3]);
  if (f == "miller_bravais_direction") return miller_bravais_direction(x[0], x[1], x[2]);
  if (f == "miller_indices_from_intercepts") return miller_indices_from_intercepts(x[0], x[1], x[2]);
  return PyError::value("no such routine: " + f);
}

std::vector<Call> generated_calls() {
  std::mt19937_64 rng(20240611);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto length = [&]() {
    switch (pick(0, 2)) {
      case 0: return F(uniform(1e-10, 1e-9));
      case 1: return F(uniform(0.5, 5.0));
      default: return F(std::pow(10.0, uniform(-60.0, 60.0)));
    }
  };
  auto angle = [&]() {
    switch (pick(0, 3)) {
      case 0: return I(std::array<int, 6>{90, 60, 120, 45, 30, 150}[pick(0, 5)]);
      case 1: return F(pick(1, 179));
      default: return F(uniform(0.01, 179.99));
    }
  };
  auto index = [&](int n) { return I(pick(-n, n)); };
  const char* structures[] = {"SC", "BCC", "FCC", "HCP", "diamond"};
  const char* cubic[] = {"SC", "BCC", "FCC"};
  const char* prototypes[] = {"rocksalt", "CsCl", "zincblende", "fluorite"};
  const char* intercepts[] = {"inf", "-inf", "1/2", "0", "2/3", "-1/3", "1.5", "0.25", "1e-2", "3", "-4", "5/6"};
  std::vector<Call> calls;
  for (int n = 0; n < 400; ++n) {
    std::vector<PyValue> cell = {length(), length(), length(), angle(), angle(), angle()};
    if (pick(0, 1)) cell[1] = cell[0];  // tetragonal and hexagonal shapes too
    std::vector<PyValue> with_indices = cell;
    for (int i = 0; i < 6; ++i) with_indices.push_back(index(6));
    for (const char* name : {"validate_cell", "cell_metric", "reciprocal_of", "unit_cell_volume"}) calls.push_back({name, cell});
    for (const char* name : {"plane_angle_raw", "dir_angle_raw", "angle_between_planes", "angle_between_directions"})
      calls.push_back({name, with_indices});
    calls.push_back({"angle_between_directions_cubic", {with_indices.begin() + 6, with_indices.end()}});
    const char* structure = structures[pick(0, 4)];
    const char* cubic_structure = cubic[pick(0, 2)];
    calls.push_back({"cell_volume", {S(structure), pick(0, 1) ? F(uniform(1e-10, 1e-9)) : F(uniform(0.1, 10.0))}});
    calls.push_back({"hcp_cell_density", {F(uniform(1e-10, 1e-9)), F(uniform(1e-10, 1e-9)), F(uniform(1e-3, 0.3))}});
    calls.push_back({"cubic_lattice_parameter", {S(structure), F(uniform(5e-11, 3e-10))}});
    calls.push_back({"theoretical_density", {S(structure), F(uniform(1e-3, 0.3)), F(uniform(5e-11, 3e-10))}});
    calls.push_back({"lattice_parameter_from_density", {S(structure), F(uniform(500.0, 22000.0)), F(uniform(1e-3, 0.3))}});
    calls.push_back({"polymorphic_volume_change", {F(uniform(5e-11, 3e-10)), F(uniform(5e-11, 3e-10))}});
    calls.push_back({"ceramic_density", {S(prototypes[pick(0, 3)]), F(uniform(5e-11, 3e-10)), F(uniform(5e-11, 3e-10)),
                                         F(uniform(1e-3, 0.3)), F(uniform(1e-3, 0.3))}});
    calls.push_back({"radius_ratio_coordination", {F(uniform(5e-11, 3e-10)), F(uniform(5e-11, 3e-10))}});
    calls.push_back({"planar_density", {S(cubic_structure), index(3), index(3), index(3), F(uniform(2e-10, 6e-10))}});
    calls.push_back({"linear_density", {S(cubic_structure), index(4), index(4), index(4), F(uniform(2e-10, 6e-10))}});
    PyValue u = index(6), v = index(6);
    calls.push_back({"miller_bravais_to_three_index", {u, v, *py_neg(*py_add(u, v)), index(6)}});
    calls.push_back({"miller_bravais_to_three_index", {index(6), index(6), index(12), index(6)}});
    calls.push_back({"miller_bravais_direction", {index(6), index(6), index(6)}});
    calls.push_back({"miller_indices_from_intercepts", {S(intercepts[pick(0, 11)]), S(intercepts[pick(0, 11)]),
                                                        S(intercepts[pick(0, 11)])}});
  }
  return calls;
}

TEST(CrystalReference, RoutinesAndBodiesMatchTheReferenceBitForBit) {
  const std::vector<Call> calls = generated_calls();
  std::vector<std::string> lines;
  for (const Call& c : calls) {
    std::string line = c.name;
    for (const PyValue& v : c.args) line += " " + token(v);
    lines.push_back(line);
  }
  const std::vector<std::string> want = zy::py::testing::run_cpython(kReference, lines);
  ASSERT_EQ(want.size(), calls.size());
  int mismatches = 0;
  for (size_t i = 0; i < calls.size() && mismatches < 10; ++i) {
    PyResult got = run(calls[i]);
    std::string text = got.ok() ? py_repr(*got) : py_error_debug(got.error());
    if (text != want[i]) ++mismatches;
    EXPECT_EQ(text, want[i]) << lines[i];
  }
}

}  // namespace
}  // namespace ms
