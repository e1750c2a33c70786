# Reference bodies and checks of the mechanical-property, fracture and composite
# capabilities, written as plain Python: the same operations in the same order, with the
# same literal kinds, as the runtime is meant to compute them. They run after the shared
# services of ../../testing/reference_services.py; the differential test feeds the script
# the same inputs as the built-in model and demands the same outputs to the bit.


# ---------------------------------------------------------------- the least-squares line

# This topic's fit_line hands back (intercept, slope, r_squared), in the order its bodies
# unpack it; the shared one returns (slope, intercept, r_squared).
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
    if ex <= -1:
        raise ValueError("the lateral contraction would reach the whole diameter, which no elastic deformation does")
    return finish_result({"stress_MPa": sigma / 1e6, "axial_strain": ez, "elongation_mm": (ez * l0) * 1000.0,
                          "lateral_strain": ex, "diameter_change_um": (ex * d0) * 1e6})


def true_stress_and_strain(stress, strain):
    if not (-1 < strain):
        raise ValueError("the engineering strain must exceed -1")
    require_finite("the stress and strain", (stress, strain))
    sT = stress * (1 + strain)
    eT = math.log1p(strain)
    return finish_result({"true_stress": sT, "true_stress_MPa": sT / 1e6, "true_strain": eT})


def thermal_stress(E, alpha, dT, constraint="uniaxial", nu=None):
    require_positive("E and alpha", (E, alpha))
    require_finite("the temperature change", (dT,))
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
            if t <= 0.5:
                ys = strain[i] + t * (strain[i + 1] - strain[i])
                ym = stress[i] + t * (stress[i + 1] - stress[i])
            else:
                u = (-g[i + 1]) / (g[i] - g[i + 1])
                ys = strain[i + 1] - u * (strain[i + 1] - strain[i])
                ym = stress[i + 1] - u * (stress[i + 1] - stress[i])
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


def acute_angle(c, a, b):
    if abs(c) < 0.995:
        return math.degrees(math.acos(max(-1.0, min(1.0, abs(c)))))
    across = [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
    return math.degrees(math.atan2(vector_length(across), abs(dot_product(a, b))))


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
    result = {"schmid_factor": m, "phi_deg": acute_angle(cos_phi, load, plane), "lambda_deg": acute_angle(cos_lam, load, direction)}
    if sigma is not None:
        require_finite("the applied stress", (sigma,))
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


def measured_value_statistics(values):
    if len(values) < 2:
        raise ValueError("give at least two values")
    for v in values:
        require_finite("every value", (v,))
    n = len(values)
    mean = sum(values) / n
    s = math.sqrt(sum([(v - mean) * (v - mean) for v in values]) / (n - 1))
    return finish_result({"mean": mean, "s": s})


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


# ---------------------------------------------------------------- dispatch

# key -> (body, input names in the body's order, defaults of the optional inputs)
CAPABILITIES = {
    "youngs_modulus_from_data": (youngs_modulus_from_data, ("strain", "stress"), {}),
    "isotropic_elastic_constants": (isotropic_elastic_constants, ("E", "nu"), {}),
    "elastic_deformation_of_a_rod": (elastic_deformation_of_a_rod, ("F", "d0", "l0", "E", "nu"), {}),
    "true_stress_and_strain": (true_stress_and_strain, ("stress", "strain"), {}),
    "thermal_stress": (thermal_stress, ("E", "alpha", "dT", "constraint", "nu"),
                       {"constraint": "uniaxial", "nu": None}),
    "modulus_of_resilience": (modulus_of_resilience, ("sy", "E"), {}),
    "tensile_toughness": (tensile_toughness, ("strain", "stress"), {}),
    "offset_yield_strength": (offset_yield_strength, ("strain", "stress", "E", "offset"), {"offset": 0.002}),
    "strain_hardening_exponent": (strain_hardening_exponent, ("true_strain", "true_stress", "strain_target"),
                                  {"strain_target": None}),
    "hall_petch": (hall_petch, ("d_um", "yield_MPa", "d_target_um"), {"d_target_um": None}),
    "composite_rule_of_mixtures": (composite_rule_of_mixtures, ("Ef", "Em", "Vf"), {}),
    "critical_fiber_length": (critical_fiber_length, ("sigma_f", "d", "tau_c"), {}),
    "schmid_factor": (schmid_factor, ("load", "plane", "direction", "sigma", "tau_crss"),
                      {"sigma": None, "tau_crss": None}),
    "max_schmid_factor": (max_schmid_factor, ("structure", "load", "tau_crss"), {"tau_crss": None}),
    "creep_parameters_fit": (creep_parameters_fit, ("stress_MPa", "T", "rate"), {}),
    "larson_miller_parameter": (larson_miller_parameter, ("T", "t_r", "C", "T2"), {"C": 20.0, "T2": None}),
    "griffith_critical_stress": (griffith_critical_stress, ("E", "gamma_s", "a"), {}),
    "fracture_critical_stress": (fracture_critical_stress, ("K_IC", "a", "Y"), {"Y": 1.0}),
    "critical_crack_length": (critical_crack_length, ("K_IC", "sigma", "Y"), {"Y": 1.0}),
    "weibull_modulus_fit": (weibull_modulus_fit, ("strengths",), {}),
    "measured_value_statistics": (measured_value_statistics, ("measurements",), {}),
    "weibull_failure_probability": (weibull_failure_probability, ("sigma", "sigma0", "m", "V_ratio"), {"V_ratio": 1.0}),
    "weibull_design_stress": (weibull_design_stress, ("P_failure", "sigma0", "m", "V_ratio"), {"V_ratio": 1.0}),
}


if __name__ == "__main__":
    main(sys.argv[1])
