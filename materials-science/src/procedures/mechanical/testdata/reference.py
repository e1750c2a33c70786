# Reference bodies and checks of the mechanical-property, fracture and composite
# capabilities, written as plain Python: the same operations in the same order, with the
# same literal kinds, as the runtime is meant to compute them. The differential test feeds
# this file the same inputs as the built-in model and demands the same outputs to the bit.
#
# Python's own float sum is not the runtime's (before 3.12 it adds left to right), so
# the compensated sum is written out here.
#
# Input lines: key, then name=kind:payload fields, tab-separated; kind f is a double as
# its 16 hex digits, i a decimal int, s a str as hex UTF-8 bytes, v a list of doubles as
# comma-separated hex digits (empty for an empty list).
# Output lines: "R<TAB>message", "F", or "C<TAB>residual hex<TAB>name=..." with
# f:<json text>:<hex>, i:<decimal> or s:<text> per output.

import math
import struct
import sys


# ---------------------------------------------------------------- runtime services

def py_sum(items, start=0):
    acc = start
    items = list(items)
    i = 0
    numeric = (bool, int, float)
    while i < len(items) and isinstance(acc, int) and isinstance(items[i], (bool, int)):
        acc = acc + items[i]
        i += 1
    if i == len(items):
        return acc
    if isinstance(acc, numeric) and all(isinstance(x, numeric) for x in items[i:]):
        s = float(acc)
        c = 0
        for item in items[i:]:
            x = float(item)
            t = s + x
            if abs(x) <= abs(s):
                c += (s - t) + x
            else:
                c += (x - t) + s
            s = t
        if math.isfinite(c) and c != 0:
            return s + c
        return s
    for item in items[i:]:
        acc = acc + item
    return acc


def round_result_value(v):
    if isinstance(v, (bool, int, str)):
        return v
    if isinstance(v, list):
        return [round_result_value(x) for x in v]
    if v == 0:
        return 0.0
    if not math.isfinite(v):
        return v
    return float(format(v, ".12g"))


def finish_result(result):
    out = {}
    for key, value in result.items():
        out[key] = round_result_value(value)
    return out


def value_deviation(a, b):
    if isinstance(a, (str, bool)) or isinstance(b, (str, bool)):
        return 0.0 if a == b else math.inf
    if isinstance(a, list) or isinstance(b, list):
        if not (isinstance(a, list) and isinstance(b, list) and len(a) == len(b)):
            return math.inf
        worst = 0.0
        for x, y in zip(a, b):
            worst = max(worst, value_deviation(x, y))
        return worst
    try:
        x = float(a)
        y = float(b)
    except (ValueError, TypeError):
        return math.inf
    d = abs(x - y)
    if d == 0:
        return 0.0
    s = max(abs(x), abs(y))
    if 0 < s:
        return d / s
    return math.inf


def require_positive(names, values):
    for v in values:
        if not (isinstance(v, (bool, int, float)) and math.isfinite(v) and 0 < v):
            raise ValueError(format(names, "") + " must be a positive number")
    return None


def require_fraction(name, value, inclusive):
    if inclusive:
        inside = 0 <= value <= 1
    else:
        inside = 0 < value < 1
    if not (inside and math.isfinite(value)):
        raise ValueError(format(name, "") + " must lie between 0 and 1")
    return None


# The least-squares line, intercept first.
def fit_line(x, y):
    n = len(x)
    if len(y) != n:
        raise ValueError("the two lists must have the same length")
    if n < 2:
        raise ValueError("give at least two points")
    mx = py_sum(x) / n
    my = py_sum(y) / n
    sxx = py_sum([(xi - mx) ** 2 for xi in x])
    scale = max(1.0, max([abs(xi) for xi in x]))
    if sxx <= 1e-24 * scale ** 2:
        raise ValueError("the x values must not all be equal")
    sxy = py_sum([(xi - mx) * (yi - my) for xi, yi in zip(x, y)])
    syy = py_sum([(yi - my) ** 2 for yi in y])
    slope = sxy / sxx
    if syy == 0:
        r_squared = 1.0
    else:
        r_squared = (sxy * sxy) / (sxx * syy)
    intercept = my - slope * mx
    return (intercept, slope, r_squared)


gas_constant = 8.31446261815324
pi = 3.141592653589793


# ---------------------------------------------------------------- elastic constants and deformation

def require_poisson(nu):
    if not (-1 < nu < 0.5):
        raise ValueError("Poisson's ratio must lie between -1 and 0.5")


def youngs_modulus_from_data(strain, stress):
    if len(strain) != len(stress):
        raise ValueError("strain and stress must have the same length")
    intercept, slope, r_squared = fit_line(list(strain), list(stress))
    if slope <= 0:
        raise ValueError("stress must rise with strain in the elastic region")
    m = max(abs(s) for s in stress)
    if abs(intercept) <= 1e-12 * m:
        intercept = 0.0
    return finish_result({"E_GPa": slope / 1000, "E": slope * 1e6, "intercept_MPa": intercept,
                          "r_squared": r_squared})


def isotropic_elastic_constants(E, nu):
    require_positive("Young's modulus", (E,))
    require_poisson(nu)
    G = E / (2 * (1 + nu))
    K = E / (3 * (1 - 2 * nu))
    lam = (E * nu) / ((1 + nu) * (1 - 2 * nu))
    return finish_result({"G": G, "G_GPa": G / 1e9, "K": K, "K_GPa": K / 1e9, "lame_GPa": lam / 1e9})


def elastic_deformation_of_a_rod(F, d0, l0, E, nu):
    require_positive("F, d0, l0 and E", (F, d0, l0, E))
    require_poisson(nu)
    A0 = ((pi * d0) * d0) / 4
    sigma = F / A0
    ez = sigma / E
    ex = (-nu) * ez
    return finish_result({"stress_MPa": sigma / 1e6, "axial_strain": ez, "elongation_mm": (ez * l0) * 1000.0,
                          "lateral_strain": ex, "diameter_change_um": (ex * d0) * 1e6})


def true_stress_and_strain(stress, strain):
    if not (-1 < strain):
        raise ValueError("the engineering strain must exceed -1")
    sT = stress * (1 + strain)
    eT = math.log1p(strain)
    return finish_result({"true_stress": sT, "true_stress_MPa": sT / 1e6, "true_strain": eT})


def thermal_stress(E, alpha, dT, constraint="uniaxial", nu=None):
    require_positive("E and alpha", (E, alpha))
    factor = 1.0
    if constraint != "uniaxial":
        if nu is None:
            raise ValueError("Poisson's ratio is needed for a biaxial or triaxial constraint")
        require_poisson(nu)
        if constraint == "biaxial":
            factor = 1 / (1 - nu)
        else:
            factor = 1 / (1 - 2 * nu)
    sigma = (((-E) * alpha) * dT) * factor
    return finish_result({"stress": sigma, "stress_MPa": sigma / 1e6})


# ---------------------------------------------------------------- tensile-curve measures

def modulus_of_resilience(sy, E):
    require_positive("the yield strength and Young's modulus", (sy, E))
    Ur = (sy * sy) / (2 * E)
    return finish_result({"Ur": Ur, "Ur_MJ_m3": Ur / 1e6, "yield_strain": sy / E})


def tensile_toughness(strain, stress):
    n = len(strain)
    if len(strain) != len(stress) or n < 2:
        raise ValueError("strain and stress must be lists of the same length (at least 2 points)")
    for a, b in zip(strain, strain[1:]):
        if b < a:
            raise ValueError("strains must not decrease")
    areas = [(strain[i + 1] - strain[i]) * (stress[i + 1] + stress[i]) / 2 for i in range(n - 1)]
    total = py_sum(areas)
    return finish_result({"toughness_MJ_m3": total, "toughness": total * 1e6, "uts_MPa": max(stress),
                          "fracture_strain": strain[-1]})


def offset_yield_strength(strain, stress, E, offset=0.002):
    n = len(strain)
    if len(strain) != len(stress) or n < 3:
        raise ValueError("strain and stress must be lists of the same length (at least 3 points)")
    for a, b in zip(strain, strain[1:]):
        if b <= a:
            raise ValueError("strains must increase strictly")
    require_positive("Young's modulus", (E,))
    if not (0 < offset < 0.05):
        raise ValueError("the offset must lie between 0 and 0.05")
    E_MPa = E / 1e6
    g = [s - E_MPa * (e - offset) for e, s in zip(strain, stress)]
    if g[0] <= 0:
        raise ValueError("the curve must start above the offset line")
    for i in range(n - 1):
        if 0 < g[i] and g[i + 1] <= 0:
            t = g[i] / (g[i] - g[i + 1])
            ys = strain[i] + t * (strain[i + 1] - strain[i])
            ym = stress[i] + t * (stress[i + 1] - stress[i])
            return finish_result({"yield_MPa": ym, "yield_strain": ys})
    raise ValueError("the curve never crosses the offset line: the data end before yielding")


# ---------------------------------------------------------------- hardening and grain size

def strain_hardening_exponent(true_strain, true_stress, strain_target=None):
    if len(true_strain) != len(true_stress):
        raise ValueError("the two lists must have the same length")
    for v in list(true_strain) + list(true_stress):
        require_positive("every true strain and stress (plastic region)", (v,))
    x = [math.log(e) for e in true_strain]
    y = [math.log(s) for s in true_stress]
    b, n, r2 = fit_line(x, y)
    result = {"n": n, "K_MPa": math.exp(b), "r_squared": r2}
    if strain_target is not None:
        require_positive("the target strain", (strain_target,))
        result["stress_target_MPa"] = math.exp(b) * strain_target ** n
    return finish_result(result)


def hall_petch(d_um, yield_MPa, d_target_um=None):
    if len(d_um) != len(yield_MPa):
        raise ValueError("the two lists must have the same length")
    for d in d_um:
        require_positive("every grain diameter", (d,))
    x = [d ** -0.5 for d in d_um]
    y = list(yield_MPa)
    b, k, r2 = fit_line(x, y)
    result = {"sigma0_MPa": b, "k_MPa_sqrt_um": k, "k_MPa_sqrt_m": k * 0.001, "r_squared": r2}
    if d_target_um is not None:
        require_positive("the target grain diameter", (d_target_um,))
        result["yield_target_MPa"] = b + k * d_target_um ** -0.5
    return finish_result(result)


# ---------------------------------------------------------------- fibre composites

def composite_rule_of_mixtures(Ef, Em, Vf):
    require_positive("the moduli", (Ef, Em))
    require_fraction("the fibre volume fraction", Vf, False)
    E_long = Ef * Vf + Em * (1 - Vf)
    E_trans = (Ef * Em) / (Vf * Em + (1 - Vf) * Ef)
    return finish_result({"E_long_GPa": E_long / 1e9, "E_trans_GPa": E_trans / 1e9,
                          "fiber_load_fraction": (Ef * Vf) / E_long, "E_long": E_long, "E_trans": E_trans})


def critical_fiber_length(sigma_f, d, tau_c):
    require_positive("the fibre strength, diameter and bond strength", (sigma_f, d, tau_c))
    lc = (sigma_f * d) / (2 * tau_c)
    return finish_result({"lc": lc, "lc_mm": lc * 1000.0, "aspect_ratio": lc / d})


# ---------------------------------------------------------------- slip systems and Schmid factors

def vector_length(v):
    return math.sqrt(py_sum([x * x for x in v]))


def dot_product(a, b):
    return py_sum([x * y for x, y in zip(a, b)])


FCC_NORMALS = [(1, 1, 1), (-1, 1, 1), (1, -1, 1), (1, 1, -1)]
FCC_DIRECTIONS = [(1, -1, 0), (1, 0, -1), (0, 1, -1), (1, 1, 0), (1, 0, 1), (0, 1, 1)]
BCC_NORMALS = [(1, 1, 0), (1, -1, 0), (1, 0, 1), (1, 0, -1), (0, 1, 1), (0, 1, -1)]
BCC_DIRECTIONS = [(1, 1, 1), (-1, 1, 1), (1, -1, 1), (1, 1, -1)]


def slip_systems(structure):
    normals = FCC_NORMALS if structure == "FCC" else BCC_NORMALS
    directions = FCC_DIRECTIONS if structure == "FCC" else BCC_DIRECTIONS
    return [(n, d) for n in normals for d in directions if dot_product(n, d) == 0]


def require_vector(name, v):
    if len(v) != 3 or vector_length(v) == 0:
        raise ValueError(format(name, "") + " must be a nonzero 3-vector")


def acute_angle(c):
    return math.degrees(math.acos(max(-1.0, min(1.0, abs(c)))))


def schmid_factor(load, plane, direction, sigma=None, tau_crss=None):
    require_vector("the loading direction", load)
    require_vector("the slip-plane normal", plane)
    require_vector("the slip direction", direction)
    if (1e-9 * vector_length(plane)) * vector_length(direction) < abs(dot_product(plane, direction)):
        raise ValueError("the slip direction must lie in the slip plane (h u + k v + l w = 0)")
    cos_phi = dot_product(load, plane) / (vector_length(load) * vector_length(plane))
    cos_lam = dot_product(load, direction) / (vector_length(load) * vector_length(direction))
    m = abs(cos_phi * cos_lam)
    if m < 1e-12:
        m = 0.0
    result = {"schmid_factor": m, "phi_deg": acute_angle(cos_phi), "lambda_deg": acute_angle(cos_lam)}
    if sigma is not None:
        result["tau_R_MPa"] = sigma * m / 1e6
    if tau_crss is not None:
        require_positive("the critical resolved shear stress", (tau_crss,))
        if m == 0:
            raise ValueError("the Schmid factor is 0: this system never yields under this load")
        result["yield_MPa"] = tau_crss / m / 1e6
    return finish_result(result)


def max_schmid_factor(structure, load, tau_crss=None):
    if len(load) != 3 or vector_length(load) == 0:
        raise ValueError("the loading direction must be a nonzero 3-vector")
    factors = []
    for n, d in slip_systems(structure):
        f = abs(dot_product(load, n) * dot_product(load, d)) / ((vector_length(load) ** 2 * vector_length(n)) * vector_length(d))
        factors.append(f)
    m = max(factors)
    active = py_sum([1 for f in factors if m * (1 - 1e-9) <= f])
    result = {"max_schmid_factor": m, "active_systems": active, "systems": len(factors)}
    if tau_crss is not None:
        require_positive("the critical resolved shear stress", (tau_crss,))
        result["yield_MPa"] = tau_crss / m / 1e6
    return finish_result(result)


# ---------------------------------------------------------------- creep

def creep_parameters_fit(stress_MPa, T, rate):
    N = len(stress_MPa)
    if not (len(stress_MPa) == len(T) and len(T) == len(rate)) or N < 3:
        raise ValueError("stress, T and rate must be lists of the same length (at least 3 points)")
    for v in list(stress_MPa) + list(T) + list(rate):
        require_positive("every stress, temperature and creep rate", (v,))
    R = gas_constant
    x1 = []
    x2 = []
    for s, t in zip(stress_MPa, T):
        x1.append(math.log(s))
        x2.append(-1 / (R * t))
    y = [math.log(r) for r in rate]
    m1 = py_sum(x1) / N
    m2 = py_sum(x2) / N
    my = py_sum(y) / N
    S11 = py_sum([(a - m1) ** 2 for a in x1])
    S22 = py_sum([(b - m2) ** 2 for b in x2])
    S12 = py_sum([(a - m1) * (b - m2) for a, b in zip(x1, x2)])
    det = S11 * S22 - S12 * S12
    if S11 <= 0 or S22 <= 0 or det <= (1e-8 * S11) * S22:
        raise ValueError("the stresses and temperatures must both vary, and not in proportion")
    S1y = py_sum([(a - m1) * (c - my) for a, c in zip(x1, y)])
    S2y = py_sum([(b - m2) * (c - my) for b, c in zip(x2, y)])
    n = (S1y * S22 - S2y * S12) / det
    Q = (S11 * S2y - S12 * S1y) / det
    return finish_result({"n": n, "Q_kJmol": Q / 1000})


def larson_miller_parameter(T, t_r, C=20.0, T2=None):
    require_positive("the temperature and the rupture time", (T, t_r))
    if not (math.isfinite(C) and 5 <= C and C <= 50):
        raise ValueError("the Larson-Miller constant C must lie between 5 and 50 (typically 20)")
    t_h = t_r / 3600.0
    LMP = T * (C + math.log10(t_h))
    result = {"LMP": LMP, "LMP_thousands": LMP / 1000, "log10_t_hours": math.log10(t_h)}
    if T2 is not None:
        require_positive("the second temperature", (T2,))
        x = LMP / T2 - C
        if 12 < x:
            raise ValueError("the rupture time at T2 exceeds 1e12 hours")
        result["t_r2_hours"] = 10 ** x
        result["log10_t2_hours"] = x
    return finish_result(result)


# ---------------------------------------------------------------- fracture mechanics

def griffith_critical_stress(E, gamma_s, a):
    require_positive("E, the surface energy and the crack length", (E, gamma_s, a))
    sigma_c = math.sqrt(((2 * E) * gamma_s) / (pi * a))
    return finish_result({"sigma_c": sigma_c, "sigma_c_MPa": sigma_c / 1000000.0})


def fracture_critical_stress(K_IC, a, Y=1.0):
    require_positive("K_IC, the crack length and Y", (K_IC, a, Y))
    root = math.sqrt(pi * a)
    sigma_c = K_IC / (Y * root)
    return finish_result({"sigma_c": sigma_c, "sigma_c_MPa": sigma_c / 1000000.0})


def critical_crack_length(K_IC, sigma, Y=1.0):
    require_positive("K_IC, the stress and Y", (K_IC, sigma, Y))
    ratio = K_IC / (Y * sigma)
    a_c = ratio ** 2 / pi
    return finish_result({"a_c": a_c, "a_c_mm": a_c * 1000.0})


# ---------------------------------------------------------------- Weibull statistics

def weibull_modulus_fit(strengths):
    n = len(strengths)
    if n < 3:
        raise ValueError("give at least three strengths")
    for v in strengths:
        require_positive("every strength", (v,))
    s = sorted(strengths)
    n = len(s)
    if s[0] == s[-1]:
        raise ValueError("the strengths must not all be equal")
    F = [((i + 1) - 0.3) / (n + 0.4) for i in range(n)]
    x = [math.log(v) for v in s]
    y = [math.log(-math.log1p(-f)) for f in F]
    b, m, r2 = fit_line(x, y)
    sigma0 = math.exp((-b) / m)
    return finish_result({"m": m, "sigma0": sigma0, "r_squared": r2})


def weibull_failure_probability(sigma, sigma0, m, V_ratio=1.0):
    require_positive("the stresses, the Weibull modulus and the volume ratio", (sigma, sigma0, m, V_ratio))
    x = V_ratio * (sigma / sigma0) ** m
    return finish_result({"P_failure": -math.expm1(-x), "P_survival": math.exp(-x)})


def weibull_design_stress(P_failure, sigma0, m, V_ratio=1.0):
    require_positive("sigma0, m and the volume ratio", (sigma0, m, V_ratio))
    require_fraction("the failure probability", P_failure, False)
    L = -math.log1p(-P_failure)
    t = L / V_ratio
    e = 1 / m
    sigma = sigma0 * t ** e
    return finish_result({"sigma": sigma, "sigma_MPa": sigma / 1000000.0})


# ---------------------------------------------------------------- dispatch and the generic check

REQUIRED = object()

# key -> (body, ((input, default or REQUIRED), ...)) in the body's order
CAPABILITIES = {
    "youngs_modulus_from_data": (youngs_modulus_from_data, (("strain", REQUIRED), ("stress", REQUIRED))),
    "isotropic_elastic_constants": (isotropic_elastic_constants, (("E", REQUIRED), ("nu", REQUIRED))),
    "elastic_deformation_of_a_rod": (elastic_deformation_of_a_rod,
                                     (("F", REQUIRED), ("d0", REQUIRED), ("l0", REQUIRED), ("E", REQUIRED), ("nu", REQUIRED))),
    "true_stress_and_strain": (true_stress_and_strain, (("stress", REQUIRED), ("strain", REQUIRED))),
    "thermal_stress": (thermal_stress, (("E", REQUIRED), ("alpha", REQUIRED), ("dT", REQUIRED),
                                        ("constraint", "uniaxial"), ("nu", None))),
    "modulus_of_resilience": (modulus_of_resilience, (("sy", REQUIRED), ("E", REQUIRED))),
    "tensile_toughness": (tensile_toughness, (("strain", REQUIRED), ("stress", REQUIRED))),
    "offset_yield_strength": (offset_yield_strength, (("strain", REQUIRED), ("stress", REQUIRED), ("E", REQUIRED),
                                                      ("offset", 0.002))),
    "strain_hardening_exponent": (strain_hardening_exponent, (("true_strain", REQUIRED), ("true_stress", REQUIRED),
                                                              ("strain_target", None))),
    "hall_petch": (hall_petch, (("d_um", REQUIRED), ("yield_MPa", REQUIRED), ("d_target_um", None))),
    "composite_rule_of_mixtures": (composite_rule_of_mixtures, (("Ef", REQUIRED), ("Em", REQUIRED), ("Vf", REQUIRED))),
    "critical_fiber_length": (critical_fiber_length, (("sigma_f", REQUIRED), ("d", REQUIRED), ("tau_c", REQUIRED))),
    "schmid_factor": (schmid_factor, (("load", REQUIRED), ("plane", REQUIRED), ("direction", REQUIRED),
                                      ("sigma", None), ("tau_crss", None))),
    "max_schmid_factor": (max_schmid_factor, (("structure", REQUIRED), ("load", REQUIRED), ("tau_crss", None))),
    "creep_parameters_fit": (creep_parameters_fit, (("stress_MPa", REQUIRED), ("T", REQUIRED), ("rate", REQUIRED))),
    "larson_miller_parameter": (larson_miller_parameter, (("T", REQUIRED), ("t_r", REQUIRED), ("C", 20.0), ("T2", None))),
    "griffith_critical_stress": (griffith_critical_stress, (("E", REQUIRED), ("gamma_s", REQUIRED), ("a", REQUIRED))),
    "fracture_critical_stress": (fracture_critical_stress, (("K_IC", REQUIRED), ("a", REQUIRED), ("Y", 1.0))),
    "critical_crack_length": (critical_crack_length, (("K_IC", REQUIRED), ("sigma", REQUIRED), ("Y", 1.0))),
    "weibull_modulus_fit": (weibull_modulus_fit, (("strengths", REQUIRED),)),
    "weibull_failure_probability": (weibull_failure_probability, (("sigma", REQUIRED), ("sigma0", REQUIRED),
                                                                  ("m", REQUIRED), ("V_ratio", 1.0))),
    "weibull_design_stress": (weibull_design_stress, (("P_failure", REQUIRED), ("sigma0", REQUIRED), ("m", REQUIRED),
                                                      ("V_ratio", 1.0))),
}


def fetch(names, inputs):
    values = []
    for name, default in names:
        if default is REQUIRED:
            values.append(inputs[name])
        else:
            values.append(inputs.get(name, default))
    return values


def rerun_and_compare(body, names, inputs, result):
    try:
        again = body(*fetch(names, inputs))
    except Exception:
        return math.inf
    worst = 0.0
    for key, value in again.items():
        if key not in result:
            return math.inf
        worst = max(worst, value_deviation(result[key], value))
    return worst


def run_capability(key, inputs):
    body, names = CAPABILITIES[key]
    if any(default is REQUIRED and name not in inputs for name, default in names):
        return ("F",)
    try:
        result = body(*fetch(names, inputs))
    except ValueError as e:
        return ("R", str(e))
    except Exception:
        return ("F",)
    if not isinstance(result, dict):
        return ("F",)
    return ("C", float(rerun_and_compare(body, names, inputs, result)), list(result.items()))


# ---------------------------------------------------------------- the answer's JSON number text

def json_float_text(x):
    x = x + 0.0
    r = repr(x)
    sign = ""
    if r.startswith("-"):
        sign, r = "-", r[1:]
    exp10 = 0
    if "e" in r:
        r, e = r.split("e")
        exp10 = int(e)
    if "." in r:
        whole, frac = r.split(".")
        digits, point = whole + frac, len(whole)
    else:
        digits, point = r, len(r)
    stripped = digits.lstrip("0")
    if not stripped:
        return "0.0"
    point -= len(digits) - len(stripped)
    digits = stripped.rstrip("0") or "0"
    e = exp10 + point - 1
    n = len(digits)
    if -5 <= e < 16:
        if e >= 0:
            if n > e + 1:
                return sign + digits[:e + 1] + "." + digits[e + 1:]
            return sign + digits + "0" * (e + 1 - n) + ".0"
        return sign + "0." + "0" * (-e - 1) + digits
    text = sign + digits[0]
    if n > 1:
        text += "." + digits[1:]
    return text + ("e-" if e < 0 else "e+") + str(abs(e))


def hex_bits(x):
    return "%016x" % struct.unpack("<Q", struct.pack("<d", x))[0]


def from_hex(payload):
    return struct.unpack("<d", struct.pack("<Q", int(payload, 16)))[0]


def output_text(value):
    if isinstance(value, bool):
        return "b:" + ("true" if value else "false")
    if isinstance(value, int):
        return "i:" + str(value)
    if isinstance(value, float):
        if not math.isfinite(value):
            return "null"
        return "f:" + json_float_text(value) + ":" + hex_bits(value)
    if isinstance(value, str):
        return "s:" + value
    return "?:" + repr(value)


def read_input(field):
    name, rest = field.split("=", 1)
    kind, payload = rest.split(":", 1)
    if kind == "f":
        return name, from_hex(payload)
    if kind == "i":
        return name, int(payload)
    if kind == "v":
        return name, [from_hex(p) for p in payload.split(",") if p]
    return name, bytes.fromhex(payload).decode("utf-8")


def main(path):
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            inputs = dict(read_input(f) for f in fields[1:] if f)
            outcome = run_capability(fields[0], inputs)
            if outcome[0] == "C":
                parts = ["C", hex_bits(outcome[1])]
                parts += [key + "=" + output_text(value) for key, value in outcome[2]]
                print("\t".join(parts))
            else:
                print("\t".join(outcome))


if __name__ == "__main__":
    main(sys.argv[1])
