# The course formulas of mechanical properties, strengthening, fatigue and creep, porous and
# bent ceramics, heat and the point defects of ionic crystals, written as a textbook prints
# them: for each formula a draw of admissible values (SI units) and the equation for its
# left-hand side. Each input line is a formula's key and a seed; the answer line holds every
# quantity of the drawn point as name=repr(value), tab-separated, the left-hand side computed
# here. The test gives the model all but one quantity of the point and compares the one it
# solves for.

import math
import random

R = 8.31446261815324  # J/(mol K)


def u(rng, lo, hi):
    return rng.uniform(lo, hi)


def lu(rng, lo, hi):
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


def engineering_stress_round(rng):
    F = u(rng, 1e3, 1e5)
    d0 = u(rng, 2e-3, 3e-2)
    A0 = math.pi * d0 ** 2 / 4
    return {"F": F, "d0": d0, "sigma": F / A0}


def engineering_stress_radius(rng):
    F = u(rng, 1e3, 1e5)
    r0 = u(rng, 1e-3, 1.5e-2)
    return {"F": F, "r0": r0, "sigma": F / (math.pi * r0 ** 2)}


def engineering_stress_rectangular(rng):
    F = u(rng, 1e3, 1e5)
    w, t = u(rng, 5e-3, 5e-2), u(rng, 1e-3, 2e-2)
    return {"F": F, "w": w, "t": t, "sigma": F / (w * t)}


def engineering_stress_area(rng):
    F = u(rng, 1e3, 1e5)
    A0 = u(rng, 4e-6, 1e-3)
    return {"F": F, "A0": A0, "sigma": F / A0}


def engineering_strain(rng):
    l0 = u(rng, 0.02, 2.0)
    li = l0 * (1 + u(rng, 1e-4, 0.5))
    return {"li": li, "l0": l0, "eps": (li - l0) / l0}


def strain_from_elongation(rng):
    l0 = u(rng, 0.02, 2.0)
    dl = l0 * u(rng, 1e-4, 0.05)
    return {"dl": dl, "l0": l0, "eps": dl / l0}


def hookes_law(rng):
    E, eps = lu(rng, 1e9, 4e11), u(rng, 1e-4, 5e-3)
    return {"E": E, "eps": eps, "sigma": E * eps}


def elastic_elongation_from_stress(rng):
    # Hooke's law over the original length: the strain sigma/E times l0
    sigma, l0, E = u(rng, 1e6, 5e8), u(rng, 0.02, 3.0), lu(rng, 1e9, 4e11)
    return {"sigma": sigma, "l0": l0, "E": E, "dl": sigma / E * l0}


def shear_hookes_law(rng):
    G, gamma = lu(rng, 1e9, 2e11), u(rng, 1e-4, 5e-3)
    return {"G": G, "gamma": gamma, "tau": G * gamma}


def lateral_strain(rng):
    nu, eps_z = u(rng, 0.1, 0.49), u(rng, 1e-4, 5e-3)
    return {"nu": nu, "eps_z": eps_z, "eps_x": -nu * eps_z}


def percent_elongation(rng):
    l0 = u(rng, 0.02, 0.2)
    lf = l0 * (1 + u(rng, 0.01, 0.6))
    # %EL = (lf - l0)/l0 x 100, held as the fraction a percent writes
    return {"lf": lf, "l0": l0, "EL": (lf - l0) / l0 * 100 / 100}


def percent_elongation_change(rng):
    l0 = u(rng, 0.02, 0.2)
    dl = l0 * u(rng, 0.01, 0.6)
    # %EL = dl/l0 x 100 of the elongation at fracture, held as the fraction a percent writes
    return {"dl": dl, "l0": l0, "EL": dl / l0 * 100 / 100}


def true_stress_instantaneous_diameter(rng):
    F = u(rng, 1e3, 1e5)
    di = u(rng, 2e-3, 3e-2)
    Ai = math.pi * di ** 2 / 4
    return {"F": F, "di": di, "sigma_T": F / Ai}


def yield_load_round(rng):
    sigma_y = u(rng, 5e7, 1.5e9)
    d0 = u(rng, 2e-3, 3e-2)
    A0 = math.pi * d0 ** 2 / 4
    return {"sigma_y": sigma_y, "d0": d0, "F": sigma_y * A0}


def safe_load_round(rng):
    # F = (sigma_y / N) pi d0^2 / 4: the load at the working stress over a round section
    sigma_y, N, d0 = u(rng, 5e7, 1.5e9), u(rng, 1.2, 4.0), u(rng, 2e-3, 3e-2)
    return {"sigma_y": sigma_y, "N": N, "d0": d0, "F": sigma_y / N * math.pi * d0 ** 2 / 4}


def diameter_change_round(rng):
    # dd = -nu (F/A0) d0 / E, A0 = pi d0^2 / 4: a round rod thins as it is pulled elastically
    nu, F, d0, E = u(rng, 0.1, 0.45), u(rng, 1e2, 1e5), u(rng, 2e-3, 3e-2), lu(rng, 4e10, 4e11)
    return {"nu": nu, "F": F, "d0": d0, "E": E, "dd": -nu * (F / (math.pi * d0 ** 2 / 4)) * d0 / E}


def hollomon_two_states(rng):
    # sigma_T2 / sigma_T1 = (eps_T2 / eps_T1)^n: two points of one flow curve sigma_T = K eps_T^n
    K, n = u(rng, 3e8, 1.5e9), u(rng, 0.05, 0.5)
    eps1, eps2 = u(rng, 0.01, 0.2), u(rng, 0.21, 0.6)
    return {"sigma1": K * eps1 ** n, "sigma2": K * eps2 ** n, "eps1": eps1, "eps2": eps2, "n": n}


def hollomon_engineering_points(rng):
    # two engineering points (s, e) of one flow curve sigma_T = K eps_T^n before necking, where
    # sigma_T = s (1 + e) and eps_T = ln(1 + e) < n
    K, n = u(rng, 3e8, 1.5e9), u(rng, 0.1, 0.5)
    x1 = u(rng, 0.01, 0.45) * n
    x2 = u(rng, 0.5, 0.95) * n
    return {"s1": K * x1 ** n * math.exp(-x1), "e1": math.exp(x1) - 1,
            "s2": K * x2 ** n * math.exp(-x2), "e2": math.exp(x2) - 1, "n": n}


def reduction_in_area(rng):
    A0 = u(rng, 1e-5, 1e-3)
    Af = A0 * u(rng, 0.1, 0.95)
    return {"A0": A0, "Af": Af, "RA": (A0 - Af) / A0 * 100 / 100}


def reduction_in_area_diameters(rng):
    d0 = u(rng, 5e-3, 2e-2)
    df = d0 * u(rng, 0.3, 0.97)
    A0, Af = math.pi * d0 ** 2 / 4, math.pi * df ** 2 / 4
    return {"d0": d0, "df": df, "RA": (A0 - Af) / A0}


def true_strain_diameters(rng):
    # constant volume: A0 l0 = Ai li, so eps_T = ln(l_i/l0) = ln(A0/Ai)
    d0 = u(rng, 2e-3, 3e-2)
    di = d0 * u(rng, 0.4, 0.999)
    A0, Ai = math.pi * d0 ** 2 / 4, math.pi * di ** 2 / 4
    return {"d0": d0, "di": di, "eps_T": math.log(A0 / Ai)}


def hollomon(rng):
    K, n, eps_T = lu(rng, 2e8, 2e9), u(rng, 0.05, 0.5), u(rng, 0.02, 0.5)
    return {"K": K, "n": n, "eps_T": eps_T, "sigma_T": K * eps_T ** n}


def working_stress(rng):
    sigma_y, N = lu(rng, 5e7, 2e9), u(rng, 1.2, 4.0)
    return {"sigma_y": sigma_y, "N": N, "sigma_w": sigma_y / N}


def brinell_hardness(rng):
    # HB = 2P/(pi D [D - sqrt(D^2 - d^2)]), P in kg, D and d in mm
    P, D_mm = rng.choice([500.0, 1000.0, 1500.0, 3000.0]) * u(rng, 0.9, 1.1), u(rng, 5.0, 10.0)
    d_mm = D_mm * u(rng, 0.2, 0.6)
    HB = 2 * P / (math.pi * D_mm * (D_mm - math.sqrt(D_mm ** 2 - d_mm ** 2)))
    return {"P": P, "D": D_mm / 1000, "d": d_mm / 1000, "HB": HB}


def vickers_hardness(rng):
    # HV = 1.854 P / d1^2, P in kg, d1 in mm
    P, d1_mm = u(rng, 0.1, 50.0), u(rng, 0.02, 1.0)
    return {"P": P, "d1": d1_mm / 1000, "HV": 1.854 * P / d1_mm ** 2}


def tensile_strength_from_brinell(rng):
    HB = u(rng, 100, 600)
    return {"HB": HB, "TS": 3.45 * HB * 1e6}


def toughness_estimate(rng):
    sy = lu(rng, 1e8, 1e9)
    TS = sy * u(rng, 1.05, 2.0)
    ef = u(rng, 0.05, 0.6)
    return {"sigma_y": sy, "TS": TS, "eps_f": ef, "UT": (sy + TS) / 2 * ef}


G0 = 9.80665  # m/s^2: a load in newtons over g0 is the kilograms-force the hardness numbers take


def brinell_hardness_with_force(rng):
    # HB = 2P/(pi D [D - sqrt(D^2 - d^2)]), P = F/g0 in kgf, D and d in mm
    F, D_mm = rng.choice([4903.0, 9807.0, 14710.0, 29420.0]) * u(rng, 0.9, 1.1), u(rng, 5.0, 10.0)
    d_mm = D_mm * u(rng, 0.2, 0.6)
    HB = 2 * (F / G0) / (math.pi * D_mm * (D_mm - math.sqrt(D_mm ** 2 - d_mm ** 2)))
    return {"F": F, "D": D_mm / 1000, "d": d_mm / 1000, "HB": HB}


def vickers_hardness_with_force(rng):
    # HV = 1.854 P / d1^2, P = F/g0 in kgf, d1 in mm
    F, d1_mm = u(rng, 1.0, 500.0), u(rng, 0.02, 1.0)
    return {"F": F, "d1": d1_mm / 1000, "HV": 1.854 * (F / G0) / d1_mm ** 2}


def vickers_hardness_two_diagonals(rng):
    # HV = 1.854 P / d^2 with d the mean of the two diagonals, P = F/g0 in kgf, d in mm
    F, d1_mm = u(rng, 1.0, 500.0), u(rng, 0.02, 1.0)
    d2_mm = d1_mm * u(rng, 0.9, 1.1)
    mean = (d1_mm + d2_mm) / 2
    return {"F": F, "d1": d1_mm / 1000, "d2": d2_mm / 1000, "HV": 1.854 * (F / G0) / mean ** 2}


def plastic_strain_after_unloading(rng):
    # the elastic part sigma/E is recovered on unloading
    E, sigma = u(rng, 40e9, 400e9), u(rng, 100e6, 1000e6)
    eps = sigma / E + u(rng, 0.001, 0.2)
    return {"eps": eps, "sigma": sigma, "E": E, "eps_p": eps - sigma / E}


def elastic_recovery(rng):
    E, sigma, l0 = u(rng, 40e9, 400e9), u(rng, 100e6, 1000e6), u(rng, 0.02, 1.0)
    return {"sigma": sigma, "l0": l0, "E": E, "dl_r": sigma * l0 / E}

def cold_work(rng):
    A0 = u(rng, 1e-5, 1e-3)
    Ad = A0 * u(rng, 0.3, 0.95)
    return {"A0": A0, "Ad": Ad, "CW": (A0 - Ad) / A0}


def cold_work_diameters(rng):
    d0 = u(rng, 2e-3, 3e-2)
    dd = d0 * u(rng, 0.5, 0.97)
    return {"d0": d0, "dd": dd, "CW": (math.pi * d0 ** 2 / 4 - math.pi * dd ** 2 / 4) / (math.pi * d0 ** 2 / 4)}


def cold_work_thickness(rng):
    # a plate rolled at constant width w: the areas w t0 and w td
    t0, w = u(rng, 1e-3, 5e-2), u(rng, 0.05, 2.0)
    td = t0 * u(rng, 0.3, 0.97)
    return {"t0": t0, "td": td, "CW": (w * t0 - w * td) / (w * t0)}


def grain_growth(rng):
    d0, K, t = u(rng, 5e-6, 5e-5), lu(rng, 1e-15, 1e-12), lu(rng, 600, 1e5)
    return {"d0": d0, "K": K, "t": t, "d": (d0 ** 2 + K * t) ** 0.5}


def fatigue_cycle(rng):
    smax = u(rng, 5e7, 8e8)
    smin = smax * u(rng, -1.0, 0.8)
    return smax, smin


def fatigue_mean_stress(rng):
    smax, smin = fatigue_cycle(rng)
    return {"sigma_max": smax, "sigma_min": smin, "sigma_m": (smax + smin) / 2}


def fatigue_stress_amplitude(rng):
    smax, smin = fatigue_cycle(rng)
    return {"sigma_max": smax, "sigma_min": smin, "sigma_a": (smax - smin) / 2}


def fatigue_stress_range(rng):
    smax, smin = fatigue_cycle(rng)
    return {"sigma_max": smax, "sigma_min": smin, "sigma_r": smax - smin}


def fatigue_stress_ratio(rng):
    smax, smin = fatigue_cycle(rng)
    return {"sigma_max": smax, "sigma_min": smin, "R": smin / smax}


def basquin(rng):
    sf, N, b = lu(rng, 5e8, 2e9), lu(rng, 1e3, 1e8), u(rng, -0.15, -0.05)
    return {"sigma_f": sf, "N": N, "b": b, "sigma_a": sf * (2 * N) ** b}


def creep_stress_dependence(rng):
    # rate = K1 sigma^n at two stresses, K1 drawn and divided out
    n = u(rng, 3.0, 8.0)
    s1 = lu(rng, 1e7, 3e8)
    s2 = s1 * u(rng, 1.2, 3.0) ** rng.choice([-1, 1])
    K1 = 1e-7 / s1 ** n  # keeps both rates within a double's range
    return {"rate1": K1 * s1 ** n, "rate2": K1 * s2 ** n, "sigma1": s1, "sigma2": s2, "n": n}


def creep_temperature_dependence(rng):
    # rate = K2 sigma^n exp(-Qc/(R T)) at two stresses and temperatures
    n, Qc = u(rng, 3.0, 8.0), u(rng, 1e5, 4e5)
    s1, T1 = lu(rng, 1e7, 3e8), u(rng, 700, 1300)
    s2 = s1 * u(rng, 1.2, 3.0) ** rng.choice([-1, 1])
    T2 = T1 + u(rng, 30, 150) * rng.choice([-1, 1])
    K2 = 1e-7 / (s1 ** n * math.exp(-Qc / (R * T1)))
    return {"rate1": K2 * s1 ** n * math.exp(-Qc / (R * T1)), "rate2": K2 * s2 ** n * math.exp(-Qc / (R * T2)),
            "sigma1": s1, "sigma2": s2, "n": n, "Qc": Qc, "T1": T1, "T2": T2}


def creep_rate_two_temperatures(rng):
    # rate = K2 sigma^n exp(-Qc/(R T)) at one stress and two temperatures, K2 sigma^n drawn
    Qc = u(rng, 1e5, 4e5)
    T1 = u(rng, 700, 1300)
    T2 = T1 + u(rng, 30, 150) * rng.choice([-1, 1])
    A = 1e-7 / math.exp(-Qc / (R * T1))
    return {"rate1": A * math.exp(-Qc / (R * T1)), "rate2": A * math.exp(-Qc / (R * T2)), "Qc": Qc, "T1": T1, "T2": T2}


def porosity_modulus(rng):
    E0, P = lu(rng, 5e10, 5e11), u(rng, 0.01, 0.5)
    return {"E0": E0, "P": P, "E": E0 * (1 - 1.9 * P + 0.9 * P * P)}


def porosity_strength(rng):
    s0, n, P = lu(rng, 5e7, 1e9), u(rng, 2.0, 9.0), u(rng, 0.02, 0.5)
    return {"sigma0": s0, "n": n, "P": P, "sigma_fs": s0 * math.exp(-n * P)}


def flexural_strength_rectangular(rng):
    Ff, L, b, d = u(rng, 100, 1e4), u(rng, 0.02, 0.1), u(rng, 3e-3, 2e-2), u(rng, 2e-3, 1e-2)
    return {"Ff": Ff, "L": L, "b": b, "d": d, "sigma_fs": 3 * Ff * L / (2 * b * d * d)}


def flexural_strength_circular(rng):
    Ff, L, Rr = u(rng, 100, 1e4), u(rng, 0.02, 0.1), u(rng, 1e-3, 1e-2)
    return {"Ff": Ff, "L": L, "R": Rr, "sigma_fs": Ff * L / (math.pi * Rr ** 3)}


def flexural_strength_circular_diameter(rng):
    # the round bar's radius is half its diameter: sigma = F L / (pi (d/2)^3)
    Ff, L, d = u(rng, 100, 1e4), u(rng, 0.02, 0.1), u(rng, 2e-3, 2e-2)
    return {"Ff": Ff, "L": L, "d": d, "sigma_fs": Ff * L / (math.pi * (d / 2) ** 3)}


def flexural_strength_four_point_rectangular(rng):
    # the moment between the loading points is F (L - Li)/4 and sigma = 6 M/(b d^2)
    Ff, L, b, d = u(rng, 100, 1e4), u(rng, 0.02, 0.1), u(rng, 3e-3, 2e-2), u(rng, 2e-3, 1e-2)
    Li = L * u(rng, 0.2, 0.7)
    M = Ff * (L - Li) / 4
    return {"Ff": Ff, "L": L, "Li": Li, "b": b, "d": d, "sigma_fs": 6 * M / (b * d * d)}


def flexural_strength_four_point_circular(rng):
    # the same moment on a round section: sigma = M (d/2) / (pi d^4/64)
    Ff, L, d = u(rng, 100, 1e4), u(rng, 0.02, 0.1), u(rng, 2e-3, 2e-2)
    Li = L * u(rng, 0.2, 0.7)
    M = Ff * (L - Li) / 4
    return {"Ff": Ff, "L": L, "Li": Li, "d": d, "sigma_fs": M * (d / 2) / (math.pi * d ** 4 / 64)}


def rotating_bending_stress(rng):
    # the bending moment F L / 2 over the section modulus I / c of a round bar
    F, L, d = u(rng, 100, 2e4), u(rng, 0.02, 0.3), u(rng, 3e-3, 5e-2)
    M, I, c = F * L / 2, math.pi * d ** 4 / 64, d / 2
    return {"F": F, "L": L, "d": d, "sigma": M * c / I}


def heat_required(rng):
    m, cp, dT = lu(rng, 1e-3, 1e3), u(rng, 100, 2000), u(rng, 1, 500)
    return {"m": m, "cp": cp, "dT": dT, "Q": m * cp * dT}


def fourier_law(rng):
    # q = -k dT/dx across a wall from the hot face (x = 0) to the cold face (x = dx)
    k, Th, dx = lu(rng, 0.05, 400), u(rng, 300, 1300), u(rng, 1e-3, 0.2)
    Tc = Th - u(rng, 1, 250)
    return {"k": k, "dT": Th - Tc, "dx": dx, "q": -k * (Tc - Th) / dx}

def crack_tip_stress(rng):
    # sigma_m = 2 sigma_0 (a / rho_t)^1/2 at the tip of a sharp elliptical crack
    s0, a, rt = lu(rng, 1e7, 5e8), lu(rng, 1e-5, 1e-2), lu(rng, 1e-9, 1e-5)
    return {"sigma_0": s0, "a": a, "rho_t": rt, "sigma_m": 2 * s0 * math.sqrt(a / rt)}


def ionic_point_defects(rng):
    # Schottky or Frenkel defects form as pairs: N_d = N exp(-Q_d / (2 k T))
    kB, eV = 1.380649e-23, 1.602176634e-19
    N, Qd, T = lu(rng, 1e27, 1e29), u(rng, 0.8, 3.0) * eV, u(rng, 500, 1500)
    return {"N": N, "Qd": Qd, "T": T, "Nd": N * math.exp(-Qd / (2 * kB * T))}


def vacancy_fraction(rng):
    # N_v/N = exp(-Q_v/(k T)), Q_v per vacancy
    kB, eV = 1.380649e-23, 1.602176634e-19
    Qv, T = u(rng, 0.5, 2.5) * eV, u(rng, 400, 1600)
    return {"Qv": Qv, "T": T, "fv": math.exp(-Qv / (kB * T))}


def ionic_defect_fraction(rng):
    # N_d/N = exp(-Q_d/(2 k T)): Schottky or Frenkel defects form as pairs
    kB, eV = 1.380649e-23, 1.602176634e-19
    Qd, T = u(rng, 0.8, 3.0) * eV, u(rng, 500, 1500)
    return {"Qd": Qd, "T": T, "fd": math.exp(-Qd / (2 * kB * T))}


def vacancy_fraction_molar(rng):
    # N_v/N = exp(-Q_v/(R T)), Q_v per mole
    Qv, T = u(rng, 50e3, 240e3), u(rng, 400, 1600)
    return {"Qv": Qv, "T": T, "fv": math.exp(-Qv / (R * T))}

def schmid_factor_angles(rng):
    # m = cos(phi) cos(lambda), both angles in radians between 0 and 90 degrees
    phi, lam = u(rng, 0.05, 1.5), u(rng, 0.05, 1.5)
    return {"phi": phi, "lam": lam, "m": math.cos(phi) * math.cos(lam)}

def _ionic_cell(rng, formula_units, anions):
    # rho = n' (A_C + k A_A) / (a^3 N_A): n' formula units of one cation and k anions per cubic cell
    NA = 6.02214076e23
    Ac, Aa, a = u(rng, 0.006, 0.24), u(rng, 0.015, 0.13), u(rng, 3e-10, 7e-10)
    return {"A_1": Ac, "A_2": Aa, "a": a, "rho": formula_units * (Ac + anions * Aa) / (a ** 3 * NA)}


def ax_four_lattice_density(rng):
    return _ionic_cell(rng, 4, 1)


def cscl_lattice_density(rng):
    return _ionic_cell(rng, 1, 1)


def fluorite_lattice_density(rng):
    cell = _ionic_cell(rng, 4, 2)
    return {"A_C": cell["A_1"], "A_A": cell["A_2"], "a": cell["a"], "rho": cell["rho"]}


FORMULAS = {
    name + "_relation": fn
    for name, fn in list(globals().items())
    if callable(fn) and name not in ("u", "lu", "fatigue_cycle", "_ionic_cell")
}
